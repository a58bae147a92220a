#pragma once

#include <string>
#include <string_view>
#include <vector>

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

  // Removes the temporaries that writes of path left behind when their process was killed
  // between creating and renaming them (a phone ends apps without warning): the regular files in
  // path's folder named as this class names path's temporaries. Nothing else is touched, nor a
  // temporary that a write of this process is using or whose process is still running. Never
  // throws; gives the paths removed (a missing folder removes none).
  std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

 private:
  int OpenTemporary(const std::string& path, std::string& temporary);
  void WriteAll(int fd, std::string_view text, const std::string& temporary);
  void SyncFolder(const std::string& path);

  FileOps& ops_;
};

}  // namespace lv::core
