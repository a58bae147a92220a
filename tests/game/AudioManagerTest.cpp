/*
 * Drives the audio manager on the headless backend and checks it from two sides: the state of its
 * two players and the events the recording device has noted. Music runs on one player that is
 * switched or faded, effects go out as one-shots on the other, so they can overlap without
 * touching the music. Fades advance with the engine's frames, which is why those tests step the
 * engine between a call and its checks. A track's own volume stays on the player while the factors
 * of SetVolumes show only in the events, so tests of those factors read events.
 */
#include "game/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ScopedLogCapture.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace lv::game {
namespace {

using platform::AudioEvent;
using platform::RecordingAudioDevice;

// A null clip gives an entry that is known by name but cannot be played, which is different from a
// missing name and has its own warning.
std::shared_ptr<Sound> MakeSound(const std::string& name, engine::AudioClipPtr clip,
                                 float volume = 1.0f, float pitch = 1.0f) {
  auto sound = std::make_shared<Sound>();
  sound->name = name;
  sound->clip = std::move(clip);
  sound->volume = volume;
  sound->pitch = pitch;
  return sound;
}

// An audio manager on the headless backend, whose channels record what they are asked to do.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The playable entries differ in volume, so settings taken from the wrong one show up. The
    // last entry repeats "Hit" with 0.1 and 3.0 to tell which of the two is used.
    sounds_ = {MakeSound("IntroBgm", intro_, 0.8f, 1.0f),
               MakeSound("DailyBgm", daily_, 0.6f, 1.2f),
               MakeSound("Hit", hit_, 0.5f, 1.5f),
               MakeSound("Flip", flip_, 0.9f, 0.8f),
               MakeSound("NoClip", nullptr),
               MakeSound("Hit", RecordingAudioDevice::MakeClip("second Hit"), 0.1f, 3.0f)};
    engine::SceneObject* object = engine_.CreateObject("AudioManager");
    manager_ = object->AddComponent<AudioManager>(sounds_);
    // A manager left over from an earlier test would keep the instance and this new one would
    // destroy its own object, so the test must not go on in that case.
    ASSERT_EQ(AudioManager::Instance(), manager_);
  }
  void TearDown() override { engine_.Destroy(manager_->Object()); }

  std::vector<AudioEvent> Events(AudioEvent::Kind kind) {
    return backend_.RecordingAudio().EventsOf(kind);
  }
  // Valid only for a manager that has made its players; a rejected second manager has a null
  // bgmSource().
  engine::AudioPlayer& Bgm() const { return *manager_->bgmSource(); }
  engine::AudioPlayer& Sfx() const { return *manager_->sfxSource(); }

  engine::AudioClipPtr intro_ = RecordingAudioDevice::MakeClip("intro");
  engine::AudioClipPtr daily_ = RecordingAudioDevice::MakeClip("daily");
  engine::AudioClipPtr hit_ = RecordingAudioDevice::MakeClip("hit", 0.5);
  engine::AudioClipPtr flip_ = RecordingAudioDevice::MakeClip("flip", 0.5);
  std::vector<std::shared_ptr<Sound>> sounds_;
  platform::HeadlessBackend backend_;
  engine::Engine engine_{backend_};
  AudioManager* manager_ = nullptr;
  core::ScopedLogCapture log_;
};

TEST_F(AudioManagerTest, TheSameTrackIsNotRestartedNorRetuned) {
  manager_->PlayBGM("IntroBgm");
  ASSERT_EQ(Events(AudioEvent::Kind::Play).size(), 1u);
  // Moves volume and pitch away from the track's own 0.8 and 1.0. A repeated PlayBGM that applied
  // the settings again would then be seen even if it sent no Play event.
  Bgm().SetVolume(0.3f);
  Bgm().SetPitch(2.0f);
  engine_.RunFrames(3);
  manager_->PlayBGM("IntroBgm");
  EXPECT_EQ(Events(AudioEvent::Kind::Play).size(), 1u);
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.3f);
  EXPECT_FLOAT_EQ(Bgm().Pitch(), 2.0f);
  EXPECT_TRUE(Bgm().IsPlaying());
}

