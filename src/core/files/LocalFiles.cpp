/*
 * Reads, lists, deletes and inspects files, turning system failures into FileError through the two
 * Fail helpers. One takes an errno value from the POSIX calls, the other an error_code from
 * std::filesystem. Reading, opening and deleting go through FileOps and can be replaced by the
 * caller; the other operations call the system directly.
 */
#include "core/files/LocalFiles.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/files/FileError.h"
#include "core/files/FileOps.h"

namespace lv::core {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& operation, const std::string& path, int error) {
  throw FileError(FileOps::ErrorText(error), operation, path);
}

[[noreturn]] void Fail(const std::string& operation, const std::string& path,
                       const std::error_code& error) {
  throw FileError(error.message() + " (errno " + std::to_string(error.value()) + ")", operation,
                  path);
}

// Closes the descriptor when the read ends, however it ends.
class Descriptor {
 public:
  Descriptor(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
  ~Descriptor() {
    // A failed open leaves -1 here, and there is nothing to close.
    if (fd_ >= 0) {
      ops_.Close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  FileOps& ops_;
  int fd_;
};

}  // namespace

bool LocalFiles::FileExists(const std::string& path) {
  std::error_code error;
  // The error_code overload keeps a missing or unreachable path from throwing; it simply counts as
  // false.
  return !path.empty() && fs::is_regular_file(path, error);
}

bool LocalFiles::DirectoryExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

std::string LocalFiles::ReadAllText(const std::string& path, FileOps& ops) {
  Descriptor fd(ops, ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.Get() < 0) {
    Fail("open", path, errno);
  }
  struct stat info {};
  // Asking the descriptor rather than the path describes the very file that was opened, even if
  // the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    Fail("stat", path, errno);
  }
  // Opening a folder read-only succeeds, so it has to be refused here.
  if (S_ISDIR(info.st_mode)) {
    Fail("read", path, EISDIR);
  }
  const auto tooLarge = [&path] {
    return FileError("file larger than " + std::to_string(kMaxFileSize) + " bytes", "read", path);
  };
  // Refuses a large file before any of it is read; exactly kMaxFileSize bytes still passes. The
  // sign check keeps the cast from turning a negative size into a huge one.
  if (info.st_size > 0 && static_cast<std::size_t>(info.st_size) > kMaxFileSize) {
    throw tooLarge();
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ops.Read(fd.Get(), buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      Fail("read", path, errno);
    }
    // Only a count of 0 marks the end; a short count just means another round.
    if (count == 0) {
      return text;
    }
    if (text.size() + static_cast<std::size_t>(count) > kMaxFileSize) {
      throw tooLarge();  // it grew while being read
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

std::vector<std::string> LocalFiles::ListFiles(const std::string& folder,
                                               std::string_view pattern) {
  const std::string patternText(pattern);
  std::vector<std::string> files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    Fail("list", folder, error);
  }
  // A failing increment turns the iterator into the end iterator, so the loop stops and the check
  // after it reports the error instead of returning a partial list.
  for (; it != fs::directory_iterator(); it.increment(error)) {
    // A separate code, so an entry whose type cannot be read is skipped without failing the
    // listing.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) {
      continue;
    }
    const std::string name = it->path().filename().string();
    // With no flags, a leading dot is not special: "*.json" also matches ".a.json".
    if (::fnmatch(patternText.c_str(), name.c_str(), 0) == 0) {
      files.push_back(it->path().string());
    }
  }
  if (error) {
    Fail("list", folder, error);
  }
  // Plain character order puts "a10.json" before "a2.json".
  std::sort(files.begin(), files.end());
  return files;
}

void LocalFiles::DeleteFile(const std::string& path, FileOps& ops) {
  if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT) {
    Fail("delete", path, errno);
  }
}

void LocalFiles::CreateDirectories(const std::string& path) {
  std::error_code error;
  // An existing folder is not an error here.
  fs::create_directories(path, error);
  if (error) {
    Fail("create folder", path, error);
  }
  if (!fs::is_directory(path, error)) {
    Fail("create folder", path, ENOTDIR);
  }
}

std::chrono::system_clock::time_point LocalFiles::LastWriteTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    Fail("stat", path, errno);
  }
  const auto since =
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  // The cast drops any precision finer than the system clock's own tick.
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

}  // namespace lv::core
