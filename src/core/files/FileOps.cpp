/*
 * Forwards file calls to the system unchanged, so the result and errno reach the caller as the
 * system left them, and turns errno values into text.
 */
#include "core/files/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace lv::core {

int FileOps::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t FileOps::Read(int fd, void* data, std::size_t size) {
  return ::read(fd, data, size);
}

ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileOps::Fsync(int fd) {
  return ::fsync(fd);
}

int FileOps::Close(int fd) {
  return ::close(fd);
}

int FileOps::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}

int FileOps::Unlink(const char* path) {
  return ::unlink(path);
}

namespace {
// strerror_r comes in two forms (GNU: returns the text; POSIX: fills the buffer).
std::string FromStrerror(char* text, const char*) {
  return text;
}
// The return type of strerror_r picks the overload at compile time; the one not picked would
// otherwise warn as unused.
[[maybe_unused]] std::string FromStrerror(int result, const char* buffer) {
  return result == 0 ? std::string(buffer) : std::string("unknown error");
}
}  // namespace

std::string FileOps::ErrorText(int error) {
  char buffer[256] = {};
  // The GNU form may return a fixed text and leave buffer empty, so the returned pointer is what
  // counts.
  return FromStrerror(strerror_r(error, buffer, sizeof buffer), buffer) + " (errno " +
         std::to_string(error) + ")";
}

FileOps& FileOps::System() {
  static FileOps ops;
  return ops;
}

}  // namespace lv::core