TEST_F(AudioManagerTest, AnotherTrackPlaysLoopingAtItsOwnVolumeAndPitch) {
  manager_->PlayBGM("IntroBgm");
  manager_->PlayBGM("DailyBgm");
  const auto plays = Events(AudioEvent::Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays.back().Clip, "daily");
  EXPECT_TRUE(plays.back().Loop);
  EXPECT_EQ(Bgm().Clip(), daily_);
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.6f);
  EXPECT_FLOAT_EQ(Bgm().Pitch(), 1.2f);
  EXPECT_TRUE(Bgm().Loop());
}

TEST_F(AudioManagerTest, AStoppedTrackStartsAgain) {
  manager_->PlayBGM("IntroBgm");
  manager_->StopBGM();
  EXPECT_FALSE(Bgm().IsPlaying());
  // The same name as before, but this time it must not be skipped: being the last track is not
  // enough, it has to be playing.
  manager_->PlayBGM("IntroBgm");
  EXPECT_EQ(Events(AudioEvent::Kind::Play).size(), 2u);
  EXPECT_TRUE(Bgm().IsPlaying());
}

TEST_F(AudioManagerTest, CrossFadeLowersTheVolumeLinearlyFrameByFrameThenSwitches) {
  manager_->PlayBGM("IntroBgm");
  engine_.RunFrames(2);
  const double dt = engine_.DeltaTime();
  // The loop below advances t by dt and would never end with a step of zero.
  ASSERT_GT(dt, 0.0);
  manager_->CrossFadeBGM("DailyBgm", 2.0f);
  // The routine adds the last frame's time before writing, starting within the call.
  double t = dt;
  int frames = 0;
  while (t < 2.0) {
    // With the start volume 0.8 and a fade of two seconds, t = 0.5 gives 0.8 * (1 - 0.25) = 0.6
    // and t = 1.5 gives 0.2. The ASSERT ends the test at the first wrong frame instead of failing
    // again in each later one.
    const double expected = 0.8 * (1.0 - std::min(1.0, t / 2.0));
    ASSERT_NEAR(Bgm().Volume(), expected, 1e-5) << "t = " << t;
    ASSERT_EQ(Bgm().Clip(), intro_) << "the old track plays during the fade";
    // t is a sum of rounded steps and may miss 1.0 by a little, so the frame within half a step of
    // it counts as the middle.
    if (std::abs(t - 1.0) < dt / 2) {
      EXPECT_NEAR(Bgm().Volume(), 0.4, 1e-4) << "half way, half the volume";
    }
    engine_.Step();
    t += dt;
    ++frames;
  }
  // t starts at one step, so at 1/60 the loop runs 119 times, or 120 times if the rounded sum ends
  // just below 2.0. The tolerance of one allows both.
  EXPECT_NEAR(frames, 120, 1) << "two seconds of frames at 60 per second";
  EXPECT_NEAR(Bgm().Volume(), 0.0, 1e-6);
  EXPECT_EQ(Bgm().Clip(), intro_);
  engine_.Step();  // the frame after the volume reached 0: the switch
  EXPECT_EQ(Bgm().Clip(), daily_);
  EXPECT_TRUE(Bgm().IsPlaying());
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.6f) << "the new track starts at its own volume";
  const auto stops = Events(AudioEvent::Kind::Stop);
  EXPECT_FALSE(stops.empty());
}

TEST_F(AudioManagerTest, CrossFadeWithoutTimeSwitchesWithinTheCall) {
  manager_->PlayBGM("IntroBgm");
  // No frame is run before the checks, so the switch cannot be left to a later step of the
  // routine. A negative duration, used below, counts as no time as well.
  manager_->CrossFadeBGM("DailyBgm");
  EXPECT_EQ(Bgm().Clip(), daily_);
  EXPECT_TRUE(Bgm().IsPlaying());
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.6f);
  manager_->CrossFadeBGM("IntroBgm", -1.0f);
  EXPECT_EQ(Bgm().Clip(), intro_);
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.8f);
}

