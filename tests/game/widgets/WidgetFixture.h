#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ScopedLogCapture.h"
#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "game/AudioManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace lv::game::testing {

// An engine on the headless backend at 60 frames per second with an audio manager that knows
// the widgets' effects, and a clock of the test's own: At(t) runs the frames up to t seconds
// after the last Mark(), so "at 0.7 s" is the very frame at which 0.7 s have passed.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::shared_ptr<Sound>> sounds;
    for (const char* name : {"MoveQuestion", "MoveJudge", "Hit"}) {
      auto sound = std::make_shared<Sound>();
      sound->name = name;
      sound->clip = platform::RecordingAudioDevice::MakeClip(name, 0.3);
      sounds.push_back(sound);
    }
    engine.CreateObject("AudioManager")->AddComponent<AudioManager>(sounds);
    Mark();
  }

  static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }
  // Starts the test's clock at the current frame.
  void Mark() { mark_ = engine.FrameIndex(); }
  double Now() const { return static_cast<double>(engine.FrameIndex() - mark_) / 60.0; }
  // Runs frames until `seconds` have passed since Mark().
  void At(double seconds) {
    const std::uint64_t target = mark_ + static_cast<std::uint64_t>(Frames(seconds));
    ASSERT_GE(target, engine.FrameIndex()) << "the clock does not run backwards";
    engine.RunFrames(static_cast<int>(target - engine.FrameIndex()));
  }

  // How often the effect of that name was played since the start of the test.
  int Played(const std::string& name) {
    int n = 0;
    for (const auto& e : backend.RecordingAudio().EventsOf(platform::AudioEvent::Kind::OneShot)) {
      n += e.Clip == name ? 1 : 0;
    }
    return n;
  }

  static engine::SpritePtr MakeSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return sprite;
  }
  // The angle in degrees between a rotation and the one of these Euler angles.
  static float AngleTo(const engine::Quaternion& rotation, engine::Vector3 degrees) {
    return engine::Quaternion::Angle(rotation, engine::Quaternion::Euler(degrees));
  }

  core::ScopedLogCapture log;
  platform::HeadlessBackend backend{1.0 / 60.0};
  engine::Engine engine{backend};

 private:
  std::uint64_t mark_ = 0;
};

}  // namespace lv::game::testing
