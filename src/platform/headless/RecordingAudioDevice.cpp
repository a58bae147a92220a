/*
 * Hands out channels that write to one shared event list, which keeps their requests in the order
 * they were made. Clips are only a name and a length, with no sound data behind them.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include <filesystem>

#include "platform/headless/RecordingAudioChannel.h"

namespace lv::platform {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> clock)
    : clock_(std::move(clock)), events_(std::make_shared<std::vector<AudioEvent>>()) {}

std::unique_ptr<engine::AudioChannel> RecordingAudioDevice::CreateChannel() {
  // Shared ownership of the list lets a channel go on recording even if the device is gone.
  return std::make_unique<RecordingAudioChannel>(nextChannel_++, clock_, events_);
}

engine::AudioClipPtr RecordingAudioDevice::LoadClip(std::string_view path) {
  // The file is never opened: "audio/hit.ogg" becomes a clip named "hit".
  return MakeClip(std::filesystem::path(path).stem().string(), DefaultClipLength);
}

std::vector<AudioEvent> RecordingAudioDevice::EventsOf(AudioEvent::Kind kind) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : *events_) {
    if (e.What == kind) {
      out.push_back(e);
    }
  }
  return out;
}

engine::AudioClipPtr RecordingAudioDevice::MakeClip(std::string name, double length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->Name = std::move(name);
  clip->Length = length;
  return clip;
}

}  // namespace lv::platform
