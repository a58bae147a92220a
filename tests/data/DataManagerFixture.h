#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/files/DelayedRequestFolder.h"
#include "support/FailingFileOps.h"
#include "core/files/FileError.h"
#include "core/files/FileSystemFolder.h"
#include "core/clock/FrameClock.h"
#include "core/log/ScopedLogCapture.h"
#include "support/ScratchFolder.h"
#include "data/DataManager.h"

namespace lv::testing {

// A packaged folder on the file system whose reads or listing can be made to fail, as an
// unreadable file or folder would (tests may run as root, which ignores permissions).
class BreakableFolder : public core::FileSystemFolder {
 public:
  using core::FileSystemFolder::FileSystemFolder;

  std::set<std::string> unreadable;
  bool listingFails = false;

  std::string ReadAllText(const std::string& path) const override {
    if (unreadable.count(path) != 0) {
      throw core::FileError("Permission denied (errno 13)", "open", path);
    }
    return core::FileSystemFolder::ReadAllText(path);
  }
  std::vector<std::string> ListFiles(const std::string& folder,
                                     std::string_view pattern) const override {
    if (listingFails) {
      throw core::FileError("Permission denied (errno 13)", "list", folder);
    }
    return core::FileSystemFolder::ListFiles(folder, pattern);
  }
};

// Content and save folders of one test, a clock, a log capture and the manager under test.
class DataManagerFixture : public ::testing::Test {
 protected:
  static constexpr int kMaxTicks = 10000;

  // The small story of the data fixtures, copied so a test may change it.
  void CopyStory() {
    std::filesystem::copy(std::string(LV_TESTS_DIR) + "/fixtures/data/story", content.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  // A manager reading the content folder from the file system (the desktop).
  core::FileSystemFolder& UseFileSystem() {
    auto folder = std::make_unique<BreakableFolder>(content.Path());
    breakable = folder.get();
    packaged = std::move(folder);
    MakeManager(false);
    return *breakable;
  }

  // A manager reading the content folder by requests that finish frames later (the phone).
  core::DelayedRequestFolder& UseRequests(int framesPerRequest = 1) {
    auto folder = std::make_unique<core::DelayedRequestFolder>(content.Path(), framesPerRequest);
    core::DelayedRequestFolder& result = *folder;
    packaged = std::move(folder);
    MakeManager(true);
    return result;
  }

  void MakeManager(bool useRequests) {
    manager.reset();
    manager =
        std::make_unique<data::DataManager>(clock, *packaged, saves.Path(), useRequests, fileOps);
  }

  // Runs a task to its end, a frame at a time; gives the number of ticks it took. Each frame
  // first lets the background writes finish, as a real frame would after enough time.
  int RunToEnd(const core::Task<>& task) {
    int ticks = 0;
    while (!task.IsDone() && ticks < kMaxTicks) {
      if (manager) {
        manager->WaitForPendingSaves();
      }
      clock.Tick(1.0 / 60.0);
      ++ticks;
    }
    EXPECT_TRUE(task.IsDone()) << "still running after " << ticks << " ticks";
    return ticks;
  }

  int Load() { return RunToEnd(manager->LoadAllJsonAsync()); }

  std::string ContentPath(const std::string& name) const { return content.Path() + name; }

  std::vector<std::string> Messages(core::LogLevel level) const {
    return log.Sink().Messages(level);
  }
  bool Logged(core::LogLevel level, const std::string& message) const {
    return log.Sink().Contains(level, message);
  }
  std::size_t CountStartingWith(core::LogLevel level, const std::string& prefix) const {
    return log.Sink().CountStartingWith(level, prefix);
  }

  ScratchFolder content;
  ScratchFolder saves;
  core::FrameClock clock;
  core::ScopedLogCapture log;
  FailingFileOps fileOps;
  std::unique_ptr<core::PackagedFolder> packaged;
  BreakableFolder* breakable = nullptr;
  std::unique_ptr<data::DataManager> manager;
};

}  // namespace lv::testing
