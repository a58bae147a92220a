#include "core/files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>

#include "core/files/FileError.h"

namespace lv::core {

namespace {

constexpr int kMaxNameAttempts = 100;

// The start of the names of path's temporaries: "." + the file name + ".tmp.".
std::string TemporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp.";
}

// A name no other writer (thread or process) uses at the same time: the prefix, then process id,
// a counter of this process and a random part, joined by dots; O_EXCL settles any remaining
// collision.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  const std::filesystem::path target(path);
  std::filesystem::path name = target.parent_path();
  name /= TemporaryPrefix(target) + std::to_string(::getpid()) + "." +
          std::to_string(counter.fetch_add(1)) + "." + std::to_string(random() % 1000000u);
  return name.string();
}

// The process id of a name made by TemporaryName for a target with this prefix, or none when the
// name is not one of them.
std::optional<pid_t> OwnerOfTemporary(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) {
    return std::nullopt;
  }
  std::string_view rest = name.substr(prefix.size());
  long owner = 0;
  for (int field = 0; field < 3; ++field) {
    const std::size_t end = field < 2 ? rest.find('.') : rest.size();
    const std::string_view digits = rest.substr(0, end);
    if (end == std::string_view::npos || digits.empty() ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    if (field == 0) {
      const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), owner);
      if (parsed.ec != std::errc() || owner <= 0) {
        return std::nullopt;
      }
    }
    rest.remove_prefix(field < 2 ? end + 1 : end);
  }
  return static_cast<pid_t>(owner);
}

// True when a process of that id runs now (one of another user answers EPERM, and runs too).
bool ProcessRuns(pid_t process) {
  return ::kill(process, 0) == 0 || errno == EPERM;
}

// The temporaries that writes of this process are using. A name is added before its file is
// created and taken out once the file has been renamed or removed, so a temporary on disk whose
// name is not here, of this process, is stale. Never destroyed: a background writer may still
// write while the program's statics go.
class LiveTemporaries {
 public:
  static LiveTemporaries& Instance() {
    static auto* live = new LiveTemporaries;
    return *live;
  }

  void Add(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    paths_.insert(path);
  }
  void Remove(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    paths_.erase(path);
  }
  // Runs remove(path) unless the path is in use, holding the lock so that it cannot be taken
  // meanwhile; true when it ran.
  template <typename Remover>
  bool RemoveUnlessLive(const std::string& path, Remover remove) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (paths_.count(path) != 0) {
      return false;
    }
    return remove(path);
  }

 private:
  std::mutex mutex_;
  std::set<std::string> paths_;
};

// Takes a temporary out of the live ones when the write is over, however it ends.
class LiveTemporary {
 public:
  explicit LiveTemporary(const std::string& path) : path_(path) {}
  ~LiveTemporary() { LiveTemporaries::Instance().Remove(path_); }
  LiveTemporary(const LiveTemporary&) = delete;
  LiveTemporary& operator=(const LiveTemporary&) = delete;

 private:
  const std::string& path_;
};

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

int AtomicFile::OpenTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    temporary = TemporaryName(path);
    LiveTemporaries::Instance().Add(temporary);
    const int fd = ops_.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      return fd;
    }
    const int openError = errno;
    LiveTemporaries::Instance().Remove(temporary);
    errno = openError;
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
  const LiveTemporary live(temporary);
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

std::vector<std::string> AtomicFile::RemoveStaleTemporaries(const std::string& path) {
  std::vector<std::string> removed;
  const std::filesystem::path target(path);
  const std::string prefix = TemporaryPrefix(target);
  const std::filesystem::path folder = FolderOf(path);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    return removed;
  }
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (error) {
      break;
    }
    const std::filesystem::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    const std::optional<pid_t> owner = OwnerOfTemporary(name, prefix);
    std::error_code statusError;
    if (!owner || entry.symlink_status(statusError).type() != std::filesystem::file_type::regular) {
      continue;
    }
    // Another process running now may be writing it; it is removed at a later start.
    if (*owner != ::getpid() && ProcessRuns(*owner)) {
      continue;
    }
    // Spelt as TemporaryName spells it, which is how the live ones are known.
    const std::string stale = (target.parent_path() / name).string();
    const bool unlinked = LiveTemporaries::Instance().RemoveUnlessLive(
        stale, [this](const std::string& file) { return ops_.Unlink(file.c_str()) == 0; });
    if (unlinked) {
      removed.push_back(stale);
    }
  }
  return removed;
}

}  // namespace lv::core
