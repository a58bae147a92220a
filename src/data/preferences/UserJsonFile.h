#pragma once

#include <optional>
#include <string>

#include "core/files/AtomicFile.h"
#include "core/json/Json.h"

namespace lv::data {

// A small JSON file of the player's own beside the saves (what was read, the settings): read
// whole, written whole through the atomic replace. Neither operation throws: a missing or broken
// file reads as nothing with one warning, a failed write is logged and leaves the old file.
class UserJsonFile {
 public:
  // what names the file in the log ("已读台词", "设置").
  UserJsonFile(std::string path, std::string what, core::FileOps& ops = core::FileOps::System());

  const std::string& Path() const { return path_; }

  // The file's value; nullopt (and one warning) when it is missing, unreadable or not JSON.
  std::optional<core::Json> Read() const;
  // Replaces the file with value, creating its folder when missing. False (and an error in the
  // log) when the write failed; the file then holds what it held before.
  bool Write(const core::Json& value);

 private:
  std::string path_;
  std::string what_;
  core::FileOps& ops_;
  core::AtomicFile atomicFile_;
};

}  // namespace lv::data
