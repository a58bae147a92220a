/*
 * Tries font files in a fixed order and gives back the first that opens, or a text saying why none
 * did. Open and Check share OpenFirst, which gathers the failures in one string; NoFontProblem
 * then makes the message from that string, or from its being empty. Check puts the search between
 * its own TTF_Init and TTF_Quit, while Open starts nothing itself.
 */
#include "platform/sdl/FontLocator.h"

#include <SDL_ttf.h>

#include <vector>

#include "core/log/Log.h"

namespace lv::platform {
namespace {

std::string PathIn(const SdlFiles& files, const std::string& relativeName) {
  return files.Root().empty() ? relativeName : files.Root() + "/" + relativeName;
}

// Why no font was found: the files that are no font, or else that there is none.
std::string NoFontProblem(const SdlFiles& files, const std::string& unreadable) {
  return unreadable.empty()
             ? PathIn(files, FontLocator::kBundledFont) + " is missing, and " +
                   PathIn(files, FontLocator::kFontsFolder) + " holds no other .otf, .ttf or .ttc"
             : unreadable;
}

}  // namespace

std::unique_ptr<TtfFont> FontLocator::Open(const SdlFiles& files, std::string* problem) {
  std::string unreadable;
  std::unique_ptr<TtfFont> font = OpenFirst(files, &unreadable);
  if (!font && problem != nullptr) {
    *problem = NoFontProblem(files, unreadable);
  }
  return font;
}

std::unique_ptr<TtfFont> FontLocator::OpenFirst(const SdlFiles& files, std::string* unreadable) {
  std::vector<std::string> candidates = {kBundledFont};
  for (const char* extension : {".otf", ".ttf", ".ttc"}) {
    for (const std::string& file : files.List(kFontsFolder, extension)) {
      // The listing can name the bundled font again; without this test a broken one would be
      // logged and reported twice.
      if (std::string(kFontsFolder) + "/" + file != kBundledFont) {
        candidates.push_back(std::string(kFontsFolder) + "/" + file);
      }
    }
  }
  for (const std::string& file : candidates) {
    SDL_RWops* source = files.Open(file);
    // A candidate that cannot be opened adds nothing to *unreadable, so an empty string later
    // means that no file was rejected as a font.
    if (source == nullptr) {
      continue;
    }
    std::string error;
    if (auto font = TtfFont::FromStream(source, &error)) {
      return font;
    }
    core::Log::Error("font unreadable: " + file + ": " + error);
    *unreadable +=
        (unreadable->empty() ? "" : ", ") + PathIn(files, file) + " is no font (" + error + ")";
  }
  return nullptr;
}

bool FontLocator::Check(const std::string& assetsFolder, std::string* problem,
                        std::unique_ptr<TtfFont>* font) {
  if (TTF_Init() != 0) {
    if (problem != nullptr) {
      *problem = std::string("SDL_ttf could not start: ") + TTF_GetError();
    }
    return false;
  }
  const SdlFiles files(assetsFolder);
  std::string unreadable;
  std::unique_ptr<TtfFont> opened = OpenFirst(files, &unreadable);
  const bool found = opened != nullptr;
  if (!found && problem != nullptr) {
    *problem = NoFontProblem(files, unreadable);
  }
  // Nothing failed on the way: the font, which holds SDL_ttf started itself, outlives the check.
  if (found && font != nullptr && unreadable.empty()) {
    *font = std::move(opened);
  }
  // SDL_ttf counts its starts, so this takes back only the TTF_Init above.
  TTF_Quit();
  return found;
}

}  // namespace lv::platform
