#pragma once

// platform/headless: the backend without window or devices. A virtual clock steps a fixed frame
// time (1/60 s by default), so timings are exact and tests run fast; input comes from tests or
// from a script; audio is recorded; text uses fixed advances; sprites are named placeholders
// read from the sprite folders' file names.
// Depends on: engine, core.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Backend.h"
#include "engine/render/DrawList.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/ScriptedInput.h"

namespace lv::engine {
class Engine;
}

namespace lv::platform {

class HeadlessBackend : public engine::Backend {
 public:
  explicit HeadlessBackend(double frameTime = 1.0 / 60.0,
                           engine::Vector2 screenSize = {1080.0f, 1920.0f});

  double BeginFrame() override {
    ++frames_;
    return frameTime_;
  }
  bool PollInput(engine::Input& input) override;
  void Present(const engine::DrawList& drawList) override;
  // The virtual clock never waits; the engine's last hint is kept for tests.
  void Idle(double quietSeconds) override { lastQuietSeconds_ = quietSeconds; }
  double LastQuietSeconds() const { return lastQuietSeconds_; }
  // The virtual clock steps the same frame time whatever the limit (scripts count frames); the
  // limit asked for is kept for tests.
  void LimitFrameRate(double framesPerSecond) override { frameRateLimit_ = framesPerSecond; }
  double FrameRateLimit() const { return frameRateLimit_; }
  const engine::TextMetrics& Metrics() const override { return metrics_; }
  engine::AudioDevice& Audio() override { return audio_; }
  engine::SpriteAtlasPtr LoadAtlas(std::string_view name) override;
  engine::AudioClipPtr LoadClip(std::string_view name) override;

  double FrameTime() const { return frameTime_; }
  // The virtual time: frames begun times the frame time (the engine's time during a frame).
  double Now() const { return static_cast<double>(frames_) * frameTime_; }
  engine::Vector2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(engine::Vector2 size) { screenSize_ = size; }
  RecordingAudioDevice& RecordingAudio() { return audio_; }
  std::uint64_t FramesPresented() const { return framesPresented_; }

  // Where LoadAtlas and LoadClip look: <assets>/sprites/<atlas>/ and <assets>/audio/.
  void SetAssetsFolder(std::filesystem::path folder) { assets_ = std::move(folder); }
  // Plays a script into the input; the run ends when it has been played.
  void SetScript(InputScript script,
                 ScriptedInput::Pointer pointer = ScriptedInput::Pointer::Mouse);
  ScriptedInput* Script() { return script_ ? &*script_ : nullptr; }

  // Runs the engine for as many frames as `seconds` takes on the virtual clock (rounded to the
  // nearest frame).
  void RunSeconds(engine::Engine& engine, double seconds) const;

 private:
  double frameTime_;
  engine::Vector2 screenSize_;
  std::uint64_t frames_ = 0;
  std::uint64_t framesPresented_ = 0;
  double lastQuietSeconds_ = 0.0;
  double frameRateLimit_ = 0.0;
  FixedTextMetrics metrics_;
  RecordingAudioDevice audio_;
  std::filesystem::path assets_;
  std::optional<ScriptedInput> script_;
};

}  // namespace lv::platform
