#include "core/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>

#include "core/files/FileError.h"

namespace lv::core {

namespace {

constexpr int kMaxNameAttempts = 100;

// A name no other writer (thread or process) uses at the same time: process id, a counter of
// this process and a random part; O_EXCL settles any remaining collision.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  const std::filesystem::path target(path);
  std::filesystem::path name = target.parent_path();
  name /= "." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
          std::to_string(counter.fetch_add(1)) + "." + std::to_string(random() % 1000000u);
  return name.string();
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

int AtomicFile::OpenTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    temporary = TemporaryName(path);
    const int fd = ops_.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST) {
      throw FileError(FileOps::ErrorText(errno), "open", temporary);
    }
  }
  throw FileError(FileOps::ErrorText(EEXIST), "open", temporary);
}

void AtomicFile::WriteAll(int fd, std::string_view text, const std::string& temporary) {
  while (!text.empty()) {
    const ssize_t written = ops_.Write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that makes no progress without an error would loop forever: call it a full disk.
      throw FileError(FileOps::ErrorText(written < 0 ? errno : ENOSPC), "write", temporary);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void AtomicFile::SyncFolder(const std::string& path) {
  const std::string folder = FolderOf(path);
  const int fd = ops_.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    throw FileError(FileOps::ErrorText(errno), "open folder", folder);
  }
  // Some file systems cannot sync a folder; they say so with EINVAL and need not.
  const bool synced = ops_.Fsync(fd) == 0 || errno == EINVAL;
  const int syncError = errno;
  const bool closed = ops_.Close(fd) == 0;
  if (!synced) {
    throw FileError(FileOps::ErrorText(syncError), "fsync folder", folder);
  }
  if (!closed) {
    throw FileError(FileOps::ErrorText(errno), "close folder", folder);
  }
}

void AtomicFile::Write(const std::string& path, std::string_view text) {
  std::string temporary;
  int fd = OpenTemporary(path, temporary);
  try {
    WriteAll(fd, text, temporary);
    if (ops_.Fsync(fd) != 0) {
      throw FileError(FileOps::ErrorText(errno), "fsync", temporary);
    }
    const int closeResult = ops_.Close(fd);
    fd = -1;
    if (closeResult != 0) {
      throw FileError(FileOps::ErrorText(errno), "close", temporary);
    }
    if (ops_.Rename(temporary.c_str(), path.c_str()) != 0) {
      throw FileError(FileOps::ErrorText(errno), "rename to " + path, temporary);
    }
  } catch (...) {
    if (fd >= 0) {
      ops_.Close(fd);
    }
    ops_.Unlink(temporary.c_str());
    throw;
  }
  SyncFolder(path);
}

}  // namespace lv::core
