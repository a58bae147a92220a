#pragma once

#include "Finding.h"
#include "LoadedStory.h"

namespace lv::story {

// The phone reads the characters through character_list.json instead of listing the folder: a
// character file the manifest does not name is missing there, and a name without its file fails
// to load. Stories without a manifest are desktop-only and skip the rule.
class ManifestRules {
 public:
  static constexpr const char* kManifestFile = "character_list.json";

  static void Check(const LoadedStory& story, Findings& findings);
};

}  // namespace lv::story
