/*
 * Builds a throwaway story folder for a test by copying the base story and then laying one broken
 * case over it. The constructor copies first, overwrites or adds the case's files, and deletes
 * what remove.txt names last. BrokenCases lists the folder names that the constructor accepts.
 */
#include "StoryFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace lv::story::test {

std::string StoryFixture::Root() {
  return std::string(LV_TESTS_DIR) + "/apps/loopverdict-story/check/fixtures";
}

std::vector<std::string> StoryFixture::BrokenCases() {
  std::vector<std::string> cases;
  for (const auto& entry : fs::directory_iterator(Root() + "/broken")) {
    if (entry.is_directory()) {
      cases.push_back(entry.path().filename().string());
    }
  }
  // Directory iteration order is unspecified, so sorting keeps the case order the same everywhere.
  std::sort(cases.begin(), cases.end());
  return cases;
}

StoryFixture::StoryFixture(const std::string& brokenCase) : content_(folder_.Path() + "/story") {
  fs::copy(Base(), content_, fs::copy_options::recursive);
  if (brokenCase.empty()) {
    return;
  }
  const fs::path overlay = Root() + "/broken/" + brokenCase;
  for (const auto& entry : fs::recursive_directory_iterator(overlay)) {
    const auto relative = fs::relative(entry.path(), overlay);
    const auto name = relative.string();
    if (name == "expected.json" || name == "remove.txt") {
      continue;
    }
    // The recursive walk reaches a folder before its contents, so each file's parent exists by the
    // time it is copied.
    if (entry.is_directory()) {
      fs::create_directories(content_ / relative);
    } else {
      fs::copy_file(entry.path(), content_ / relative, fs::copy_options::overwrite_existing);
    }
  }
  std::ifstream remove(overlay / "remove.txt");
  for (std::string line; std::getline(remove, line);) {
    if (!line.empty()) {
      fs::remove(content_ / fs::path(line));
    }
  }
}

}  // namespace lv::story::test
