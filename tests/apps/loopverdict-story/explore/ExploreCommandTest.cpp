// The command line of explore: its printed forms, exit statuses and the scripts it writes.

#include "ExploreCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandOutput.h"
#include "PlayCommand.h"
#include "StoryFixture.h"

namespace lv::story {
namespace {

using test::CommandOutput;
using test::JsonLines;

// Drives the explore command through its argument list and checks what a caller can observe:
// status, printed text and script files. Explore captures the two streams, and most tests compare
// that capture with fixed text or parse it as JSON lines. The replay test closes the circle by
// feeding the written scripts to the play command and comparing the last card with the title
// EndTitleInFile finds in the content folder. That makes the story file, not the explorer's own
// report, the measure of a correct ending.
CommandOutput Explore(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunExploreCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// The title of the card of the ending event stored under endId, read from the file itself.
std::string EndTitleInFile(const std::string& content, const std::string& endId) {
  std::ifstream in(content + "/end_events.json");
  std::stringstream text;
  text << in.rdbuf();
  const core::Json document = core::ParseJson(text.str());
  for (const auto& entry : document["EndEvents"]) {
    // Entries are searched by id; when none matches, the fallback text at the end makes the
    // comparison fail with a readable message.
    if (entry["EndId"] != endId) {
      continue;
    }
    for (const auto& [id, node] : entry["PlotUnit"]["Nodes"].items()) {
      // Tests only the start of the type text, so anything after EndNode is accepted.
      if (node["$type"].get<std::string>().rfind("EndNode", 0) == 0) {
        return node["Endtitle"];
      }
    }
  }
  return "(no such ending)";
}

TEST(ExploreCommand, JsonSummaryHasTheContractsMembers) {
  const test::StoryFixture fixture;
  const CommandOutput result =
      Explore({"--content", fixture.Content(), "--runs", "3", "--seed", "5", "--json"});
  EXPECT_EQ(result.status, 0) << result.out;
  const auto lines = JsonLines(result.out);
  ASSERT_FALSE(lines.empty());
  // Taken from the end, since other lines may come before the summary.
  const auto& summary = lines.back();
  EXPECT_EQ(summary["runs"], 3);
  for (const char* member : {"endings", "keywords", "bugs", "events", "nodes", "stuck", "errors"}) {
    EXPECT_TRUE(summary.contains(member)) << member;
  }
  // The total is the size of the story's keyword table and does not depend on how many keywords
  // three runs find.
  EXPECT_EQ(summary["keywords"]["total"], 42);
  EXPECT_TRUE(summary["keywords"]["missing"].is_array());
  for (const auto& [id, ending] : summary["endings"].items()) {
    EXPECT_TRUE(ending["script"].is_array()) << id;
    EXPECT_GE(ending["runs"].get<int>(), 1) << id;
  }
}

TEST(ExploreCommand, WrittenScriptsReplayWithPlayToTheirEndings) {
  const test::StoryFixture fixture;
  const std::string scripts = fixture.Scratch() + "/scripts";
  // Seed 4 is used again for the replay; another seed could lead the same commands to a different
  // ending.
  const CommandOutput result = Explore({"--content", fixture.Content(), "--runs", "10", "--seed",
                                        "4", "--steps", "300", "--scripts", scripts, "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto summary = JsonLines(result.out).back();
  // Guards the loop below, which would pass without checking anything if no ending had been found.
  ASSERT_FALSE(summary["endings"].empty());
  for (const auto& [id, ending] : summary["endings"].items()) {
    // The file name is built from the ending id: ending 3 is expected in ending-3.txt.
    const std::string file = scripts + "/ending-" + id + ".txt";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream none;
    // A folder per ending makes each replay begin without the saves of the one before.
    const std::string saves = fixture.Scratch() + "/saves-" + id;
    ASSERT_EQ(RunPlayCommand({"--content", fixture.Content(), "--saves", saves, "--script", file,
                              "--seed", "4", "--json"},
                             none, out, err, false),
              0)
        << err.str();
    // The last card the replay shows is the card of the ending the explorer reported.
    std::string lastTitle;
    // A replay may pass several cards, so the title is overwritten until the last remains.
    for (const auto& line : JsonLines(out.str())) {
      if (line.value("show", "") == "endcard") {
        lastTitle = line.value("title", "");
      }
    }
    EXPECT_EQ(lastTitle, EndTitleInFile(fixture.Content(), id)) << "ending " << id;
  }
}

TEST(ExploreCommand, StuckStateExitsOne) {
  const test::StoryFixture fixture("no_observation");
  const CommandOutput result = Explore({"--content", fixture.Content(), "--runs", "5"});
  EXPECT_EQ(result.status, 1);
  // Only the fixed part is matched; the place after "last at" is left open.
  EXPECT_NE(result.out.find("stuck in state CharacterObserve, last at "), std::string::npos)
      << result.out;
}

TEST(ExploreCommand, AMissingContentFolderIsOneLineAndHelpListsTheOptions) {
  const std::string missing = test::StoryFixture::Root() + "/no-such-story";
  const CommandOutput absent = Explore({"--content", missing});
  EXPECT_EQ(absent.status, 1);
  // Exact equality rules out a second line or a usage text after the reason.
  EXPECT_EQ(absent.err,
            "loopverdict-story explore: the content folder \"" + missing + "\" does not exist\n");
  EXPECT_EQ(absent.out, "");
  const CommandOutput help = Explore({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: loopverdict-story explore", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--scripts DIR"), std::string::npos) << help.out;
}

TEST(ExploreCommand, BadNumbersAreCommandLineErrors) {
  // A numeric option must be a whole number in range: 0 runs, a seed of -1 and "5s" are refused
  // just like a plain word. The last case ends before the value.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--runs", "0"}, std::vector<std::string>{"--runs", "x"},
        std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--steps", "5s"},
        std::vector<std::string>{"--runs"}}) {
    const CommandOutput result = Explore(args);
    EXPECT_EQ(result.status, 1) << args[0];
    EXPECT_NE(result.err.find("usage: loopverdict-story explore"), std::string::npos);
  }
}

}  // namespace
}  // namespace lv::story
