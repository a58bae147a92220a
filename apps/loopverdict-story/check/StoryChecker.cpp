#include "StoryChecker.h"

#include "AssetRules.h"
#include "CharacterRules.h"
#include "CollectionRules.h"
#include "EntryRules.h"
#include "FontCoverage.h"
#include "GraphRules.h"
#include "LoadLogRules.h"
#include "LoadedStory.h"
#include "ManifestRules.h"
#include "NavigationRules.h"
#include "NodeRules.h"
#include "StoryIndex.h"
#include "VariableRules.h"

namespace lv::story {

Findings StoryChecker::Check(const CheckOptions& options) {
  Findings findings;
  const LoadedStory story(options.Content);
  const StoryIndex index(story);
  LoadLogRules::Check(story, findings);
  ManifestRules::Check(story, findings);
  EntryRules::Check(story, findings);
  GraphRules::Check(index, findings);
  NavigationRules::Check(index, findings);
  NodeRules::Check(index, findings);
  CharacterRules::Check(index, findings);
  CollectionRules::Check(index, findings);
  VariableRules::Check(index, findings);
  AssetRules::CheckSprites(index, options.Sprites, findings);
  if (!options.Font.empty()) {
    std::string error;
    if (const auto font = FontCoverage::Load(options.Font, error)) {
      AssetRules::CheckFont(index, *font, findings);
    } else {
      findings.Warning(options.Font, "", "", "no-font",
                       "the font cannot be read (" + error + "); texts were not checked");
    }
  }
  return findings;
}

}  // namespace lv::story
