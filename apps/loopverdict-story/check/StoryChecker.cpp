/*
 * Loads a story once, runs the rule classes over it and returns their findings in one collection.
 * Some rules read the loaded story directly and others go through the index built from it, so the
 * load comes first, then the index, then the rules. A last pass over the collection drops
 * conclusions that an unreadable file would make unreliable.
 */
#include "StoryChecker.h"

#include <algorithm>

#include "AssetRules.h"
#include "CharacterRules.h"
#include "CollectionRules.h"
#include "EntryRules.h"
#include "FontCoverage.h"
#include "GraphRules.h"
#include "LoadLogRules.h"
#include "LoadedStory.h"
#include "ManifestRules.h"
#include "MemberRules.h"
#include "NavigationRules.h"
#include "NodeRules.h"
#include "StoryIndex.h"
#include "VariableRules.h"

namespace lv::story {

namespace {

// The findings about a file the game cannot read at all.
bool IsUnreadable(const Finding& finding) {
  return finding.code == "unreadable-file" || finding.code == "unknown-class";
}

// Conclusions about the story as a whole (what no file defines, grants, offers and variables
// nowhere else, parts without characters, events nothing reaches): while a file cannot be read,
// they would be drawn from a story that lacks it.
bool NeedsWholeStory(const Finding& finding) {
  // These codes must match the strings the rules report; a rule that draws a new conclusion from
  // the whole story needs its code added here.
  static const char* const kCodes[] = {
      "missing-character",  "missing-ending",   "empty-part",    "no-key-character",
      "unknown-option",     "never-obtainable", "never-offered", "offered-before-granted",
      "var-never-set",      "var-never-read",   "orphan-event",  "key-never-saved",
      "nav-missing-target",
  };
  return std::any_of(std::begin(kCodes), std::end(kCodes),
                     [&](const char* code) { return finding.code == code; });
}

}  // namespace

void StoryChecker::LeaveOutFollowOns(Findings& findings) {
  const auto& all = findings.All();
  if (std::none_of(all.begin(), all.end(), IsUnreadable)) {
    return;
  }
  Findings kept;
  // Each finding is copied because its message may be extended, and the originals are reached
  // through a const reference.
  for (Finding finding : all) {
    if (NeedsWholeStory(finding)) {
      continue;
    }
    if (IsUnreadable(finding)) {
      finding.message += " (the rules that need the whole story wait until it can be read)";
    }
    kept.Add(finding.severity, finding.file, finding.event, finding.node, finding.code,
             finding.message);
  }
  // Replaced only after the loop, since all refers to the list inside findings.
  findings = std::move(kept);
}

Findings StoryChecker::Check(const CheckOptions& options) {
  Findings findings;
  const LoadedStory story(options.Content);
  const StoryIndex index(story);
  // The result of the member check is an argument here, so that check has finished before the load
  // log rules start.
  LoadLogRules::Check(story, MemberRules::Check(story, findings), findings);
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
      // An unreadable font costs only the text check; the findings gathered so far are still
      // returned.
      findings.Warning(options.Font, "", "", "no-font",
                       "the font cannot be read (" + error + "); texts were not checked");
    }
  }
  // Has to follow the last rule: it must see every unreadable-file finding and every conclusion to
  // drop.
  LeaveOutFollowOns(findings);
  return findings;
}

}  // namespace lv::story
