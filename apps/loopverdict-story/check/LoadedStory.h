#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/files/FileSystemFolder.h"
#include "core/log/MemoryLogSink.h"
#include "flow/reload/StandaloneStory.h"

namespace lv::data {
class Character;
class DataManager;
}  // namespace lv::data

namespace lv::story {

// One file of the Characters folder as the checker sees it: its name relative to the content
// folder and the character it holds when it can be read on its own (nullptr otherwise).
struct CharacterFile {
  std::string file;
  std::shared_ptr<data::Character> character;
};

// A story read exactly as the game reads it: the data layer's own loader runs over the content
// folder without any saves, so that the player is a new game's player, and every warning and
// error it logs is kept. The character files are also read one by one with the same
// reader, to know which file each character came from and which ids repeat.
class LoadedStory {
 public:
  explicit LoadedStory(std::string contentDir);
  ~LoadedStory();
  LoadedStory(const LoadedStory&) = delete;
  LoadedStory& operator=(const LoadedStory&) = delete;

  static constexpr const char* kLoopEventsFile = "loop_events.json";
  static constexpr const char* kEndEventsFile = "end_events.json";
  static constexpr const char* kCharactersFolder = "Characters";

  const std::string& ContentDir() const { return contentDir_; }
  data::DataManager& Data() { return story_.Data(); }
  const data::DataManager& Data() const { return story_.Data(); }
  // Warnings and errors of the load, in order.
  const std::vector<core::LogEntry>& LoadLog() const { return story_.Problems(); }
  // The files of the Characters folder in the loader's listing order.
  const std::vector<CharacterFile>& CharacterFiles() const { return characterFiles_; }
  // The file the game took the character of that id from: the last one listed holding it.
  std::string FileOf(const std::string& characterId) const;

 private:
  void ReadCharacterFiles();

  std::string contentDir_;
  core::FileSystemFolder folder_;
  flow::StandaloneStory story_;
  std::vector<CharacterFile> characterFiles_;
};

}  // namespace lv::story
