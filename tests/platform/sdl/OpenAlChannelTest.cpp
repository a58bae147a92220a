/*
 * Plays clips on a channel and measures the result as the loudest sample level of rendered steps,
 * so timing and volume are checked without real playback. The fixture opens a silent device, makes
 * clips that are either decoded already or still encoded, and moves mixer time on with RenderFor.
 * Encoded clips decode on a worker in wall time, and a channel starts them only when
 * StartWhenDecoded is called, which RenderFor does just for the player passed to it. The last test
 * has no device and moves the channel's own clock with Advance instead.
 */
#include "platform/sdl/OpenAlChannel.h"

#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/AudioDecoder.h"
#include "platform/sdl/OpenAlDevice.h"
#include "platform/sdl/TestMedia.h"

namespace lv::platform {
namespace {

// Every test runs on the loopback device: the mixer works as with a sound card, and Render()
// moves its time on, so a machine without audio hardware sees the same behaviour.
class OpenAlChannelTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a device
  // that did not open.
  void SetUp() override { ASSERT_TRUE(device_.IsOpen()); }

  // Made at the loopback's own rate, so the mixer has no rate to convert at pitch 1. The amplitude
  // of 0.2 leaves headroom: two such clips together reach at most about 0.4 of full scale.
  std::shared_ptr<OpenAlClip> Clip(double seconds, double amplitude = 0.2) {
    const auto bytes = testing::MakeClipFile(
        {SF_FORMAT_WAV | SF_FORMAT_PCM_16, OpenAlDevice::kLoopbackRate, 1, seconds, amplitude});
    const auto audio = AudioDecoder::Decode(bytes);
    return OpenAlClip::FromAudio("clip", *audio);
  }

  // A clip kept as its file's bytes until first played, as the game loads its sounds.
  std::shared_ptr<OpenAlClip> EncodedClip(double seconds) {
    auto bytes = testing::MakeClipFile(
        {SF_FORMAT_OGG | SF_FORMAT_VORBIS, OpenAlDevice::kLoopbackRate, 1, seconds, 0.2});
    const auto info = AudioDecoder::Probe(bytes);
    // The probe has to come before this line, because the bytes are moved into the clip here.
    return OpenAlClip::FromEncoded("music", *info, std::move(bytes));
  }
  // Waits (in wall time) until a clip decoding ahead has been decoded.
  static void WaitUntilDecoded(const OpenAlClip& clip) {
    // At most 5000 sleeps of a millisecond or more, so a decode that never ends fails after some
    // seconds. The assertion below returns from this helper only; the calling test goes on.
    for (int i = 0; i < 5000 && !clip.Ready(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(clip.Ready());
  }

  // Renders in frame-sized steps, as the device does once a frame (the players it tracks first
  // start what has been decoded), and returns the loudest step.
  float RenderFor(double seconds, OpenAlChannel* tracked = nullptr) {
    float peak = 0.0f;
    // The small margin absorbs rounding: 0.1 s is six steps, and if six additions of 1/60 came out
    // just under 0.1, a seventh step would run without it. A length that is no whole number of
    // steps is rounded up.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      if (tracked != nullptr) {
        // Called before the step is rendered, so a clip that has become ready is already heard in
        // that step.
        tracked->StartWhenDecoded();
      }
      device_.Render(1.0 / 60.0);
      peak = std::max(peak, device_.LastPeak());
    }
    return peak;
  }

