/*
 * Joins the engine's audio interface to an OpenAL output that may still be opening on another
 * thread. Clips are built from file bytes by LoadClip, ClipFromBytes and ClipFromProbe, each
 * ending in the next, and need no output. Channels register themselves in a list of plain pointers
 * and leave it when destroyed. Update drives everything once a frame: it adopts a finished output,
 * lets waiting channels start, renders and then counts time.
 */
#include "platform/sdl/OpenAlAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/log/Log.h"
#include "platform/sdl/AudioDecoder.h"
#include "platform/sdl/OpenAlChannel.h"
#include "platform/sdl/SdlFiles.h"

namespace lv::platform {
namespace {

// The channel handed to the engine: an OpenAlChannel that the device can reach once a frame.
class TrackedChannel : public OpenAlChannel {
 public:
  explicit TrackedChannel(OpenAlAudioDevice& device) : device_(device) {}
  // Runs before the base destructor, so the device drops its pointer while the channel is still
  // whole. The device must outlive its channels, since this uses the reference.
  ~TrackedChannel() override { device_.Forget(this); }

 private:
  OpenAlAudioDevice& device_;
};

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(OpenAlDevice::Output output)
    : device_(std::make_unique<OpenAlDevice>(output)) {}

OpenAlAudioDevice::OpenAlAudioDevice(std::future<std::unique_ptr<OpenAlDevice>> opening)
    : opening_(std::move(opening)) {}

// An output still opening is waited for: its context is made current on its thread, and must be
// released with the device.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  if (opening_.valid()) {
    device_ = opening_.get();
  }
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Opening(OpenAlDevice::Output output) {
  return std::make_unique<OpenAlAudioDevice>(
      std::async(std::launch::async, [output] { return std::make_unique<OpenAlDevice>(output); }));
}

// get() empties the future, so the part after the check runs once at most; a device opened in the
// constructor has no future and never gets there.
void OpenAlAudioDevice::TakeOutputIfOpened() {
  if (!opening_.valid() ||
      opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  device_ = opening_.get();
  // A pause asked for during the opening is applied before the channels below can start their
  // sources.
  if (paused_) {
    device_->SetPaused(true);
  }
  for (OpenAlChannel* channel : channels_) {
    channel->TakeMixer();
  }
}

void OpenAlAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) {
    device_->SetPaused(paused);
  }
}

std::unique_ptr<engine::AudioChannel> OpenAlAudioDevice::CreateChannel() {
  auto channel = std::make_unique<TrackedChannel>(*this);
  channels_.push_back(channel.get());
  return channel;
}

void OpenAlAudioDevice::Forget(OpenAlChannel* channel) {
  std::erase(channels_, channel);
}

engine::AudioClipPtr OpenAlAudioDevice::LoadClip(std::string_view path) {
  const std::string file(path);
  auto bytes = SdlFiles::ReadFile(file);
  if (!bytes) {
    core::Log::Error("audio clip missing: " + file);
    return nullptr;
  }
  // With no separator, npos + 1 is 0 and the whole path is kept. Only the last dot cuts:
  // "music/theme.intro.ogg" becomes "theme.intro".
  std::string name = file.substr(file.find_last_of("/\\") + 1);
  name = name.substr(0, name.rfind('.'));
  return ClipFromBytes(std::move(name), *bytes);
}

engine::AudioClipPtr OpenAlAudioDevice::ClipFromBytes(std::string name,
                                                      std::span<const std::uint8_t> bytes) {
  std::string error;
  const auto info = AudioDecoder::Probe(bytes, &error);
  // The bytes are copied because the samples are decoded later, when the caller's span may be
  // gone.
  return ClipFromProbe(std::move(name), {bytes.begin(), bytes.end()}, info, error);
}

engine::AudioClipPtr OpenAlAudioDevice::ClipFromProbe(std::string name,
                                                      std::vector<std::uint8_t> bytes,
                                                      const std::optional<AudioInfo>& info,
                                                      const std::string& error) {
  if (!info) {
    core::Log::Error("audio clip unreadable: " + name + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<engine::AudioClip>();
  // Copied here, before the name is moved into the backend clip below.
  clip->Name = name;
  clip->Length = info->DurationSeconds();
  clip->BackendData = OpenAlClip::FromEncoded(std::move(name), *info, std::move(bytes));
  return clip;
}

void OpenAlAudioDevice::Update(double seconds) {
  TakeOutputIfOpened();
  // Sources start before the render, so a clip that has just become ready already sounds in this
  // frame's time.
  for (OpenAlChannel* channel : channels_) {
    channel->StartWhenDecoded();
  }
  if (device_) {
    device_->Render(seconds);
  }
  for (OpenAlChannel* channel : channels_) {
    channel->Advance(seconds);
  }
}

bool OpenAlAudioDevice::Starting() const {
  return OutputOpening() ||
         std::any_of(channels_.begin(), channels_.end(),
                     [](const OpenAlChannel* channel) { return channel->Starting(); });
}

}  // namespace lv::platform
