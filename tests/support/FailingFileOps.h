#pragma once

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "core/files/FileOps.h"

namespace lv::testing {

// The real system calls, except that the chosen one fails with the chosen errno (a full disk,
// a refused rename, an unreadable file). Writes go in short pieces, and can be made to write
// nothing.
class FailingFileOps : public core::FileOps {
 public:
  enum class Call {
    None,
    Read,
    OpenFile,
    OpenFolder,
    Write,
    WriteNothing,
    Fsync,
    FsyncFolder,
    Close,
    Rename,
    Unlink
  };

  explicit FailingFileOps(Call failing = Call::None, int error = ENOSPC)
      : failing_(failing), error_(error) {}

  void FailOn(Call call, int error = ENOSPC) {
    failing_ = call;
    error_ = error;
  }

  int Open(const char* path, int flags, mode_t mode) override {
    const bool folder = (flags & O_DIRECTORY) != 0;
    if ((folder && failing_ == Call::OpenFolder) || (!folder && failing_ == Call::OpenFile)) {
      return Fail();
    }
    const int fd = core::FileOps::Open(path, flags, mode);
    if (folder) {
      folderFd_ = fd;
    }
    return fd;
  }
  ssize_t Read(int fd, void* data, std::size_t size) override {
    if (failing_ == Call::Read) {
      return Fail();
    }
    return core::FileOps::Read(fd, data, size);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (failing_ == Call::Write) {
      return Fail();
    }
    if (failing_ == Call::WriteNothing) {
      return 0;
    }
    // Writes in small pieces, so the writer's loop over short writes is exercised.
    return core::FileOps::Write(fd, data, size > 7 ? 7 : size);
  }
  int Fsync(int fd) override {
    if ((failing_ == Call::Fsync && fd != folderFd_) ||
        (failing_ == Call::FsyncFolder && fd == folderFd_)) {
      return Fail();
    }
    return core::FileOps::Fsync(fd);
  }
  int Close(int fd) override {
    // The folder's descriptor number is free again once closed; a file may get it next.
    const bool folder = fd == folderFd_;
    if (folder) {
      folderFd_ = -1;
    }
    const int result = core::FileOps::Close(fd);
    if (failing_ == Call::Close && !folder) {
      return Fail();
    }
    return result;
  }
  int Rename(const char* from, const char* to) override {
    if (failing_ == Call::Rename) {
      return Fail();
    }
    return core::FileOps::Rename(from, to);
  }
  int Unlink(const char* path) override {
    if (failing_ == Call::Unlink) {
      return Fail();
    }
    return core::FileOps::Unlink(path);
  }

 private:
  int Fail() const {
    errno = error_;
    return -1;
  }

  std::atomic<Call> failing_;
  std::atomic<int> error_;
  // Set by the thread that syncs a folder, read by every thread that closes a file.
  std::atomic<int> folderFd_{-1};
};

}  // namespace lv::testing
