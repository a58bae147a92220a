/*
 * Compares the names in the character manifest with the character files of the story, in both
 * directions. One set holds the listed names, the other the names present; what either set lacks
 * becomes an error.
 */
#include "ManifestRules.h"

#include <exception>
#include <set>

#include "core/json/Json.h"
#include "core/files/LocalFiles.h"

namespace lv::story {

void ManifestRules::Check(const LoadedStory& story, Findings& findings) {
  const std::string path = story.ContentDir() + "/" + kManifestFile;
  if (!core::LocalFiles::FileExists(path)) {
    return;
  }
  std::set<std::string> listed;
  // A missing CharacterIDs or an entry that is no string throws into the catch below, whose return
  // keeps a partly read list from marking good files as unlisted.
  try {
    const core::Json manifest = core::ParseJson(core::LocalFiles::ReadAllText(path));
    for (const auto& entry : manifest.at("CharacterIDs")) {
      listed.insert(entry.get<std::string>());
    }
  } catch (const std::exception& e) {
    findings.Error(kManifestFile, "", "", "unreadable-file",
                   std::string("the phone cannot read the character list: ") + e.what());
    return;
  }
  const std::string folder = std::string(LoadedStory::kCharactersFolder) + "/";
  std::set<std::string> present;
  for (const auto& file : story.CharacterFiles()) {
    // The manifest names files without their folder, so "Characters/a.json" is compared as
    // "a.json".
    const std::string name = file.file.substr(folder.size());
    present.insert(name);
    if (!listed.count(name)) {
      findings.Error(file.file, "", "", "not-in-manifest",
                     std::string("the file is not named in ") + kManifestFile +
                         ", so the phone never loads it");
    }
  }
  for (const auto& name : listed) {
    if (!present.count(name)) {
      findings.Error(kManifestFile, "", "", "manifest-missing-file",
                     "the list names \"" + name + "\", but " + folder +
                         " has no such file: the phone fails to load it");
    }
  }
}

}  // namespace lv::story
