#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/clock/FrameClock.h"
#include "core/files/FileSystemFolder.h"
#include "core/log/MemoryLogSink.h"

namespace lv::data {
class DataManager;
}

namespace lv::flow {

// A story read from its content folder apart from any running game (the live reload's new
// reading, the checker's): a data manager of its own runs the game's loader over the folder to
// the end, with a saves folder that cannot exist, so that the player is a new game's, no save is
// read and none can be written from it. Keeps the load's warnings and errors.
class StandaloneStory {
 public:
  explicit StandaloneStory(std::string contentDir);
  ~StandaloneStory();
  StandaloneStory(const StandaloneStory&) = delete;
  StandaloneStory& operator=(const StandaloneStory&) = delete;

  data::DataManager& Data() { return *data_; }
  const data::DataManager& Data() const { return *data_; }
  // The warnings and errors the loader logged, in order.
  const std::vector<core::LogEntry>& Problems() const { return problems_; }
  // True when every file was read: the load finished and logged no error. A story that is not
  // whole is never put in the game's place.
  bool Whole() const { return whole_; }

 private:
  std::string contentDir_;
  core::FrameClock clock_;
  core::FileSystemFolder folder_;
  std::unique_ptr<data::DataManager> data_;
  std::vector<core::LogEntry> problems_;
  bool whole_ = false;
};

}  // namespace lv::flow
