#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace lv::platform {

// File access of the SDL build.
//
// The packaged read-only folder is read through SDL's RWops, so the same code reads a folder on
// the desktop and the app package on the phone (where SDL opens package assets by relative
// name). The per-user writable folder comes from SDL_GetPrefPath. Names inside the package are
// relative, with '/' separators; a name that is absolute or climbs out with ".." is refused, so
// content cannot make the game read files outside its package.
class SdlFiles {
 public:
  // root: the packaged folder ("" on the phone: the app package itself).
  explicit SdlFiles(std::string root) : root_(std::move(root)) {}

  const std::string& Root() const { return root_; }

  // Whole file, or nullopt when it is missing, unreadable, refused or larger than maxBytes.
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& relativeName,
                                                     std::size_t maxBytes = kMaxFileBytes) const;
  std::optional<std::string> ReadText(const std::string& relativeName) const;
  // A file opened for reading as it is needed (the caller closes it); nullptr when it is missing,
  // unreadable or refused.
  SDL_RWops* Open(const std::string& relativeName) const;
  bool Exists(const std::string& relativeName) const;

  // Names (not paths) of the files of a packaged folder that end in `suffix`, sorted. On the
  // desktop the folder is listed; inside an app package, where SDL cannot list, it is empty.
  std::vector<std::string> List(const std::string& relativeFolder, const std::string& suffix) const;

  // The per-user writable folder, created if needed, ending in a separator; empty if the
  // system has none.
  static std::string UserFolder(const std::string& organisation, const std::string& application);
  // The per-user folder for what can be made again (not created here), ending in a separator:
  // the desktop's cache folder ($XDG_CACHE_HOME or ~/.cache) for the application, else a "cache"
  // folder inside its per-user folder; empty if the system has neither.
  static std::string CacheFolder(const std::string& application);

  static bool IsSafeRelativeName(const std::string& relativeName);
  // A whole file by its path as SDL opens it (on the phone, relative names are package assets);
  // nullopt when missing, unreadable or larger than maxBytes.
  static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path,
                                                           std::size_t maxBytes = kMaxFileBytes);

  static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

 private:
  std::string PathOf(const std::string& relativeName) const;

  std::string root_;
};

}  // namespace lv::platform
