/*
 * Runs the engine on a virtual clock: time moves only when BeginFrame counts a frame, and the
 * audio device reads the same clock through Now(). A script, when set, feeds the input once per
 * PollInput call and decides whether the run goes on. The loaders look under the assets folder and
 * log a warning when nothing is found.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace lv::platform {

namespace fs = std::filesystem;

// A zero, negative or NaN frame time falls back to 1/60, which keeps the division in RunSeconds
// valid. The audio clock captures this object, so it must not outlive the backend.
HeadlessBackend::HeadlessBackend(double frameTime, engine::Vector2 screenSize)
    : frameTime_(frameTime > 0.0 ? frameTime : 1.0 / 60.0),
      screenSize_(screenSize),
      audio_([this] { return Now(); }) {}

bool HeadlessBackend::PollInput(engine::Input& input) {
  input.SetScreenSize(screenSize_);
  if (!script_) {
    return true;
  }
  const engine::Vector2 screen = screenSize_;
  return script_->FeedFrame(input, screen, [screen](engine::Vector2 reference) {
    // Script points count y downwards from the top, while the result counts it upwards from vp.y:
    // reference (540, 480) lands at half the viewport's width and three quarters of its height.
    const engine::Rect vp = engine::Camera::FitViewport(screen, {1080.0f, 1920.0f});
    return engine::Vector2{vp.x + reference.x / 1080.0f * vp.width,
                           vp.y + (1.0f - reference.y / 1920.0f) * vp.height};
  });
}

void HeadlessBackend::Present(const engine::DrawList& /*drawList*/) {
  ++framesPresented_;
}

engine::SpriteAtlasPtr HeadlessBackend::LoadAtlas(std::string_view name) {
  auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(name));
  const fs::path folder = assets_ / "sprites" / fs::path(std::string(name));
  std::error_code ec;
  if (assets_.empty() || !fs::is_directory(folder, ec)) {
    core::Log::Warning("Sprite folder not found: " + folder.string());
    return atlas;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".svg" || ext == ".png")) {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified, so sorting makes the order of sprites repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = file.stem().string();
    atlas->Add(sprite);
  }
  return atlas;
}

engine::AudioClipPtr HeadlessBackend::LoadClip(std::string_view name) {
  std::error_code ec;
  const fs::path folder = assets_ / "audio";
  // The empty extension comes first, so a name that already carries its extension is found as
  // given.
  for (const char* ext : {"", ".ogg", ".wav"}) {
    const fs::path file = folder / (std::string(name) + ext);
    if (!assets_.empty() && fs::is_regular_file(file, ec)) {
      return audio_.LoadClip(file.string());
    }
  }
  core::Log::Warning("Sound file not found: " + (folder / std::string(name)).string());
  return nullptr;
}

void HeadlessBackend::SetScript(InputScript script, ScriptedInput::Pointer pointer) {
  script_.emplace(std::move(script), frameTime_, pointer);
}

void HeadlessBackend::RunSeconds(engine::Engine& engine, double seconds) const {
  engine.RunFrames(static_cast<int>(std::llround(seconds / frameTime_)));
}

}  // namespace lv::platform
