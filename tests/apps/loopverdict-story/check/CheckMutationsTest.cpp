// Broken content never crashes the checker: every member of the base story's character files,
// replaced in turn by values of the wrong kind, gives a report (an error where the game cannot
// read the file).

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoryChecker.h"
#include "StoryFixture.h"
#include "core/json/Json.h"
#include "data/CharacterJson.h"

namespace lv::story {
namespace {

// Takes one character file of the base story and damages it one place at a time. Pointers lists
// the address of each value in the parsed document; the test writes a copy with one value
// replaced, runs the checker on the folder, and gives the same mutated document to the character
// reader. The checker must report the file exactly when the reader throws.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every JSON pointer of a document, in document order.
void Pointers(const core::Json& value, const std::string& at, std::vector<std::string>& out) {
  out.push_back(at);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      std::string escaped;
      for (char c : key) {
        // JSON Pointer syntax reserves both characters: a key a/b becomes a~1b, which stays one
        // level instead of two.
        escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
      }
      Pointers(member, at + "/" + escaped, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      Pointers(value[i], at + "/" + std::to_string(i), out);
    }
  }
}

TEST(CheckMutations, WrongValuesAnywhereGiveAReportNeverACrash) {
  const std::vector<core::Json> replacements = {
      nullptr, core::Json::array(), core::Json::object(), 0, -1, 4294967296LL, "x", true};
  const test::StoryFixture fixture;
  const std::filesystem::path file = fixture.Content() + "/Characters/wang1.json";
  const std::string original = ReadText(file);
  const core::Json document = core::ParseJson(original);
  std::vector<std::string> pointers;
  Pointers(document, "", pointers);
  std::size_t checked = 0;
  // Index 0 is the empty pointer, the whole document, so the walk starts at 1.
  for (std::size_t p = 1; p < pointers.size(); ++p) {
    // Each place gets one of the eight values: p = 1 gives an empty array, p = 8 wraps round to
    // null.
    const auto& replacement = replacements[p % replacements.size()];
    core::Json mutated = document;
    mutated[core::Json::json_pointer(pointers[p])] = replacement;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the checker reads it.
    std::ofstream(file) << mutated.dump(2);
    CheckOptions options;
    options.Content = fixture.Content();
    const Findings findings = StoryChecker::Check(options);
    bool readable = true;
    try {
      data::CharacterJson::Read(mutated, "wang1.json");
    } catch (const std::exception&) {
      readable = false;
    }
    const auto& all = findings.All();
    // Only these two codes count; other findings may appear for a file that still reads.
    const bool reported = std::any_of(all.begin(), all.end(), [](const Finding& f) {
      return (f.code == "unreadable-file" || f.code == "unknown-class") &&
             f.file == "Characters/wang1.json";
    });
    EXPECT_EQ(reported, !readable) << pointers[p] << " = " << replacement.dump();
    ++checked;
  }
  std::ofstream(file) << original;
  EXPECT_GT(checked, 20u);
}

}  // namespace
}  // namespace lv::story
