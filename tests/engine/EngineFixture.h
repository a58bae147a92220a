#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace lv::engine::testing {

// An engine on the headless backend at 60 frames per second, for tests of timing and moments.
class EngineFixture : public ::testing::Test {
 protected:
  // What JournalComponents write; declared before the engine so it outlives their last moments.
  std::vector<std::string> journal;
  platform::HeadlessBackend backend{1.0 / 60.0};
  Engine engine{backend};

  // Frames that `seconds` take at 60 per second.
  static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }
  void RunSeconds(double seconds) { engine.RunFrames(Frames(seconds)); }
};

// Writes each moment it gets into a shared journal as "name:Moment".
class JournalComponent : public Component {
 public:
  JournalComponent(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}

 protected:
  void OnCreate() override { Write("Create"); }
  void OnActivate() override { Write("Activate"); }
  void OnStart() override { Write("Start"); }
  void OnFrame() override { Write("Frame"); }
  void OnLateFrame() override { Write("LateFrame"); }
  void OnDeactivate() override { Write("Deactivate"); }
  void OnDestroy() override { Write("Destroy"); }
  void OnTap() override { Write("Tap"); }

 private:
  void Write(const std::string& moment) { journal_.push_back(name_ + ":" + moment); }
  std::string name_;
  std::vector<std::string>& journal_;
};

}  // namespace lv::engine::testing
