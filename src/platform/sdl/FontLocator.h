#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/TtfFont.h"

namespace lv::platform {

// Finds the font the game draws its text with in the packaged folder: the bundled font by its
// name first (an app package cannot be listed), then any .otf, .ttf or .ttc of the fonts folder.
class FontLocator {
 public:
  // The font; nullptr when none can be read, with *problem saying which file is missing or
  // which files are no fonts, and where they belong. Each file of a font's name that is no font
  // is also an error in the log, even when another font is taken in its place.
  static std::unique_ptr<TtfFont> Open(const SdlFiles& files, std::string* problem = nullptr);
  // Whether the packaged folder holds a font that opens, for a program that must not start
  // without one. Needs no SDL of its own (SDL_ttf is started for the check alone), so it can
  // run before any window opens. When `font` is given and the first file tried opened, it
  // receives that font, for the program to draw with instead of opening the file a second time.
  // A font found only after other files failed is not handed on: opened again by the backend,
  // it logs those failures again where the running game's log is followed.
  static bool Check(const std::string& assetsFolder, std::string* problem,
                    std::unique_ptr<TtfFont>* font = nullptr);

  static constexpr const char* kFontsFolder = "fonts";
  // The bundled CJK font inside the packaged folder.
  static constexpr const char* kBundledFont = "fonts/NotoSansCJKsc-Subset.otf";

 private:
  // The first candidate that opens; each one before it that is no font is logged and told in
  // *unreadable.
  static std::unique_ptr<TtfFont> OpenFirst(const SdlFiles& files, std::string* unreadable);
};

}  // namespace lv::platform
