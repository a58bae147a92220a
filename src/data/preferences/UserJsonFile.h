#pragma once

#include <optional>
#include <string>

#include "core/files/AtomicFile.h"
#include "core/json/Json.h"

namespace lv::data {

// A small JSON file of the player's own beside the saves (what was read, the settings): read
// whole, written whole through the atomic replace. Neither operation throws: a missing or broken
// file reads as nothing, a failed write is logged and leaves the old file.
class UserJsonFile {
 public:
  // what names the file in the log ("已读台词", "设置"). A file that is only missing (as before
  // the first write) is warned of when warnIfMissing.
  UserJsonFile(std::string path, std::string what, bool warnIfMissing,
               core::FileOps& ops = core::FileOps::System());

  const std::string& Path() const { return path_; }

  // The file's value; nullopt when it is missing, unreadable or not JSON (one warning).
  std::optional<core::Json> Read() const;
  // Replaces the file with value, creating its folder when missing. False (and an error in the
  // log) when the write failed; the file then holds what it held before.
  bool Write(const core::Json& value);

 private:
  std::string path_;
  std::string what_;
  bool warnIfMissing_;
  core::FileOps& ops_;
  core::AtomicFile atomicFile_;
};

}  // namespace lv::data
