#include "flow/reload/StandaloneStory.h"

#include <algorithm>

#include "core/log/ScopedLogCapture.h"
#include "data/DataManager.h"

namespace lv::flow {
namespace {

// The loader yields once per file; a story of thousands of files ends well inside this.
constexpr int kMaxLoadFrames = 100000;
constexpr double kFrameSeconds = 1.0 / 60.0;
// A path under a file, which no folder can ever be: the reloaded player is a new game's, and
// a save of it would fail rather than replace the player's own files.
constexpr const char* kNoSavesFolder = "/dev/null/loopverdict-reload";

}  // namespace

StandaloneStory::StandaloneStory(std::string contentDir)
    : contentDir_(std::move(contentDir)), folder_(contentDir_) {
  data_ = std::make_unique<data::DataManager>(clock_, folder_, kNoSavesFolder, false);
  core::ScopedLogCapture capture;
  auto load = data_->LoadAllJsonAsync();
  for (int frame = 0; frame < kMaxLoadFrames && !load.IsDone(); ++frame) {
    clock_.Tick(kFrameSeconds);
  }
  for (const auto& entry : capture.Sink().Entries()) {
    if (entry.Level != core::LogLevel::Info) {
      problems_.push_back(entry);
    }
  }
  whole_ = load.IsDone() && data_->IsReady() &&
           std::none_of(problems_.begin(), problems_.end(), [](const core::LogEntry& entry) {
             return entry.Level == core::LogLevel::Error;
           });
}

StandaloneStory::~StandaloneStory() = default;

}  // namespace lv::flow
