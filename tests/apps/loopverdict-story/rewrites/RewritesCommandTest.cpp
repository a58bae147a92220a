// The rewrites command: the sheet a writer proofreads, its JSON form and its exit statuses.

#include "RewritesCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RewriteReport.h"
#include "TempFolder.h"
#include "core/json/Json.h"

namespace lv::story {
namespace {

struct Output {
  int status = 0;
  std::string out;
  std::string err;
};

Output Rewrites(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunRewritesCommand(args, out, err);
  return {status, out.str(), err.str()};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<core::Json> JsonLines(const std::string& text) {
  std::vector<core::Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(core::ParseJson(line));
  }
  return lines;
}

// The fixture holds, in its files, the teacher after the cat, so the sheet's order (teacher,
// cat, the loop event, the part-one character) is the order of play and not of the folder.
// Its question marks "那里" twice and "冷" not at all (only the first word is used); its
// verdicts cover an option without replaceText, a marked word missing from the sentence and an
// empty word list; its lines cover options that lead on and options that end the event.
TEST(RewritesCommand, HumanFormIsTheSheetOfTheFixtureInTheOrderOfPlay) {
  const Output result = Rewrites({"--content", LV_REWRITES_FIXTURE});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ReadFile(LV_REWRITES_EXPECTED));
}

TEST(RewritesCommand, JsonFormKeepsTheGamesOwnTextsOneObjectPerQuestionOrLine) {
  const Output result = Rewrites({"--content", LV_REWRITES_FIXTURE, "--json"});
  ASSERT_EQ(result.status, 0);
  const std::vector<core::Json> sites = JsonLines(result.out);
  ASSERT_EQ(sites.size(), 7u);

  const core::Json& question = sites[0];
  EXPECT_EQ(question["file"], "Characters/limingzhi0.json");
  EXPECT_EQ(question["event"], "追问");
  EXPECT_EQ(question["kind"], "observation");
  EXPECT_EQ(question["word"], "那里");
  EXPECT_EQ(question["shown"],
            "你为什么总去<color=red>那里</color>？<color=red>那里</color>很冷。");
  ASSERT_EQ(question["options"].size(), 2u);
  EXPECT_EQ(question["options"][0]["result"],
            "你为什么总去<color=red>神庙</color>？<color=red>神庙</color>很冷。");
  EXPECT_EQ(question["options"][0]["next"], "a0");

  const core::Json& line = sites[1];
  EXPECT_EQ(line["kind"], "line");
  EXPECT_EQ(line["node"], "pick");
  EXPECT_EQ(line["options"][1]["result"], "我不信。");
  EXPECT_EQ(line["options"][1]["next"], "");

  EXPECT_EQ(sites[3]["shown"], sites[3]["text"]);  // "无罪" is not in the verdict
  EXPECT_EQ(sites[4]["eventKind"], "hidden judgement");
  EXPECT_TRUE(sites[4]["optionsHidden"].get<bool>());
  EXPECT_EQ(sites[5]["eventKind"], "loop");
  EXPECT_EQ(sites[6]["file"], "Characters/wang1.json");
}

TEST(RewritesCommand, BadCommandLinesAndMissingFoldersExitOneWithAMessage) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--colour"}, "usage: loopverdict-story rewrites [--content DIR] [--json]"},
      {{"--content"}, "usage: loopverdict-story rewrites"},
      {{"--content", "/nonexistent/story"}, "no story folder at /nonexistent/story"},
  };
  for (const auto& c : cases) {
    const Output result = Rewrites(c.args);
    EXPECT_EQ(result.status, 1) << c.args.front();
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.args.front();
  }
}

TEST(RewritesCommand, AStoryReadInPartsListsWhatWasReadAndExitsOne) {
  const TempFolder folder;
  const std::filesystem::path content = std::filesystem::path(folder.Path()) / "story";
  std::filesystem::copy(LV_REWRITES_FIXTURE, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "Characters" / "cat0.json") << "{ not json";

  const Output result = Rewrites({"--content", content.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("loopverdict-story rewrites: "), std::string::npos);
  EXPECT_NE(result.out.find("Characters/limingzhi0.json"), std::string::npos);
  EXPECT_EQ(result.out.find("Characters/cat0.json"), std::string::npos);
}

TEST(RewriteReport, BracketedWritesEveryColourTagAsABracket) {
  EXPECT_EQ(RewriteReport::Bracketed("<color=red>猫</color>和<color=#f00>狗</color>"),
            "[猫]和[狗]");
  EXPECT_EQ(RewriteReport::Bracketed("没有标记。"), "没有标记。");
  EXPECT_EQ(RewriteReport::Bracketed("<color=red>没有结尾"), "[没有结尾");
}

}  // namespace
}  // namespace lv::story
