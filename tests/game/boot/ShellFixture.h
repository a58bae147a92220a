#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/files/FileSystemFolder.h"
#include "core/log/Log.h"
#include "core/log/LogSink.h"
#include "engine/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "flow/GameManager.h"
#include "game/AudioManager.h"
#include "game/Game.h"
#include "game/menu/StartButton.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScratchFolder.h"

namespace lv::game::testing {

// The whole game on the headless backend at 60 frames per second, started as the program starts
// it (boot scene, menu, the real game scene on the shipped story, fresh saves), with every log
// line and every music and effect request noted with the frame it happened in.
class ShellTest : public ::testing::Test {
 protected:
  struct Noted {
    std::uint64_t Frame;
    std::string Text;
  };

  explicit ShellTest(std::string content = std::string(LV_ASSETS_DIR) + "/story") {
    backend.SetAssetsFolder(LV_ASSETS_DIR);
    sink_ = std::make_shared<Sink>(*this);
    core::Log::AddSink(sink_);
    GameSetup setup;
    setup.Content = std::make_shared<core::FileSystemFolder>(std::move(content));
    setup.Saves = scratch_.PathOf("saves");
    setup.Seed = 7;
    Game::Start(engine, std::move(setup));
    AudioManager* audio = AudioManager::Instance();
    if (audio != nullptr) {
      audio->MusicRequested.Subscribe([this](const std::optional<std::string>& name) {
        music.push_back({engine.FrameIndex(), name.value_or("null")});
      });
      audio->EffectRequested.Subscribe([this](const std::string& name) {
        sfx.push_back({engine.FrameIndex(), name});
      });
    }
  }
  ~ShellTest() override { core::Log::RemoveSink(sink_); }

  void Frames(int n) { engine.RunFrames(n); }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  // A mouse click at the centre of a UI rectangle: pressed in one frame, released (and so
  // clicked) in the next.
  void Click(const engine::UiRect* rect) {
    const auto* canvas = engine.FindComponent<engine::UiCanvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Rect box = rect->CanvasBounds();
    const engine::Vector2 at =
        canvas->CanvasToScreen({box.x + box.width / 2, box.y + box.height / 2});
    engine::Input& input = engine.GetInput();
    input.FeedMouseMove(at);
    input.FeedMouseDown(at);
    Frames(1);
    input.FeedMouseUp(at);
    Frames(1);
  }
  StartButton* Start() const { return engine.FindComponent<StartButton>(); }
  void ClickStart() {
    StartButton* start = Start();
    ASSERT_NE(start, nullptr);
    Click(start->Object()->GetComponent<engine::UiRect>());
  }
  // From the menu into the game scene, until its first loop has begun.
  void EnterGame() {
    ClickStart();
    Seconds(2.0);
    ASSERT_EQ(engine.Scenes().CurrentSceneName(), Game::kGameScene);
  }
  // Frames of the log lines starting with `prefix`.
  std::vector<std::uint64_t> LogFrames(const std::string& prefix) const {
    std::vector<std::uint64_t> frames;
    std::lock_guard lock(mutex_);
    for (const Noted& line : log) {
      if (line.Text.rfind(prefix, 0) == 0) {
        frames.push_back(line.Frame);
      }
    }
    return frames;
  }
  std::vector<std::string> LogLines(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::lock_guard lock(mutex_);
    for (const Noted& line : log) {
      if (line.Text.rfind(prefix, 0) == 0) {
        lines.push_back(line.Text);
      }
    }
    return lines;
  }

  std::vector<Noted> log;
  std::vector<Noted> music;
  std::vector<Noted> sfx;
  lv::testing::ScratchFolder scratch_;
  platform::HeadlessBackend backend;
  engine::Engine engine{backend};

 private:
  class Sink : public core::LogSink {
   public:
    explicit Sink(ShellTest& test) : test_(test) {}
    void Write(core::LogLevel, std::string_view message) override {
      std::lock_guard lock(test_.mutex_);
      // The save writer's thread logs too; its lines carry no frame.
      const bool frameThread = std::this_thread::get_id() == frameThread_;
      test_.log.push_back({frameThread ? test_.engine.FrameIndex() : 0, std::string(message)});
    }

   private:
    ShellTest& test_;
    std::thread::id frameThread_ = std::this_thread::get_id();
  };
  mutable std::mutex mutex_;
  std::shared_ptr<Sink> sink_;
};

}  // namespace lv::game::testing
