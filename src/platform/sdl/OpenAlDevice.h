#pragma once

#include <cstdint>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace lv::platform {

// The OpenAL output that every audio player of the process plays into.
//
// It opens the system's default output. Where there is none (CI, a server, a phone with audio
// switched off), or when asked to be silent, it opens a loopback device instead: the mixer runs
// exactly as with real output, but its samples go into a buffer that is thrown away. Render()
// advances that mixer by the frame's time, so sources finish, loop and report their state just
// as on a sound card, and the game behaves the same with and without sound.
//
// One device at a time: its context is made current on construction and released on
// destruction. Players must not outlive it.
class OpenAlDevice {
 public:
  enum class Output { SystemDefault, Silent };

  explicit OpenAlDevice(Output output = Output::SystemDefault);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // False only when not even the loopback device could be created; players then keep their
  // state without any mixer.
  bool IsOpen() const { return context_ != nullptr; }
  // True when the output is the loopback buffer rather than a sound card.
  bool IsSilent() const { return silent_; }

  // Advances the loopback mixer by `seconds` (a real device runs by itself; nothing happens).
  void Render(double seconds);
  // Holds the whole output (every source where it is) while the app is in the background, and
  // lets it go on afterwards. Does nothing where the driver cannot pause.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  // Largest absolute sample value (0 to 1) of the last Render, for checks of what was mixed.
  float LastPeak() const { return lastPeak_; }

  static constexpr std::int32_t kLoopbackRate = 44100;

 private:
  bool OpenLoopback();

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool silent_ = false;
  bool paused_ = false;
  double pendingFrames_ = 0.0;
  float lastPeak_ = 0.0f;
  std::vector<float> scratch_;
};

}  // namespace lv::platform
