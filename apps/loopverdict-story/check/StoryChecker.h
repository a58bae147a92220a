#pragma once

#include <string>

#include "Finding.h"

namespace lv::story {

// Where check looks: the content folder, the sprite folder (empty: no sprite rule) and the font
// file (empty: no font rule).
struct CheckOptions {
  std::string Content;
  std::string Sprites;
  std::string Font;
};

// Runs every rule over one story read as the game reads it.
class StoryChecker {
 public:
  static Findings Check(const CheckOptions& options);

 private:
  // While a file cannot be read, the conclusions about the whole story are left out: they
  // would follow from the missing file, not from what the writer got wrong.
  static void LeaveOutFollowOns(Findings& findings);
};

}  // namespace lv::story
