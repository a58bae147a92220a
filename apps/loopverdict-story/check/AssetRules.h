#pragma once

#include <optional>
#include <string>

#include "Finding.h"
#include "FontCoverage.h"
#include "StoryIndex.h"

namespace lv::story {

// The story against the game's assets: portrait and background names against the sprite
// folders (a missing one falls back to "transparent" or "黑"), and every text the player reads
// against the characters the bundled font can draw.
class AssetRules {
 public:
  // spritesDir: the folder holding characters/ and backgrounds/; empty skips the rule.
  static void CheckSprites(const StoryIndex& index, const std::string& spritesDir,
                           Findings& findings);
  static void CheckFont(const StoryIndex& index, const FontCoverage& font, Findings& findings);

  // The code points of UTF-8 text outside colour tags ("<color=red>…</color>") that a font must
  // draw (line breaks and other control characters left out).
  static std::u32string DrawnCharacters(const std::string& text);
};

}  // namespace lv::story
