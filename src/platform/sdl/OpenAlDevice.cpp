#include "platform/sdl/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"

namespace lv::platform {
namespace {

LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

LPALCRENDERSAMPLESSOFT RenderSamples() {
  return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
      alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

// Renders at most this many frames per call, so a long pause between frames cannot ask for a
// huge buffer.
constexpr ALCsizei kMaxRenderFrames = 8192;

}  // namespace

OpenAlDevice::OpenAlDevice(Output output) {
  if (output == Output::SystemDefault) {
    device_ = alcOpenDevice(nullptr);
    if (device_ != nullptr) {
      // The game plays its sounds dry, through no effect, so its sources need no auxiliary
      // sends: OpenAL Soft makes 256 voices with the context, 0.7 MiB less without the two sends
      // it gives each by default.
      const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
      context_ = alcCreateContext(device_, attributes);
      if (context_ == nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
      }
    }
  }
  if (context_ == nullptr && !OpenLoopback()) {
    core::Log::Warning("OpenAL: no output device, audio players run without a mixer");
    return;
  }
  alcMakeContextCurrent(context_);
}

bool OpenAlDevice::OpenLoopback() {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
    return false;
  }
  device_ = LoopbackOpen()(nullptr);
  if (device_ == nullptr) {
    return false;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kLoopbackRate,
                               ALC_MAX_AUXILIARY_SENDS,  // dry, as above
                               0,
                               0};
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  silent_ = true;
  return true;
}

OpenAlDevice::~OpenAlDevice() {
  if (context_ != nullptr) {
    // The context is released before it is destroyed, and destroyed before its device is closed.
    if (alcGetCurrentContext() == context_) {
      alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) {
    alcCloseDevice(device_);
  }
}

void OpenAlDevice::SetPaused(bool paused) {
  if (paused == paused_ || device_ == nullptr) {
    return;
  }
  // Recorded even where the driver cannot pause, because Render reads it to hold the loopback
  // mixer.
  paused_ = paused;
  if (silent_ || alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_FALSE) {
    return;  // the loopback mixer only runs when rendered, so it pauses by itself
  }
  const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  if (auto pause =
          reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, name))) {
    pause(device_);
  }
}

void OpenAlDevice::Render(double seconds) {
  if (paused_) {
    lastPeak_ = 0.0f;
  }
  if (!silent_ || context_ == nullptr || seconds <= 0.0 || paused_) {
    return;
  }
  // The fraction of a frame is carried to the next call, so no time is lost: 0.016 s gives 705.6
  // frames, of which 705 are rendered now and 0.6 waits.
  pendingFrames_ += seconds * kLoopbackRate;
  lastPeak_ = 0.0f;
  while (pendingFrames_ >= 1.0) {
    const auto frames = static_cast<ALCsizei>(
        std::min<double>(std::floor(pendingFrames_), static_cast<double>(kMaxRenderFrames)));
    scratch_.resize(static_cast<size_t>(frames) * 2);
    RenderSamples()(device_, scratch_.data(), frames);
    for (float sample : scratch_) {
      lastPeak_ = std::max(lastPeak_, std::fabs(sample));
    }
    pendingFrames_ -= frames;
  }
}

}  // namespace lv::platform
