/*
 * Drives the audio device the way the engine does: clips come from bytes or a path, channels play
 * them, and Update moves the mixer on by one frame. Most of these tests listen through the silent
 * output, where LastPeak tells sound from silence without a sound card. The output is either
 * opened with the device or handed over as a future, and channels must behave alike in both cases.
 * Decoding runs on a worker in real time while Update counts mixer time, so a test that needs a
 * decoded clip keeps updating until it has started.
 */
#include "platform/sdl/OpenAlAudioDevice.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/log/ScopedLogCapture.h"
#include "platform/sdl/OpenAlClip.h"
#include "platform/sdl/OpenAlDevice.h"
#include "platform/sdl/TestMedia.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

TEST(OpenAlDevice, ItsContextHasNoAuxiliarySendsForSoundsPlayedDry) {
  // Each send is memory in every one of the mixer's voices, and the game routes nothing to an
  // effect. Whichever device opens here (a sound card or the silent loopback), it has none.
  for (const OpenAlDevice::Output output :
       {OpenAlDevice::Output::Silent, OpenAlDevice::Output::SystemDefault}) {
    // Made inside the loop, so the first output's device and context are gone before the second
    // opens. The query below finds the context only because the device leaves it current.
    const OpenAlDevice device(output);
    ALCcontext* context = alcGetCurrentContext();
    ASSERT_NE(context, nullptr);
    // -1 is no valid count, so a query that writes nothing fails the check instead of passing as
    // zero.
    ALCint sends = -1;
    alcGetIntegerv(alcGetContextsDevice(context), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(sends, 0);
  }
}

TEST(OpenAlAudioDevice, ChannelsPlayClipsThroughTheEngineInterfaceOnASilentDevice) {
  OpenAlAudioDevice device(OpenAlDevice::Output::Silent);
  ASSERT_TRUE(device.Device().IsSilent());
  const auto bytes = testing::MakeClipFile({SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.3});
  const engine::AudioClipPtr clip = device.ClipFromBytes("Hit", bytes);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name, "Hit");
  EXPECT_NEAR(clip->Length, 0.3, 0.01);
  // The cast is unchecked and holds only because this same device made the clip.
  const auto backendClip = std::static_pointer_cast<OpenAlClip>(clip->BackendData);
  EXPECT_TRUE(backendClip->IsEncoded()) << "loading reads the header only";

  std::unique_ptr<engine::AudioChannel> music = device.CreateChannel();
  std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel();
  music->Play(clip, true);
  EXPECT_TRUE(music->IsPlaying()) << "playing from Play on, while the clip decodes on a worker";
  effects->PlayOneShot(clip, 0.5f);
  // 30 frames are 0.5 s of mixer time, more than the 0.3 s clip, so music that still plays has
  // wrapped round.
  for (int frame = 0; frame < 30; ++frame) {
    device.Update(1.0 / 60.0);
  }
  EXPECT_GT(device.Device().LastPeak(), 0.0f);
  EXPECT_TRUE(music->IsPlaying()) << "looping past the clip's end";
  EXPECT_FALSE(backendClip->IsEncoded()) << "the first play decoded it";
  EXPECT_NE(backendClip->Buffer(), 0u);
  music->Stop();
  device.Update(1.0 / 60.0);
  // LastPeak is read after a second update, so anything the mixer still lets out in the frame
  // after Stop is not counted.
  device.Update(1.0 / 60.0);
  EXPECT_EQ(device.Device().LastPeak(), 0.0f) << "the one-shot has ended too";
}