  // As a fixture member it outlives the players, which are local to the test bodies, so they are
  // destroyed while the context still exists.
  OpenAlDevice device_{OpenAlDevice::Output::Silent};
};

TEST_F(OpenAlChannelTest, SilentDeviceMixesWithoutHardware) {
  EXPECT_TRUE(device_.IsSilent());
  OpenAlChannel player;
  player.SetClip(Clip(0.5));
  EXPECT_EQ(RenderFor(0.1), 0.0f) << "nothing plays before Play";
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_GT(RenderFor(0.1), 0.05f);
}

TEST_F(OpenAlChannelTest, ClipEndsUnlessLooping) {
  for (bool loop : {false, true}) {
    OpenAlChannel player;
    player.SetClip(Clip(0.2));
    player.SetLoop(loop);
    player.Play();
    // 0.5 s is two and a half passes of the 0.2 s clip: the looping one is in its third, the other
    // is over.
    RenderFor(0.5);
    EXPECT_EQ(player.IsPlaying(), loop) << "loop " << loop;
  }
}

TEST_F(OpenAlChannelTest, PlayStartsTheClipAgainFromItsStart) {
  OpenAlChannel player;
  player.SetClip(Clip(0.3));
  player.Play();
  RenderFor(0.2);
  player.Play();
  RenderFor(0.2);
  EXPECT_TRUE(player.IsPlaying()) << "0.4 s after the first Play, 0.2 s after the second";
  // Now 0.35 s after the second Play, past the clip's 0.3 s.
  RenderFor(0.15);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(OpenAlChannelTest, PauseHoldsThePlaceAndResumeGoesOn) {
  OpenAlChannel player;
  player.SetClip(Clip(0.3));
  player.Play();
  RenderFor(0.2);
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.IsPaused());
  EXPECT_EQ(RenderFor(0.5), 0.0f) << "silent while paused";
  player.Resume();
  EXPECT_TRUE(player.IsPlaying());
  // 0.2 s before the pause and 0.15 s after it make 0.35 s, past the end. Had Resume started the
  // clip again, only 0.15 s of 0.3 s would be played and it would still be going.
  RenderFor(0.15);
  EXPECT_FALSE(player.IsPlaying()) << "the remaining 0.1 s played, not the whole clip again";
}

TEST_F(OpenAlChannelTest, AClipStillToDecodeStartsFromItsBeginningOnceDecodedOffTheFrame) {
  OpenAlChannel player;
  const auto clip = EncodedClip(0.3);
  player.SetClip(clip);
  player.Play();
  EXPECT_TRUE(player.IsPlaying()) << "playing from Play on";
  WaitUntilDecoded(*clip);
  EXPECT_TRUE(player.IsPlaying());
  // No player is passed, so nothing calls StartWhenDecoded and the step stays silent although the
  // clip is ready.
  EXPECT_EQ(RenderFor(1.0 / 60.0), 0.0f) << "the source starts at the next frame, not on its own";
  EXPECT_GT(RenderFor(0.1, &player), 0.05f);
  EXPECT_FALSE(clip->IsEncoded());
  RenderFor(0.15, &player);
  EXPECT_TRUE(player.IsPlaying()) << "0.25 s in";
  RenderFor(0.1, &player);
  EXPECT_FALSE(player.IsPlaying()) << "the whole 0.3 s played from the start, then it ended";
}

// Each block makes its own encoded clip, since one that has been decoded would no longer leave the
// player waiting.
TEST_F(OpenAlChannelTest, StoppedPausedOrReplacedBeforeItsClipIsDecodedTheClipDoesNotStart) {
  {
    OpenAlChannel player;
    const auto clip = EncodedClip(0.5);
    player.SetClip(clip);
    player.Play();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Waiting first makes the silence below mean something: the clip could have started, so it is
    // Stop that holds it back and not a slow worker.
    WaitUntilDecoded(*clip);
    EXPECT_EQ(RenderFor(0.2, &player), 0.0f) << "stopped: nothing starts";
    player.Play();
    EXPECT_GT(RenderFor(0.1, &player), 0.05f) << "and it plays when asked again";
  }
  {
    OpenAlChannel player;
    const auto clip = EncodedClip(0.5);
    player.SetClip(clip);
    player.Play();
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    WaitUntilDecoded(*clip);
    EXPECT_EQ(RenderFor(0.2, &player), 0.0f) << "paused: nothing starts";
    player.Resume();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GT(RenderFor(0.1, &player), 0.05f) << "resumed: it starts from its beginning";
  }
  {
    OpenAlChannel player;
    const auto first = EncodedClip(0.5);
    player.SetClip(first);
    player.Play();
    player.SetClip(Clip(0.2));
    player.Play();
    EXPECT_GT(RenderFor(0.1, &player), 0.05f) << "a decoded clip set after it plays at once";
    WaitUntilDecoded(*first);
    // 0.25 s have been rendered since the second Play. The first clip is 0.5 s long, so it would
    // still be playing if its finished decode had started it.
    RenderFor(0.15, &player);
    EXPECT_FALSE(player.IsPlaying()) << "the 0.2 s clip ended; the first never started";
  }
}

TEST_F(OpenAlChannelTest, StopEndsPlaybackAndResumeAfterStopDoesNothing) {
  OpenAlChannel player;
  player.SetClip(Clip(1.0));
  player.Play();
  RenderFor(0.1);
  // 0.9 s of the clip are left here, so the silence below comes from Stop and not from the clip's
  // end.
  player.Stop();
  player.Resume();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(RenderFor(0.1), 0.0f);
}

TEST_F(OpenAlChannelTest, VolumeScalesTheMix) {
  OpenAlChannel player;
  player.SetClip(Clip(1.0));
  player.Play();
  const float full = RenderFor(0.1);
  player.SetVolume(0.5f);
  RenderFor(0.05);  // the mixer ramps a gain change over a few milliseconds
  const float half = RenderFor(0.1);
  EXPECT_NEAR(half / full, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(player.Volume(), 0.5f);
}

TEST_F(OpenAlChannelTest, OneShotsOverlapInsteadOfCuttingEachOther) {
  OpenAlChannel player;
  const auto clip = Clip(0.5);
  player.PlayOneShot(clip, 1.0f);
  const float one = RenderFor(1.0 / 60.0);
  player.PlayOneShot(clip, 1.0f);
  EXPECT_EQ(player.SoundingOneShots(), 2u);
  const float two = RenderFor(1.0 / 60.0);
  // The factor is 1.3 rather than 2 because the two start a frame apart and their peaks need not
  // line up.
  EXPECT_GT(two, one * 1.3f) << "the second one-shot is added to the first";
  EXPECT_FALSE(player.IsPlaying()) << "one-shots do not make the player's own clip play";
  RenderFor(0.6);
  EXPECT_EQ(player.SoundingOneShots(), 0u);
}

TEST_F(OpenAlChannelTest, OneShotVolumeScalesThePlayersVolume) {
  OpenAlChannel player;
  const auto clip = Clip(0.5);
  player.PlayOneShot(clip, 1.0f);
  const float full = RenderFor(0.05);
  // With the 0.05 s above this passes the end of the 0.5 s one-shot, so the next peak is measured
  // on the quiet one alone.
  RenderFor(0.5);
  player.PlayOneShot(clip, 0.25f);
  const float quarter = RenderFor(0.05);
  EXPECT_NEAR(quarter / full, 0.25f, 0.05f);
}

// After the second short render the long one-shot has 2.9 s left and the short ones 0.45 s, so a
// short one must make room. One second later the short ones are over and only the long one
// remains. If the oldest voice gave way instead, the final count would be 0.
TEST_F(OpenAlChannelTest, WhenEveryOneShotSoundsTheOneClosestToItsEndGivesWay) {
  OpenAlChannel player;
  player.PlayOneShot(Clip(3.0), 1.0f);  // the first voice, with the most left to play
  RenderFor(0.05);
  const auto shortClip = Clip(0.5);
  for (std::size_t i = 1; i < OpenAlChannel::kMaxOneShots; ++i) {
    player.PlayOneShot(shortClip, 1.0f);
  }
  ASSERT_EQ(player.SoundingOneShots(), OpenAlChannel::kMaxOneShots);
  RenderFor(0.05);
  player.PlayOneShot(shortClip, 1.0f);
  EXPECT_EQ(player.SoundingOneShots(), OpenAlChannel::kMaxOneShots);
  RenderFor(1.0);
  EXPECT_EQ(player.SoundingOneShots(), 1u) << "the long one-shot plays on";
}

TEST_F(OpenAlChannelTest, PitchReachesOneShotsStillSounding) {
  // A 0.4 s one-shot started at pitch 1 lasts 0.2 s once the player's pitch becomes 2.
  struct Case {
    float laterPitch;
    bool soundingAfter300ms;
  };
  for (const Case& c : {Case{1.0f, true}, Case{2.0f, false}}) {
    OpenAlChannel player;
    player.PlayOneShot(Clip(0.4), 1.0f);
    // Two are started so that the pitch has to reach more than one sounding voice: the count after
    // 0.3 s is 2 or 0, and 1 would mean that one was missed.
    player.PlayOneShot(Clip(0.4), 1.0f);
    player.SetPitch(c.laterPitch);
    RenderFor(0.3);
    EXPECT_EQ(player.SoundingOneShots(), c.soundingAfter300ms ? 2u : 0u)
        << "pitch " << c.laterPitch;
  }
}

TEST_F(OpenAlChannelTest, APausedDeviceHoldsEverySourceWhereItIs) {
  OpenAlChannel player;
  player.SetClip(Clip(0.3));
  player.Play();
  player.PlayOneShot(Clip(0.3), 1.0f);
  RenderFor(0.2);
  device_.SetPaused(true);
  // Rendering goes on for a whole second while paused, which would use up the remaining 0.1 s of
  // both clips if their sources moved.
  EXPECT_EQ(RenderFor(1.0), 0.0f);
  device_.SetPaused(false);
  EXPECT_TRUE(player.IsPlaying()) << "a second in the background did not use the clip up";
  EXPECT_EQ(player.SoundingOneShots(), 1u);
  RenderFor(0.15);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.SoundingOneShots(), 0u);
}

// No OpenAL context at all (not even loopback): the player still answers like one that plays.
TEST(OpenAlChannelWithoutMixer, KeepsItsStateByItself) {
  // A context left current by an earlier test would give the player a mixer, and this test would
  // then check the wrong case.
  ASSERT_EQ(alcGetCurrentContext(), nullptr);
  // One channel at 1000 Hz with 500 samples of value 1000, which is 500 / 1000 = 0.5 s.
  DecodedAudio audio{1, 1000, std::vector<std::int16_t>(500, 1000)};
  const auto clip = OpenAlClip::FromAudio("half a second", audio);
  // 0 is OpenAL's name for no buffer: without a context the clip still knows its length but has
  // nothing to play from.
  EXPECT_EQ(clip->Buffer(), 0u);
  EXPECT_DOUBLE_EQ(clip->DurationSeconds(), 0.5);

  OpenAlChannel player;
  player.SetClip(clip);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  player.Resume();
  EXPECT_TRUE(player.IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());

  player.PlayOneShot(clip, 1.0f);
  player.PlayOneShot(clip, 1.0f);
  EXPECT_EQ(player.SoundingOneShots(), 2u);
  // Advance moves the one-shots' clock where no mixer does: 0.4 s is short of their 0.5 s, and the
  // next 0.2 s takes them past it.
  player.Advance(0.4);
  EXPECT_EQ(player.SoundingOneShots(), 2u);
  player.Advance(0.2);
  EXPECT_EQ(player.SoundingOneShots(), 0u);
}

}  // namespace
}  // namespace lv::platform
