// The command lines of check and explore: their printed forms and exit statuses.

#include "StoryCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayCommand.h"
#include "StoryFixture.h"
#include "TestFont.h"
#include "core/json/Json.h"

namespace lv::story {
namespace {

// Runs the check and explore commands in process, with string streams in place of the console, and
// compares exit status, output and error text. The Check and Explore helpers gather these three
// into one Output, and JsonLines parses output that holds one JSON value per line. One test goes
// further: it has explore write a script for each ending, replays each with the play command, and
// compares the final card with the title in the story's own file. The tests at the end run both
// commands through one table to hold them to the same error and help forms.
struct Output {
  int status = 0;
  std::string out;
  std::string err;
};

// Supplies sprites and a font along with the content, so a clean story gives no asset warnings.
// Extra arguments, such as --json, go after these. Tests that need other asset folders or a faulty
// command line call RunCheckCommand directly.
Output Check(const test::StoryFixture& fixture, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--content", fixture.Content(),
                                   "--sprites", test::StoryFixture::Sprites(),
                                   "--font",    test::WriteFixtureFont(fixture.Scratch())};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCheckCommand(args, out, err);
  return {status, out.str(), err.str()};
}

Output Explore(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunExploreCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Each line must be a complete JSON value, so this also fails a test whose --json output contains
// plain text.
std::vector<core::Json> JsonLines(const std::string& text) {
  std::vector<core::Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(core::ParseJson(line));
  }
  return lines;
}

// The title of the card of the ending event stored under endId, read from the file itself.
std::string EndTitleInFile(const std::string& content, const std::string& endId) {
  std::ifstream in(content + "/end_events.json");
  std::stringstream text;
  text << in.rdbuf();
  const core::Json document = core::ParseJson(text.str());
  for (const auto& entry : document["EndEvents"]) {
    // Matches the ending by its EndId member, not by its position in the array.
    if (entry["EndId"] != endId) {
      continue;
    }
    for (const auto& [id, node] : entry["PlotUnit"]["Nodes"].items()) {
      // A search limited to position 0 is a prefix test: the type text only has to begin with
      // EndNode, whatever follows.
      if (node["$type"].get<std::string>().rfind("EndNode", 0) == 0) {
        return node["Endtitle"];
      }
    }
  }
  return "(no such ending)";
}

TEST(CheckCommand, CleanStoryExitsZeroWithASummary) {
  const test::StoryFixture fixture;
  const Output result = Check(fixture);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "0 errors, 0 warnings\n");
}

TEST(CheckCommand, HumanFormNamesFileEventAndNodeAndExitsOneOnAnError) {
  const test::StoryFixture fixture("bad_node_id");
  const Output result = Check(fixture);
  EXPECT_EQ(result.status, 1);
  // The finding must open the output: severity, file, then event/node.
  EXPECT_EQ(result.out.rfind("error: Characters/x1.json: x1_obs/a: ", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("[bad-node-id]"), std::string::npos);
  // The leading newline requires the summary to start a line of its own. The count of one takes
  // the singular, while zero takes the plural.
  EXPECT_NE(result.out.find("\n1 error, 0 warnings\n"), std::string::npos) << result.out;
}

TEST(CheckCommand, WarningsAloneExitZero) {
  const test::StoryFixture fixture("unreachable_node");
  const Output result = Check(fixture);
  // Only errors raise the exit status; the finding is still printed.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("warning: Characters/x1.json: x1_obs/lost: ", 0), 0u) << result.out;
}

TEST(CheckCommand, JsonFormGivesOneObjectPerFinding) {
  const test::StoryFixture fixture("missing_end_events");
  const Output result = Check(fixture, {"--json"});
  EXPECT_EQ(result.status, 1);
  const auto lines = JsonLines(result.out);
  // The first finding is about the file as a whole, so its event is null. Ids compare as text,
  // where "10" comes before "2", which is why "9" can stand last.
  ASSERT_EQ(lines.size(), 7u) << result.out;
  for (const auto& line : lines) {
    for (const char* member : {"severity", "file", "event", "node", "code", "message"}) {
      EXPECT_TRUE(line.contains(member)) << member << " in " << line.dump();
    }
    EXPECT_EQ(line["severity"], "error");
    EXPECT_EQ(line["file"], "end_events.json");
    EXPECT_TRUE(line["node"].is_null());
  }
  EXPECT_TRUE(lines.front()["event"].is_null());  // the missing file itself
  EXPECT_EQ(lines.back()["event"], "9");          // sorted by event id as text
}

TEST(CheckCommand, MissingAssetsAreWarnedAboutOnceNotPerName) {
  const test::StoryFixture fixture;
  std::ostringstream out;
  std::ostringstream err;
  // The scratch folder stands in for both asset folders, and neither holds what its option needs.
  // The result must be one warning for fonts and one for sprites, in that order, however many
  // assets the story names.
  const int status = RunCheckCommand({"--content", fixture.Content(), "--sprites",
                                      fixture.Scratch(), "--font", fixture.Scratch(), "--json"},
                                     out, err);
  EXPECT_EQ(status, 0);
  std::vector<std::string> codes;
  for (const auto& line : JsonLines(out.str())) {
    codes.push_back(line["code"]);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"no-font", "no-sprites"})) << out.str();
}

