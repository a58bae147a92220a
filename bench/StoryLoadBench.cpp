#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/FrameClock.h"
#include "core/files/FileSystemFolder.h"
#include "data/DataManager.h"
#include "support/FrameTimes.h"

namespace {

using namespace lv;

// The shipped story (scale 1) and the larger ones the build makes from it with
// bench/make-large-story.py (scale 10 and 100), for the loader's growth with the story's size.
std::string StoryFolder(std::int64_t scale) {
  if (scale == 1) {
    return LV_ASSETS_DIR "/story";
  }
  return LV_BENCH_STORIES_DIR "/story-x" + std::to_string(scale);
}

// Every file the load reads: the two event files, the characters' list and every character.
std::vector<std::string> StoryFiles(const std::string& folder) {
  std::vector<std::string> files = {folder + "/loop_events.json", folder + "/end_events.json",
                                    folder + "/character_list.json"};
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Characters")) {
    if (entry.path().extension() == ".json") {
      files.push_back(entry.path().string());
    }
  }
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t TotalBytes(const std::vector<std::string>& texts) {
  std::int64_t bytes = 0;
  for (const std::string& text : texts) {
    bytes += static_cast<std::int64_t>(text.size());
  }
  return bytes;
}

// A per-user folder with no saves in it, so each load starts a new game.
class EmptySaveFolder {
 public:
  EmptySaveFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("lv-bench-saves-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~EmptySaveFolder() { std::filesystem::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The game's whole content load, as the game flow starts it: every file read from the packaged
// folder and turned into the content tables, the frame clock ticked until the load is done.
void BM_StoryLoad(benchmark::State& state) {
  const std::string folder = StoryFolder(state.range(0));
  std::vector<std::string> texts;
  for (const std::string& file : StoryFiles(folder)) {
    texts.push_back(ReadFile(file));
  }
  const EmptySaveFolder saves;
  const core::FileSystemFolder packaged(folder);
  for (auto _ : state) {
    core::FrameClock clock;
    data::DataManager manager(clock, packaged, saves.Path(), false);
    core::Task<> load = manager.LoadAllJsonAsync();
    while (!load.IsDone()) {
      clock.Tick(1.0 / 60.0);
    }
    if (!manager.IsReady()) {
      state.SkipWithError("the story did not load");
      break;
    }
    benchmark::DoNotOptimize(manager.AllCharacters.size());
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}
BENCHMARK(BM_StoryLoad)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// nlohmann/json alone parsing the same bytes, already in memory: the floor of any loader of
// these files.
void BM_StoryJsonParseOnly(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const std::string& file : StoryFiles(StoryFolder(state.range(0)))) {
    texts.push_back(ReadFile(file));
  }
  for (auto _ : state) {
    for (const std::string& text : texts) {
      nlohmann::json parsed = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(parsed);
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}
BENCHMARK(BM_StoryJsonParseOnly)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// An asynchronous save of the player, as the game starts one after each find: the part on the
// frame thread (the save's text, handing it to the background writer, then the frames that wait
// for the write and finish it), timed by the frame thread's own CPU clock, so the writer's work
// on its thread does not count.
void BM_AsyncSaveFrameThread(benchmark::State& state) {
  const EmptySaveFolder saves;
  const core::FileSystemFolder packaged(StoryFolder(1));
  core::FrameClock clock;
  data::DataManager manager(clock, packaged, saves.Path(), false);
  core::Task<> load = manager.LoadAllJsonAsync();
  while (!load.IsDone()) {
    clock.Tick(1.0 / 60.0);
  }
  bench::FrameTimes frameThread;
  for (auto _ : state) {
    std::optional<core::Task<>> save;
    bench::FrameTimes part;
    part.Measure([&] { save.emplace(manager.SavePlayerDataAsync()); });
    while (!save->IsDone()) {
      state.PauseTiming();
      manager.WaitForPendingSaves();  // the frames between are the writer's, not the frame's
      state.ResumeTiming();
      part.Measure([&] { clock.Tick(1.0 / 60.0); });
    }
    frameThread.Add(part.Total());
  }
  frameThread.Report(state);
}
BENCHMARK(BM_AsyncSaveFrameThread)->Unit(benchmark::kMicrosecond);

}  // namespace
