/*
 * Checks AudioPlayer through the events its calls leave on a recording device and through its own
 * playing state. The fixture puts one player on an object, and time passes only when frames are
 * run, so the end of a clip falls on a known frame. Main clips can be paused, resumed and stopped,
 * while one-shots sound over each other on the same channel.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/EngineFixture.h"

namespace lv::engine::testing {
namespace {

using platform::AudioEvent;
using platform::RecordingAudioDevice;

class AudioPlayerTest : public EngineFixture {
 protected:
  // The base class is built first, so engine and backend already exist when these initializers use
  // them.
  AudioPlayer* player = engine.CreateObject("audio")->AddComponent<AudioPlayer>();
  RecordingAudioDevice& audio = backend.RecordingAudio();
};

TEST_F(AudioPlayerTest, ANewPlayerStartsWithTheDefaults) {
  EXPECT_FLOAT_EQ(player->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(player->Pitch(), 1.0f);
  EXPECT_FALSE(player->Loop());
  EXPECT_FALSE(player->IsPlaying());
  player->Play();  // no clip: nothing
  EXPECT_TRUE(audio.EventsOf(AudioEvent::Kind::Play).empty());
}

TEST_F(AudioPlayerTest, PlayPauseResumeAndStopFollowTheClip) {
  player->SetClip(RecordingAudioDevice::MakeClip("DailyBgm", 2.0));
  player->SetLoop(true);
  player->SetVolume(0.5f);
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  // Three seconds pass the end of the two-second clip, so only looping can keep it playing.
  RunSeconds(3.0);
  EXPECT_TRUE(player->IsPlaying()) << "a looping clip plays on";
  player->Pause();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsPaused());
  player->Resume();
  EXPECT_TRUE(player->IsPlaying());
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  // Resume continues only from a pause; Stop leaves nothing to continue.
  player->Resume();
  EXPECT_FALSE(player->IsPlaying()) << "a stopped player does not resume";

  const auto plays = audio.EventsOf(AudioEvent::Kind::Play);
  // Resuming does not start the clip anew, so the whole sequence holds a single Play event.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].Clip, "DailyBgm");
  EXPECT_FLOAT_EQ(plays[0].Volume, 0.5f);
  EXPECT_TRUE(plays[0].Loop);
  EXPECT_NEAR(audio.EventsOf(AudioEvent::Kind::Pause)[0].Time, 3.0, 1e-9);
}

TEST_F(AudioPlayerTest, AClipThatDoesNotLoopEndsAfterItsLengthAtItsPitch) {
  player->SetClip(RecordingAudioDevice::MakeClip("Flip", 1.0));
  // At pitch 2 the one-second clip lasts 0.5 seconds. It still plays after 27 frames (0.45 s) and
  // has ended after 33 (0.55 s).
  player->SetPitch(2.0f);
  player->Play();
  RunSeconds(0.45);
  EXPECT_TRUE(player->IsPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AudioPlayerTest, OneShotsOverlapAndTakeThePlayersPitchAndVolume) {
  player->SetVolume(0.8f);
  player->PlayOneShot(RecordingAudioDevice::MakeClip("Hover"), 0.5f);
  player->SetPitch(1.5f);
  player->PlayOneShot(RecordingAudioDevice::MakeClip("Flip"), 1.0f);
  const auto shots = audio.EventsOf(AudioEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Clip, "Hover");
  // The shot's own volume is multiplied by the player's: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(shots[0].Volume, 0.4f);
  // A shot's event holds the pitch at the time it was started, so the later change to 1.5 does not
  // alter this record.
  EXPECT_FLOAT_EQ(shots[0].Pitch, 1.0f);
  EXPECT_EQ(shots[1].Clip, "Flip");
  EXPECT_FLOAT_EQ(shots[1].Pitch, 1.5f);
  // The pitch change itself is one event for the whole channel, so it reaches both.
  const auto pitches = audio.EventsOf(AudioEvent::Kind::Pitch);
  ASSERT_FALSE(pitches.empty());
  EXPECT_FLOAT_EQ(pitches.back().Pitch, 1.5f);
  EXPECT_EQ(pitches.back().Channel, shots[0].Channel);
}

TEST_F(AudioPlayerTest, PlayersOnOneObjectHaveTheirOwnChannels) {
  AudioPlayer* second = player->Object()->AddComponent<AudioPlayer>();
  player->SetClip(RecordingAudioDevice::MakeClip("A"));
  second->SetClip(RecordingAudioDevice::MakeClip("B"));
  player->Play();
  second->Play();
  second->Stop();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
}

}  // namespace
}  // namespace lv::engine::testing