// The output opens on a thread while the first frames run: players made before it has opened
// keep their state, and once it has, they sound as they should.
TEST(OpenAlAudioDevice, PlayersMadeWhileTheOutputOpensSoundOnceItHasOpened) {
  // The test holds the promise itself, so it decides between which two frames the output opens.
  std::promise<std::unique_ptr<OpenAlDevice>> opened;
  OpenAlAudioDevice device(opened.get_future());
  ASSERT_TRUE(device.OutputOpening());
  const auto bytes = testing::MakeClipFile({SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.3});
  const engine::AudioClipPtr clip = device.ClipFromBytes("Hit", bytes);
  ASSERT_NE(clip, nullptr) << "clips are made before the output";
  std::unique_ptr<engine::AudioChannel> music = device.CreateChannel();
  std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel();
  // Set before there is a mixer: silence after the opening, while the music plays, shows that the
  // volume was carried over.
  music->SetVolume(0.0f);
  music->Play(clip, true);
  effects->PlayOneShot(clip, 1.0f);  // before the output: not heard, its slot kept
  // With no output yet, pausing and going on again must still leave the music playing.
  device.SetPaused(true);
  device.SetPaused(false);
  for (int frame = 0; frame < 3; ++frame) {
    device.Update(1.0 / 60.0);
  }
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(device.Starting()) << "waiting for the output";

  opened.set_value(std::make_unique<OpenAlDevice>(OpenAlDevice::Output::Silent));
  // The music decodes on a worker once it has a mixer: frames until it has started.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The body runs at least once, so the device gets an Update after the promise is kept. The sleep
  // gives the worker real time to decode, and the time limit keeps a decode that never ends from
  // hanging the test.
  do {
    device.Update(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (device.Starting() && std::chrono::steady_clock::now() < giveUp);
  ASSERT_FALSE(device.OutputOpening());
  ASSERT_FALSE(device.Starting());
  EXPECT_TRUE(music->IsPlaying()) << "looping on the mixer now";
  EXPECT_EQ(device.Device().LastPeak(), 0.0f) << "at the volume it was given before";
  music->SetVolume(1.0f);
  device.Update(1.0 / 60.0);
  EXPECT_GT(device.Device().LastPeak(), 0.0f) << "the music sounds";

  // The music has to be silent first, or the peak measured after the next one-shot could be the
  // music's.
  music->Stop();
  for (int frame = 0; frame < 30; ++frame) {
    device.Update(1.0 / 60.0);
  }
  ASSERT_EQ(device.Device().LastPeak(), 0.0f);
  effects->PlayOneShot(clip, 1.0f);
  device.Update(1.0 / 60.0);
  EXPECT_GT(device.Device().LastPeak(), 0.0f) << "a one-shot in the slot made before sounds";
}

// The device goes out of scope long before the opener's 20 ms are over, so its destructor has to
// wait for the future and then close what it receives. The channel is declared after the device
// and so goes first. The thread is joined before the promise it refers to is destroyed.
TEST(OpenAlAudioDevice, AnOutputStillOpeningIsWaitedForWhenTheDeviceGoes) {
  std::promise<std::unique_ptr<OpenAlDevice>> opened;
  std::thread opener([&opened] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    opened.set_value(std::make_unique<OpenAlDevice>(OpenAlDevice::Output::Silent));
  });
  {
    OpenAlAudioDevice device(opened.get_future());
    std::unique_ptr<engine::AudioChannel> music = device.CreateChannel();
  }
  opener.join();
  EXPECT_EQ(alcGetCurrentContext(), nullptr) << "the output's context went with the device";
}

TEST(OpenAlAudioDevice, MissingAndBrokenFilesGiveNoClipAndAnError) {
  core::ScopedLogCapture log;
  OpenAlAudioDevice device(OpenAlDevice::Output::Silent);
  EXPECT_EQ(device.LoadClip("/nonexistent/folder/Hit.ogg"), nullptr);
  EXPECT_TRUE(
      log->Contains(core::LogLevel::Error, "audio clip missing: /nonexistent/folder/Hit.ogg"));
  const std::string junk = "junk";
  // The name given with the bytes is what identifies the clip in the error, as there is no path to
  // report.
  EXPECT_EQ(device.ClipFromBytes("Junk",
                                 {reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}),
            nullptr);
  EXPECT_EQ(log->CountStartingWith(core::LogLevel::Error, "audio clip unreadable: Junk: "), 1u);
}

TEST(OpenAlAudioDevice, LoadsAClipFileByPath) {
  OpenAlAudioDevice device(OpenAlDevice::Output::Silent);
  lv::testing::ScratchFolder folder;
  const auto bytes = testing::MakeClipFile({SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 2, 0.5});
  folder.Write("Flip.wav", std::string(bytes.begin(), bytes.end()));
  const auto clip = device.LoadClip(folder.PathOf("Flip.wav"));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name, "Flip");
  // 0.5 s at 8000 Hz is exactly 4000 frames, so the length can be held to 1e-6, where the Vorbis
  // clip above is allowed 0.01.
  EXPECT_NEAR(clip->Length, 0.5, 1e-6);
}

}  // namespace
}  // namespace lv::platform
