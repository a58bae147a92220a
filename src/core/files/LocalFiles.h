#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/FileOps.h"

namespace lv::core {

// The file operations of the device's own file system, for the desktop's packaged folder and
// the per-user writable folder. Queries answer false on any doubt; the operations that must
// succeed throw FileError naming the operation and the path.
class LocalFiles {
 public:
  // Larger files are refused instead of being read into memory: no content or save file comes
  // near this size, so such a file is broken.
  static constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

  // A regular file (or a link to one) / a folder at path.
  static bool FileExists(const std::string& path);
  static bool DirectoryExists(const std::string& path);

  // The whole file as bytes. Throws FileError (missing, a folder, unreadable, too large).
  static std::string ReadAllText(const std::string& path, FileOps& ops = FileOps::System());

  // The paths of the regular files directly in folder whose names match pattern ("*.json"),
  // sorted by name so that every run lists them alike. Throws FileError.
  static std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern);

  // Deletes a file; a missing file is not an error. Throws FileError.
  static void DeleteFile(const std::string& path, FileOps& ops = FileOps::System());
  // Creates the folder and its parents when missing. Throws FileError (e.g. a file is in the way).
  static void CreateDirectories(const std::string& path);
  // The file's last change time. Throws FileError.
  static std::chrono::system_clock::time_point LastWriteTime(const std::string& path);
};

}  // namespace lv::core
