/*
 * Builds the paths of the default sprite folder and font under an assets folder fixed at compile
 * time.
 */
#include "DefaultPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef LV_STORY_ASSETS_DIR
#define LV_STORY_ASSETS_DIR "assets"
#endif

namespace lv::story {

std::string DefaultPaths::Sprites() {
  return std::string(LV_STORY_ASSETS_DIR) + "/sprites";
}

std::string DefaultPaths::Font() {
  std::vector<std::string> fonts;
  std::error_code ec;
  const std::filesystem::path folder = std::string(LV_STORY_ASSETS_DIR) + "/fonts";
  // The error-code forms do not throw: a missing folder simply yields no fonts.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto extension = it->path().extension().string();
    if (extension == ".ttf" || extension == ".otf" || extension == ".ttc") {
      fonts.push_back(it->path().string());
    }
  }
  // Directory order is unspecified, so sorting makes the choice repeatable.
  std::sort(fonts.begin(), fonts.end());
  return fonts.empty() ? std::string() : fonts.front();
}

}  // namespace lv::story