TEST_F(AudioManagerTest, CrossFadeToAMissingNameEndsSilentWithTheVolumeRestored) {
  manager_->PlayBGM("IntroBgm");
  // Half a second is about 30 frames, so 40 frames reach past the end of the fade. Unlike PlayBGM,
  // which leaves the music running when a name is missing, the fade has already silenced the old
  // track and ends with it stopped. The volume returns to the 0.8 from before the fade.
  manager_->CrossFadeBGM("Nowhere", 0.5f);
  engine_.RunFrames(40);
  EXPECT_FALSE(Bgm().IsPlaying());
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.8f);
  EXPECT_EQ(log_->Messages(core::LogLevel::Warning),
            std::vector<std::string>{"[AudioManager] 未找到BGM：Nowhere"});
}

TEST_F(AudioManagerTest, OfTwoFadesTheOneEndingLastDecidesTheTrack) {
  manager_->PlayBGM("IntroBgm");
  // The long fade needs about 60 frames and the short one about 30. After 45 frames only the short
  // one has switched; after 75 the long one has too. A second fade thus does not cancel the first,
  // and a fade to the track already playing still runs to its end.
  manager_->CrossFadeBGM("IntroBgm", 1.0f);
  manager_->CrossFadeBGM("DailyBgm", 0.5f);
  engine_.RunFrames(45);
  EXPECT_EQ(Bgm().Clip(), daily_) << "the short fade has ended, the long one not yet";
  engine_.RunFrames(30);
  EXPECT_EQ(Bgm().Clip(), intro_);
  EXPECT_TRUE(Bgm().IsPlaying());
}

