/*
 * Works out the paths that apply when the user names none. Content, Sprites and Font lie below an
 * assets folder fixed at compile time, while Saves follows the environment at run time. Nothing is
 * created here, and a returned path need not exist.
 */
#include "DefaultPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef LV_STORY_ASSETS_DIR
// Unless the build defines it, the assets folder is relative to the working directory.
#define LV_STORY_ASSETS_DIR "assets"
#endif

namespace lv::story {

std::string DefaultPaths::Content() {
  return std::string(LV_STORY_ASSETS_DIR) + "/story";
}

std::string DefaultPaths::Saves() {
  // A variable that is set but empty counts as unset; otherwise the saves would go to
  // "/loopverdict" at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/loopverdict";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/loopverdict";
  }
  return ".loopverdict";
}

std::string DefaultPaths::Sprites() {
  return std::string(LV_STORY_ASSETS_DIR) + "/sprites";
}

std::string DefaultPaths::Font() {
  std::vector<std::string> fonts;
  std::error_code ec;
  const std::filesystem::path folder = std::string(LV_STORY_ASSETS_DIR) + "/fonts";
  // A folder that cannot be opened sets ec, which ends the loop at once with no fonts.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto extension = it->path().extension().string();
    if (extension == ".ttf" || extension == ".otf" || extension == ".ttc") {
      fonts.push_back(it->path().string());
    }
  }
  // Directory order is unspecified, so sorting makes the choice repeatable: "a.otf" wins over
  // "b.ttf".
  std::sort(fonts.begin(), fonts.end());
  // Without a font the folder itself is named, so that check says it found none.
  return fonts.empty() ? folder.string() : fonts.front();
}

}  // namespace lv::story
