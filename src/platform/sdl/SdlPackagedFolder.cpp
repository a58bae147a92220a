/*
 * Opens and reads packaged files through SDL and leaves folder checks and listings to
 * core::LocalFiles. Paths are used as given and not joined to Path(), so callers pass the whole
 * content path.
 */
#include "platform/sdl/SdlPackagedFolder.h"

#include <SDL.h>

#include "core/files/FileError.h"
#include "core/files/LocalFiles.h"
#include "platform/sdl/SdlFiles.h"

namespace lv::platform {

bool SdlPackagedFolder::FileExists(const std::string& path) const {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  SDL_RWclose(file);
  return true;
}

bool SdlPackagedFolder::DirectoryExists(const std::string& path) const {
  return core::LocalFiles::DirectoryExists(path);
}

std::string SdlPackagedFolder::ReadAllText(const std::string& path) const {
  // The limit is the one of core::LocalFiles, not the default of SdlFiles.
  auto bytes = SdlFiles::ReadFile(path, core::LocalFiles::kMaxFileSize);
  if (!bytes) {
    throw core::FileError(std::string("cannot read the file: ") + SDL_GetError(), "read", path);
  }
  return {bytes->begin(), bytes->end()};
}

std::vector<std::string> SdlPackagedFolder::ListFiles(const std::string& folder,
                                                      std::string_view pattern) const {
  return core::LocalFiles::ListFiles(folder, pattern);
}

std::unique_ptr<core::FileRequest> SdlPackagedFolder::Request(const std::string& path) const {
  // The file is read here, before the request is returned. A core::FileError becomes a failing
  // request with the path added to its message, so the caller learns of it from the request and
  // needs no catch for it.
  try {
    return core::FileRequest::Succeeding(ReadAllText(path));
  } catch (const core::FileError& e) {
    return core::FileRequest::Failing(std::string(e.what()) + ": " + path);
  }
}

}  // namespace lv::platform
