#pragma once

#include <set>
#include <string>
#include <utility>

#include "data/preferences/UserJsonFile.h"

namespace lv::data {

// Every plain dialogue line the player has seen, across runs, by event id and node id: what the
// skip control may pass over. Kept in "read_lines.json" in the per-user folder, apart from the
// player save, so that nothing here can touch the story's progress.
//
// File form: {"version": 1, "lines": {"<event id>": ["<node id>", …], …}}, events and nodes
// sorted, so that the file only changes when a new line is read.
class ReadLines {
 public:
  static constexpr const char* kFileName = "read_lines.json";

  // userFolder: the per-user writable folder the saves live in.
  explicit ReadLines(const std::string& userFolder, core::FileOps& ops = core::FileOps::System());

  // Replaces the set with the file's; a missing file gives an empty set, a broken one too with
  // one warning.
  // Entries of the wrong type are left out.
  void Load();
  // Writes the set when it changed since the last Load or Save. False when a write failed.
  bool Save();

  bool Contains(const std::string& eventId, const std::string& nodeId) const;
  // Marks a line read; true when it was not read before.
  bool Add(const std::string& eventId, const std::string& nodeId);
  std::size_t Size() const { return lines_.size(); }

 private:
  void ReadFrom(const core::Json& root);
  core::Json ToJson() const;

  UserJsonFile file_;
  std::set<std::pair<std::string, std::string>> lines_;
  bool changed_ = false;
};

}  // namespace lv::data
