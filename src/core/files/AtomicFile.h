#pragma once

#include <string>
#include <string_view>

#include "core/files/FileOps.h"

namespace lv::core {

// Replaces a file's whole content so that, whatever happens (a full disk, a crash, a power
// cut), the file holds either its old content or the new one, never a torn or empty mix.
//
// The text goes to a temporary file of its own unique name in the same folder; it is written,
// flushed and fsynced, renamed over the target, and then the folder is fsynced so the rename
// itself is durable. The result of every call is checked; on a failure the temporary is removed
// and FileError names the failed operation and path. The target's folder must exist.
class AtomicFile {
 public:
  explicit AtomicFile(FileOps& ops = FileOps::System()) : ops_(ops) {}

  // Throws FileError; the target is unchanged unless the call returns.
  void Write(const std::string& path, std::string_view text);

 private:
  int OpenTemporary(const std::string& path, std::string& temporary);
  void WriteAll(int fd, std::string_view text, const std::string& temporary);
  void SyncFolder(const std::string& path);

  FileOps& ops_;
};

}  // namespace lv::core
