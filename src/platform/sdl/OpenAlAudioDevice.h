#pragma once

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
class OpenAlAudioDevice : public engine::AudioDevice {
 public:
  explicit OpenAlAudioDevice(OpenAlDevice::Output output = OpenAlDevice::Output::SystemDefault);
  ~OpenAlAudioDevice() override;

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

  // Once a frame: players whose clip has been decoded since start it, the silent mixer renders
  // the frame's time, channels without a mixer count their one-shots down.
  void Update(double seconds);
  // Whether a player waits for its clip to be decoded to start (Update starts it).
  bool Starting() const;

  OpenAlDevice& Device() { return device_; }
  // Called by a channel of this device when it goes.
  void Forget(OpenAlChannel* channel);

 private:
  OpenAlDevice device_;
  std::vector<OpenAlChannel*> channels_;
};

}  // namespace lv::platform
