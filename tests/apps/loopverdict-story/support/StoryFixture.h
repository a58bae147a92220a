#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

namespace lv::story::test {

// The fixture stories: tests/apps/loopverdict-story/check/fixtures/base is a small complete story;
// each folder of tests/apps/loopverdict-story/check/fixtures/broken holds files that replace or
// join the base's (and a remove.txt naming base files to leave out) plus expected.json, the
// findings the checker must give.
class StoryFixture {
 public:
  static std::string Root();  // tests/apps/loopverdict-story/check/fixtures
  static std::string Base() { return Root() + "/base"; }
  static std::string Sprites() { return Root() + "/sprites"; }
  static std::vector<std::string> BrokenCases();

  // A temporary content folder holding the base story with the case's files laid over it.
  explicit StoryFixture(const std::string& brokenCase = "");

  const std::string& Content() const { return content_; }
  // A temporary folder of the fixture (for fonts or saves).
  const std::string& Scratch() const { return scratch_.Path(); }

 private:
  TempFolder folder_;
  TempFolder scratch_;
  std::string content_;
};

}  // namespace lv::story::test
