#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace lv::core {

// The system calls that reading a file and writing it safely make, behind one interface so that
// tests can make any single one of them fail (a full disk, a rename refused) without needing a real
// broken disk. Every call reports like the POSIX call it stands for: -1 (or a short count) with
// errno set.
class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* data, std::size_t size);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);

  // The real system calls.
  static FileOps& System();
  // The system's text for an errno value (thread-safe).
  static std::string ErrorText(int error);
};

}  // namespace lv::core