TEST_F(AudioManagerTest, MissingNamesAndClipsWarnOnceAndPlayNothing) {
  // The member pointer lets one loop cover music and effects, each with its own wording for a
  // missing name and for a missing clip.
  struct Case {
    void (AudioManager::*play)(const std::string&);
    const char* name;
    const char* warning;
  };
  const Case cases[] = {
      {&AudioManager::PlayBGM, "Missing", "[AudioManager] 未找到BGM：Missing"},
      {&AudioManager::PlaySFX, "Missing", "[AudioManager] 未找到音效：Missing"},
      {&AudioManager::PlayBGM, "NoClip", "[AudioManager] BGM NoClip 没有绑定 AudioClip"},
      {&AudioManager::PlaySFX, "NoClip", "[AudioManager] 音效 NoClip 没有绑定 AudioClip"},
  };
  manager_->PlayBGM("IntroBgm");
  for (const Case& c : cases) {
    // Drops the Play event of the track started above, and all else noted so far, so that an empty
    // list speaks for this call alone.
    backend_.RecordingAudio().ClearEvents();
    log_->Clear();
    (manager_->*c.play)(c.name);
    EXPECT_EQ(log_->Messages(core::LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_TRUE(backend_.RecordingAudio().Events().empty()) << c.warning;
    EXPECT_EQ(Bgm().Clip(), intro_) << "the music goes on";
    EXPECT_TRUE(Bgm().IsPlaying());
  }
}

TEST_F(AudioManagerTest, TheFirstOfTwoEntriesWithOneNameWins) {
  // Six entries under five names: the second "Hit" is not in the map.
  EXPECT_EQ(manager_->soundMap().size(), 5u);
  manager_->PlaySFX("Hit");
  const auto shots = Events(AudioEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].Clip, "hit");
  EXPECT_FLOAT_EQ(shots[0].Volume, 0.5f);
  EXPECT_FLOAT_EQ(Sfx().Pitch(), 1.5f);
  EXPECT_TRUE(log_->Entries().empty()) << "duplicates are not reported";
}

TEST_F(AudioManagerTest, EffectsOverlapAndTakeThePlayersLastPitch) {
  manager_->PlaySFX("Hit");
  engine_.RunFrames(1);
  manager_->PlaySFX("Flip");
  const auto shots = Events(AudioEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Clip, "hit");
  EXPECT_EQ(shots[1].Clip, "flip");
  EXPECT_FLOAT_EQ(shots[1].Volume, 0.9f);
  EXPECT_TRUE(Events(AudioEvent::Kind::Stop).empty()) << "the second does not cut the first";
  // Pitch is set on the player and noted as an event of its own, whereas each one-shot carries its
  // own volume.
  const auto pitches = Events(AudioEvent::Kind::Pitch);
  ASSERT_FALSE(pitches.empty());
  EXPECT_FLOAT_EQ(pitches.back().Pitch, 0.8f);
  EXPECT_FLOAT_EQ(Sfx().Pitch(), 0.8f) << "the player's pitch, for every effect on it";
  EXPECT_FALSE(Bgm().IsPlaying()) << "effects never touch the music";
}

TEST_F(AudioManagerTest, ThePlayersVolumesScaleWhatSoundsAndSurviveAFade) {
  manager_->SetVolumes(0.5f, 0.25f);
  manager_->PlayBGM("IntroBgm");
  manager_->PlaySFX("Flip");
  // 0.8 * 0.5 = 0.4 for the music and 0.9 * 0.25 = 0.225 for the effect. The latest Volume event
  // is still the music's although an effect came after it, since the effect's volume travels in
  // its OneShot event.
  EXPECT_FLOAT_EQ(Events(AudioEvent::Kind::Volume).back().Volume, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(Events(AudioEvent::Kind::OneShot).back().Volume, 0.9f * 0.25f);

  manager_->CrossFadeBGM("DailyBgm", 0.0f);
  EXPECT_FLOAT_EQ(Bgm().Volume(), 0.6f) << "the track's own volume is left as it is";
  EXPECT_FLOAT_EQ(Events(AudioEvent::Kind::Volume).back().Volume, 0.6f * 0.5f);

  manager_->SetVolumes(0.0f, 1.0f);
  // The latest Volume event may belong to the effects' channel, so the music's channel is taken
  // from its Play event and the loop keeps the last volume sent there. The start value -1 would
  // show that none was found.
  const int music = Events(AudioEvent::Kind::Play).back().Channel;
  float musicVolume = -1.0f;
  for (const AudioEvent& event : Events(AudioEvent::Kind::Volume)) {
    musicVolume = event.Channel == music ? event.Volume : musicVolume;
  }
  EXPECT_FLOAT_EQ(musicVolume, 0.0f) << "at once, mid-track";
}

TEST_F(AudioManagerTest, PauseAndResumeTheMusic) {
  manager_->ResumeBGM();
  EXPECT_TRUE(Events(AudioEvent::Kind::Resume).empty()) << "no clip yet: nothing to resume";
  manager_->PlayBGM("IntroBgm");
  manager_->PauseBGM();
  EXPECT_FALSE(Bgm().IsPlaying());
  manager_->PauseBGM();
  EXPECT_EQ(Events(AudioEvent::Kind::Pause).size(), 1u) << "pausing paused music does nothing";
  manager_->ResumeBGM();
  EXPECT_TRUE(Bgm().IsPlaying());
  EXPECT_EQ(Events(AudioEvent::Kind::Resume).size(), 1u);
  EXPECT_EQ(Events(AudioEvent::Kind::Play).size(), 1u) << "resumed, not restarted";
}

TEST_F(AudioManagerTest, ASecondAudioManagerDestroysItsOwnObject) {
  engine::SceneObject* other = engine_.CreateObject("AudioManager (2)");
  auto* second = other->AddComponent<AudioManager>(sounds_);
  // Read before the next frame, because that frame removes the object and the pointer with it.
  EXPECT_EQ(second->bgmSource(), nullptr) << "it stops before making its players";
  engine_.RunFrames(1);
  EXPECT_EQ(AudioManager::Instance(), manager_);
  EXPECT_EQ(engine_.Find("AudioManager (2)"), nullptr);
  EXPECT_TRUE(manager_->Object()->IsKeptAlive());
}

}  // namespace
}  // namespace lv::game
