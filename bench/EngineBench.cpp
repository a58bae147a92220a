#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/FrameTimes.h"

namespace {

using namespace lv;

// One frame of a scene with many objects each moved by a tween.
void BM_FrameWithTweens(benchmark::State& state) {
  platform::HeadlessBackend backend;
  engine::Engine engine(backend);
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* o = engine.CreateObject("piece" + std::to_string(i));
    engine.Tweens().MoveX(o, 5.0f, 2.0f)->SetLoops(-1, engine::LoopMode::BackAndForth);
  }
  for (auto _ : state) {
    engine.Step();
  }
}
BENCHMARK(BM_FrameWithTweens)->Arg(50)->Arg(500);

// The slowest frames of a scene whose coloured text labels all move at once: each frame, from
// input to the draw list (the headless backend presents nothing), timed on its own.
void BM_FrameUpdateMovingLabels(benchmark::State& state) {
  platform::HeadlessBackend backend;
  engine::Engine engine(backend);
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* o = engine.CreateObject("line" + std::to_string(i));
    o->AddComponent<engine::TextLabel>()->SetText(
        "他说自己整晚都在<color=red>图书馆</color>里，可是没有人见过他。");
    engine.Tweens().MoveX(o, 5.0f, 2.0f)->SetLoops(-1, engine::LoopMode::BackAndForth);
  }
  bench::FrameTimes times;
  for (auto _ : state) {
    times.Measure([&engine] { engine.Step(); });
  }
  times.Report(state);
}
BENCHMARK(BM_FrameUpdateMovingLabels)->Arg(20)->Arg(200);

}  // namespace