TEST(CheckCommand, CommandLineErrorsExitOneWithAReason) {
  // One case is an unknown option, the other a known option without its value.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--content"}}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCheckCommand(args, out, err), 1);
    EXPECT_NE(err.str().find("usage: loopverdict-story check"), std::string::npos);
    // The usage text goes to the error stream alone, so a reader of the normal output gets nothing
    // to parse.
    EXPECT_TRUE(out.str().empty());
  }
}

TEST(ExploreCommand, JsonSummaryHasTheContractsMembers) {
  const test::StoryFixture fixture;
  const Output result =
      Explore({"--content", fixture.Content(), "--runs", "3", "--seed", "5", "--json"});
  EXPECT_EQ(result.status, 0) << result.out;
  const auto lines = JsonLines(result.out);
  ASSERT_FALSE(lines.empty());
  // The summary is the last line; the test accepts other JSON lines before it.
  const auto& summary = lines.back();
  EXPECT_EQ(summary["runs"], 3);
  for (const char* member : {"endings", "keywords", "bugs", "events", "nodes", "stuck", "errors"}) {
    EXPECT_TRUE(summary.contains(member)) << member;
  }
  EXPECT_EQ(summary["keywords"]["total"], 42);
  EXPECT_TRUE(summary["keywords"]["missing"].is_array());
  for (const auto& [id, ending] : summary["endings"].items()) {
    EXPECT_TRUE(ending["script"].is_array()) << id;
    // An ending is listed only if a run reached it, so its count starts at 1.
    EXPECT_GE(ending["runs"].get<int>(), 1) << id;
  }
}

TEST(ExploreCommand, WrittenScriptsReplayWithPlayToTheirEndings) {
  const test::StoryFixture fixture;
  const std::string scripts = fixture.Scratch() + "/scripts";
  // The seed must equal the one given to play below, because a script replays the same story only
  // with the same random choices.
  const Output result = Explore({"--content", fixture.Content(), "--runs", "10", "--seed", "4",
                                 "--steps", "300", "--scripts", scripts, "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto summary = JsonLines(result.out).back();
  // Without this check, an empty set of endings would skip the loop and pass with nothing
  // replayed.
  ASSERT_FALSE(summary["endings"].empty());
  for (const auto& [id, ending] : summary["endings"].items()) {
    const std::string file = scripts + "/ending-" + id + ".txt";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::ostringstream out;
    std::ostringstream err;
    // An empty input: the commands have to come from the script file.
    std::istringstream none;
    // Each replay gets its own save folder, so progress saved by one ending cannot change the
    // next.
    const std::string saves = fixture.Scratch() + "/saves-" + id;
    ASSERT_EQ(RunPlayCommand({"--content", fixture.Content(), "--saves", saves, "--script", file,
                              "--seed", "4", "--json"},
                             none, out, err, false),
              0)
        << err.str();
    // The last card the replay shows is the card of the ending the explorer reported.
    std::string lastTitle;
    // Each card overwrites the title before it, so the last one remains. Lines without a show
    // member yield the empty default and are passed over.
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
  const Output result = Explore({"--content", fixture.Content(), "--runs", "5"});
  // A stuck state counts as a failure of the run, even though the command line itself is valid.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("stuck in state CharacterObserve, last at "), std::string::npos)
      << result.out;
}

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Pairs a command with the name it prints and an option its help must list, so one loop can test
// both.
struct NamedCommand {
  const char* name;
  Command run;
  const char* option;  // one option its help names
};

constexpr NamedCommand kCommands[] = {{"check", &RunCheckCommand, "--sprites DIR"},
                                      {"explore", &RunExploreCommand, "--scripts DIR"}};

TEST(StoryCommands, AMissingContentFolderIsOneLineAndExitOne) {
  const std::string missing = test::StoryFixture::Root() + "/no-such-story";
  for (const auto& command : kCommands) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(command.run({"--content", missing}, out, err), 1) << command.name;
    // The whole error text is compared, so any extra line, such as the usage text, would fail the
    // test.
    EXPECT_EQ(err.str(), std::string("loopverdict-story ") + command.name +
                             ": the content folder \"" + missing + "\" does not exist\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(StoryCommands, HelpShowsEachCommandsOptions) {
  for (const auto& command : kCommands) {
    std::ostringstream out;
    std::ostringstream err;
    // Help that was asked for is a success and goes to normal output, unlike the usage text after
    // a faulty command line.
    EXPECT_EQ(command.run({"--help"}, out, err), 0) << command.name;
    EXPECT_EQ(out.str().rfind(std::string("usage: loopverdict-story ") + command.name, 0), 0u);
    EXPECT_NE(out.str().find(command.option), std::string::npos) << out.str();
  }
}

TEST(ExploreCommand, BadNumbersAreCommandLineErrors) {
  // The cases are a count below 1, a word, a negative seed, a number with trailing text ("5s" must
  // not be read as 5), and an option without its value.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--runs", "0"}, std::vector<std::string>{"--runs", "x"},
        std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--steps", "5s"},
        std::vector<std::string>{"--runs"}}) {
    const Output result = Explore(args);
    EXPECT_EQ(result.status, 1) << args[0];
    EXPECT_NE(result.err.find("usage: loopverdict-story explore"), std::string::npos);
  }
}

}  // namespace
}  // namespace lv::story
