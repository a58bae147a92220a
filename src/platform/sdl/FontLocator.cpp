#include "platform/sdl/FontLocator.h"

#include <SDL_ttf.h>

#include <vector>

#include "core/log/Log.h"

namespace lv::platform {
namespace {

std::string PathIn(const SdlFiles& files, const std::string& relativeName) {
  return files.Root().empty() ? relativeName : files.Root() + "/" + relativeName;
}

}  // namespace

std::unique_ptr<TtfFont> FontLocator::Open(const SdlFiles& files, std::string* problem) {
  std::vector<std::string> candidates = {kBundledFont};
  for (const char* extension : {".otf", ".ttf", ".ttc"}) {
    for (const std::string& file : files.List(kFontsFolder, extension)) {
      if (std::string(kFontsFolder) + "/" + file != kBundledFont) {
        candidates.push_back(std::string(kFontsFolder) + "/" + file);
      }
    }
  }
  std::string unreadable;
  for (const std::string& file : candidates) {
    auto bytes = files.ReadBytes(file);
    if (!bytes) {
      continue;
    }
    std::string error;
    if (auto font = TtfFont::FromBytes(std::move(*bytes), &error)) {
      return font;
    }
    core::Log::Error("font unreadable: " + file + ": " + error);
    unreadable +=
        (unreadable.empty() ? "" : ", ") + PathIn(files, file) + " is no font (" + error + ")";
  }
  if (problem != nullptr) {
    *problem = unreadable.empty()
                   ? PathIn(files, kBundledFont) + " is missing, and " +
                         PathIn(files, kFontsFolder) + " holds no other .otf, .ttf or .ttc"
                   : unreadable;
  }
  return nullptr;
}

bool FontLocator::Check(const std::string& assetsFolder, std::string* problem) {
  if (TTF_Init() != 0) {
    if (problem != nullptr) {
      *problem = std::string("SDL_ttf could not start: ") + TTF_GetError();
    }
    return false;
  }
  const bool found = Open(SdlFiles(assetsFolder), problem) != nullptr;
  TTF_Quit();
  return found;
}

}  // namespace lv::platform
