#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/clock/FrameClock.h"
#include "support/MemoryFolder.h"

namespace lv::data {
class DataManager;
}

namespace lv::fuzz {

// One run of the real content and save loading, as the game does it at start: a data manager
// over an in-memory content folder and a save folder of this process (under $TMPDIR), its load
// ticked frame by frame to the end, and (when asked) both saves written back. The load must end
// on its own: one that never does is a finding (it aborts).
class LoadRun {
 public:
  // A run (kept for the whole process) whose content is the small story of the test fixtures,
  // for harnesses that need some characters.
  static LoadRun* WithFixtureStory();

  LoadRun();
  ~LoadRun();
  LoadRun(const LoadRun&) = delete;
  LoadRun& operator=(const LoadRun&) = delete;

  MemoryFolder& Content() { return content_; }
  // Puts a save file ("player_data.json", "character_status.json") into the save folder.
  void PutSave(const std::string& name, std::string_view text);
  // Empties the save folder.
  void ClearSaves();

  // Loads with the phone's requests (true) or the desktop's file reads; then, after a complete
  // load and when asked, saves.
  void Run(bool useRequests, bool save = false);

 private:
  core::FrameClock clock_;
  MemoryFolder content_;
  std::string saves_;
};

// Runs read() and tells whether it read the text without an error. An exception other than
// core::JsonError leaving a reader is a finding (the loaders' messages are made for JsonError),
// so it aborts with the exception's text. A harness runs the whole load only for a text its
// reader accepts: for any other the loader logs the same error and stops reading that file.
bool ReadsWithoutError(const char* reader, void (*read)(std::string_view), std::string_view text);

}  // namespace lv::fuzz
