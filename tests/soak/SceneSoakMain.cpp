// lv_scene_soak LOOPS EVERY [SEED]: plays LOOPS loops of the shipped story in the game as it
// runs (boot scene, menu, the game scene with its presentation and widgets, the real loading
// and saves) on the headless backend, played through the game's input script: a driver looks
// at the scene and appends one gesture at a time (taps, drags of the token, keys), drawn from a
// seeded random source among those that fit. Every EVERY loops, at the loop result, it prints
// the resident memory and the counts of what the game keeps alive: scene objects, tweens
// playing, routines and timers waiting on the frame clock, and callback subscribers.
//
// Exits 1 when an error line was logged, when the game stops or a loop does not end, or when
// after the first report the memory moved more than 1 MiB from it or any count changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneDriver.h"
#include "SoakReport.h"
#include "core/clock/SubscriptionCount.h"
#include "core/files/FileSystemFolder.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "game/Game.h"
#include "game/boot/GameFlowHost.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/InputScript.h"

namespace {

// Frames without reaching a loop result: a story or a scene that leaves the player stuck.
constexpr std::uint64_t kMaxFramesPerLoop = 60 * 60 * 30;

lv::platform::InputScript Script(const std::string& text) {
  std::string error;
  std::optional<lv::platform::InputScript> script = lv::platform::InputScript::Parse(text, &error);
  if (!script) {
    std::fprintf(stderr, "lv_scene_soak: a gesture the script refuses: %s (%s)\n", text.c_str(),
                 error.c_str());
    std::exit(1);
  }
  return *script;
}

// Plays the script's commands; false when the game stopped.
bool PlayAppended(lv::engine::Engine& engine, lv::platform::ScriptedInput& script) {
  while (!script.Idle()) {
    if (!engine.Step()) {
      return false;
    }
  }
  return true;
}

// Waits until the saves asked for so far have been written.
void FinishSaves(lv::engine::Engine& engine) {
  if (auto* host = engine.FindComponent<lv::game::GameFlowHost>(true)) {
    if (lv::data::DataManager* data = host->Data()) {
      data->WaitForPendingSaves();
    }
  }
}

lv::soak::SoakReport::Sample Measure(long loop, long gestures, long starts,
                                     lv::engine::Engine& engine) {
  lv::soak::SoakReport::Sample sample;
  sample.Loop = loop;
  char done[96];
  std::snprintf(done, sizeof done, "gestures %8ld  menu starts %5ld", gestures, starts);
  sample.Done = done;
  sample.Counts = {{"objects", engine.Objects().size()},
                   {"tweens", engine.Tweens().ActiveCount()},
                   {"waiting", engine.Clock().PendingCount()},
                   {"subscriptions", lv::core::SubscriptionCount::Live()}};
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = lv::soak::SoakReport::Parse(argc, argv, "lv_scene_soak", true);
  if (!arguments) {
    return 2;
  }
  const long loops = arguments->Loops;
  const long every = arguments->Every;
  const std::uint32_t seed = arguments->Seed;
  int status = 0;
  {
    lv::soak::SoakReport report;
    lv::platform::HeadlessBackend backend;
    backend.SetAssetsFolder(LV_ASSETS_DIR);
    // The script starts with a frame of nothing; the driver appends every gesture after it.
    backend.SetScript(Script("frames 1"), lv::platform::ScriptedInput::Pointer::Touch);
    lv::platform::ScriptedInput& script = *backend.Script();
    {
      lv::engine::Engine engine(backend);
      lv::game::GameSetup setup;
      setup.Content =
          std::make_shared<lv::core::FileSystemFolder>(std::string(LV_ASSETS_DIR) + "/story");
      setup.Saves = arguments->Saves;
      setup.Seed = seed;
      lv::game::Game::Start(engine, std::move(setup));
      lv::soak::SceneDriver driver(engine, seed);
      const lv::platform::InputScript oneFrame = Script("frames 1");
      const lv::platform::InputScript readResult = Script("wait 3");
      long loop = 0;
      long gestures = 0;
      long starts = 0;
      bool resultCounted = false;
      std::uint64_t loopStart = 0;
      while (loop < loops && status == 0) {
        if (!PlayAppended(engine, script)) {
          std::fprintf(stderr, "lv_scene_soak: the game stopped in loop %ld\n", loop + 1);
          status = 1;
          break;
        }
        const lv::soak::SceneDriver::Where where = driver.Look();
        if (where == lv::soak::SceneDriver::Where::LoopResult && !resultCounted) {
          resultCounted = true;
          loopStart = engine.FrameIndex();
          // The headless audio output records every sound asked for, for tests to read; the
          // soak reads none of it, and a real output keeps nothing.
          backend.RecordingAudio().ClearEvents();
          if (++loop % every == 0) {
            // Measured at rest: the player reads the result for a while, the notes and the
            // controls' short routines have ended, the loop's save has landed.
            script.Append(readResult);
            const bool played = PlayAppended(engine, script);
            FinishSaves(engine);
            // The save's completion comes on the frame clock.
            script.Append(oneFrame);
            if (!played || !PlayAppended(engine, script)) {
              std::fprintf(stderr, "lv_scene_soak: the game stopped in loop %ld\n", loop);
              status = 1;
              break;
            }
            report.Add(Measure(loop, gestures, starts, engine));
          }
          if (loop == loops) {
            break;
          }
        }
        if (where == lv::soak::SceneDriver::Where::Moving) {
          script.Append(oneFrame);
        } else {
          resultCounted = resultCounted && where == lv::soak::SceneDriver::Where::LoopResult;
          script.Append(Script(driver.NextGesture(where)));
          ++gestures;
          starts += where == lv::soak::SceneDriver::Where::Menu ? 1 : 0;
        }
        if (engine.FrameIndex() - loopStart > kMaxFramesPerLoop) {
          std::fprintf(stderr, "lv_scene_soak: loop %ld does not end\n", loop + 1);
          status = 1;
        }
      }
      FinishSaves(engine);
    }
    status = std::max(status, report.Verdict());
  }
  std::filesystem::remove_all(arguments->Saves);
  return status;
}
