#pragma once

#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "platform/sdl/AudioDecoder.h"
#include "platform/sdl/OpenAlDevice.h"

namespace lv::platform {

class OpenAlChannel;

// The engine's audio device over OpenAL Soft, with clips decoded by libsndfile.
//
// Its channels play into the system's output, or silently into the loopback mixer when there is
// no output (see OpenAlDevice); Update moves the silent mixer on by the frame's time. Clips are
// read through SDL's file functions, so they can come from the app package.
//
// The output can also open on a thread of its own (Opening): finding a sound server or card, or
// finding that there is none, takes milliseconds that the first frame need not wait for. Clips
// are made and channels created meanwhile; the channels keep their state by themselves until the
// first Update after the output has opened hands them its mixer (OpenAlChannel::TakeMixer).
class OpenAlAudioDevice : public engine::AudioDevice {
 public:
  // Opens the output now.
  explicit OpenAlAudioDevice(OpenAlDevice::Output output = OpenAlDevice::Output::SystemDefault);
  // Takes the output that `opening` gives when it is ready (see Opening).
  explicit OpenAlAudioDevice(std::future<std::unique_ptr<OpenAlDevice>> opening);
  ~OpenAlAudioDevice() override;

  // A device whose output opens on a thread of its own.
  static std::unique_ptr<OpenAlAudioDevice> Opening(OpenAlDevice::Output output);
  // Whether the output is still opening.
  bool OutputOpening() const { return opening_.valid(); }

  std::unique_ptr<engine::AudioChannel> CreateChannel() override;
  engine::AudioClipPtr LoadClip(std::string_view path) override;
  // A clip from a file's bytes (what LoadClip does after reading the file). Only the header is
  // read here; the samples are decoded when the clip is first played.
  engine::AudioClipPtr ClipFromBytes(std::string name, std::span<const std::uint8_t> bytes);
  // The same from a file whose header was read already (AudioDecoder::Probe's result and
  // reason): logs the reason and gives nullptr when there is no header.
  engine::AudioClipPtr ClipFromProbe(std::string name, std::vector<std::uint8_t> bytes,
                                     const std::optional<AudioInfo>& info,
                                     const std::string& error);

  // Once a frame: an output opened since hands its mixer to the channels, players whose clip has
  // been decoded since start it, the silent mixer renders the frame's time, channels without a
  // mixer count their one-shots down.
  void Update(double seconds);
  // Whether a player waits for its clip to be decoded, or the output to open, to start (Update
  // starts it).
  bool Starting() const;

  // Holds the whole output while the app is in the background (OpenAlDevice::SetPaused); an
  // output still opening is held as it opens.
  void SetPaused(bool paused);
  // The output; only once it has opened.
  OpenAlDevice& Device() { return *device_; }
  // Called by a channel of this device when it goes.
  void Forget(OpenAlChannel* channel);

 private:
  // Takes the output if it has opened since the last call.
  void TakeOutputIfOpened();

  std::future<std::unique_ptr<OpenAlDevice>> opening_;
  std::unique_ptr<OpenAlDevice> device_;
  bool paused_ = false;
  std::vector<OpenAlChannel*> channels_;
};

}  // namespace lv::platform
