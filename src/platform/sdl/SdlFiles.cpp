/*
 * Reads packaged files through SDL's RWops and works out the per-user folders. A name relative to
 * the root passes IsSafeRelativeName before PathOf joins it on. ReadText builds on ReadBytes and
 * that on ReadFile, which takes a path as it is and checks no name. A missing or unreadable file
 * comes back as an empty result.
 */
#include "platform/sdl/SdlFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lv::platform {

bool SdlFiles::IsSafeRelativeName(const std::string& relativeName) {
  // An embedded NUL is refused because SDL gets the path through c_str(), which would end there.
  if (relativeName.empty() || relativeName.front() == '/' || relativeName.front() == '\\' ||
      relativeName.find(':') != std::string::npos || relativeName.find('\0') != std::string::npos) {
    return false;
  }
  size_t start = 0;
  // A last segment without a separator is checked too: for "a/.." the second round has start 2 and
  // end 4, then start becomes 5 and the loop ends.
  while (start <= relativeName.size()) {
    size_t end = relativeName.find_first_of("/\\", start);
    if (end == std::string::npos) {
      end = relativeName.size();
    }
    if (relativeName.compare(start, end - start, "..") == 0 && end - start == 2) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// Does not check the name; callers do that first. The root may end in '/' or not: "data" and
// "data/" both give "data/x.svg".
std::string SdlFiles::PathOf(const std::string& relativeName) const {
  if (root_.empty()) {
    return relativeName;
  }
  return root_.back() == '/' ? root_ + relativeName : root_ + "/" + relativeName;
}

std::optional<std::vector<std::uint8_t>> SdlFiles::ReadBytes(const std::string& relativeName,
                                                             std::size_t maxBytes) const {
  if (!IsSafeRelativeName(relativeName)) {
    return std::nullopt;
  }
  return ReadFile(PathOf(relativeName), maxBytes);
}

SDL_RWops* SdlFiles::Open(const std::string& relativeName) const {
  return IsSafeRelativeName(relativeName) ? SDL_RWFromFile(PathOf(relativeName).c_str(), "rb")
                                          : nullptr;
}

std::optional<std::vector<std::uint8_t>> SdlFiles::ReadFile(const std::string& path,
                                                            std::size_t maxBytes) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  const Sint64 size = SDL_RWsize(file);
  // Checked before the buffer is allocated, so an oversized file costs no memory. SDL reports an
  // unknown size as negative.
  if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) {
    SDL_RWclose(file);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  size_t done = 0;
  // One read may return fewer bytes than asked. An empty file skips the loop and yields an empty
  // vector, not nullopt.
  while (done < bytes.size()) {
    const size_t n = SDL_RWread(file, bytes.data() + done, 1, bytes.size() - done);
    if (n == 0) {
      break;
    }
    done += n;
  }
  SDL_RWclose(file);
  if (done != bytes.size()) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> SdlFiles::ReadText(const std::string& relativeName) const {
  auto bytes = ReadBytes(relativeName);
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

bool SdlFiles::Exists(const std::string& relativeName) const {
  if (!IsSafeRelativeName(relativeName)) {
    return false;
  }
  SDL_RWops* file = SDL_RWFromFile(PathOf(relativeName).c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  SDL_RWclose(file);
  return true;
}

std::vector<std::string> SdlFiles::List(const std::string& relativeFolder,
                                        const std::string& suffix) const {
  std::vector<std::string> names;
  if (root_.empty() || !IsSafeRelativeName(relativeFolder)) {
    return names;
  }
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives no names; a failure midway keeps those found
  // so far.
  for (std::filesystem::directory_iterator it(PathOf(relativeFolder), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) {
      continue;
    }
    std::string name = it->path().filename().string();
    // The size test keeps the subtraction from wrapping when the name is shorter than the suffix.
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(std::move(name));
    }
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string SdlFiles::UserFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (path == nullptr) {
    return {};
  }
  // Copied first, since SDL's string must be released with SDL_free.
  std::string folder(path);
  SDL_free(path);
  return folder;
}

std::string SdlFiles::CacheFolder(const std::string& application) {
  // Relative values are ignored, as the desktop's rules for these variables say.
  const auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); absolute(cache)) {
    return std::string(cache) + "/" + application + "/";
  }
  if (const char* home = std::getenv("HOME"); absolute(home)) {
    return std::string(home) + "/.cache/" + application + "/";
  }
  const std::string user = UserFolder("", application);
  // Stays empty without a user folder; appending would make a path relative to the working
  // directory.
  return user.empty() ? user : user + "cache/";
}

}  // namespace lv::platform
