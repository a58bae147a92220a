// The command line of check: its printed forms and exit statuses.

#include "CheckCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "CommandOutput.h"
#include "StoryFixture.h"
#include "TestFont.h"

namespace lv::story {
namespace {

using test::CommandOutput;
using test::JsonLines;

// Runs the command in process and returns its status with both streams. The fixture supplies valid
// content, sprites and a font, so a finding comes from the planted fault or from an extra
// argument.
CommandOutput Check(const test::StoryFixture& fixture, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--content", fixture.Content(),
                                   "--sprites", test::StoryFixture::Sprites(),
                                   "--font",    test::WriteFixtureFont(fixture.Scratch())};
  // Extra arguments go after the standard ones, so a test can add a flag without restating the
  // paths.
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCheckCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CheckCommand, CleanStoryExitsZeroWithASummary) {
  const test::StoryFixture fixture;
  const CommandOutput result = Check(fixture);
  EXPECT_EQ(result.status, 0);
  // The whole output is compared, so a stray line would fail the test. Zero takes the plural form,
  // while a single error is printed as "1 error" in the next test.
  EXPECT_EQ(result.out, "0 errors, 0 warnings\n");
}

TEST(CheckCommand, HumanFormNamesFileEventAndNodeAndExitsOneOnAnError) {
  const test::StoryFixture fixture("bad_node_id");
  const CommandOutput result = Check(fixture);
  EXPECT_EQ(result.status, 1);
  // rfind with position 0 can match only at the start of the text, so this is a prefix test: it
  // gives 0 on a match and npos otherwise.
  EXPECT_EQ(result.out.rfind("error: Characters/x1.json: x1_obs/a: ", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("[bad-node-id]"), std::string::npos);
  // The leading newline requires the summary to start a line of its own after the finding.
  EXPECT_NE(result.out.find("\n1 error, 0 warnings\n"), std::string::npos) << result.out;
}

TEST(CheckCommand, WarningsAloneExitZero) {
  const test::StoryFixture fixture("unreachable_node");
  const CommandOutput result = Check(fixture);
  // The exit status follows errors alone; the warning is still printed, as the next check shows.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("warning: Characters/x1.json: x1_obs/lost: ", 0), 0u) << result.out;
}

TEST(CheckCommand, JsonFormGivesOneObjectPerFinding) {
  const test::StoryFixture fixture("missing_end_events");
  const CommandOutput result = Check(fixture, {"--json"});
  EXPECT_EQ(result.status, 1);
  const auto lines = JsonLines(result.out);
  // The assertion stops the test on a wrong count, which also keeps front() and back() below from
  // reading an empty list.
  ASSERT_EQ(lines.size(), 7u) << result.out;
  for (const auto& line : lines) {
    // Members must be present even when they have no value: node is null in these findings but may
    // not be left out.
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

// Calls the command directly because Check would write a font into the scratch folder, and here
// that folder has to lack both fonts and sprites.
TEST(CheckCommand, MissingAssetsAreWarnedAboutOnceNotPerName) {
  const test::StoryFixture fixture;
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCheckCommand({"--content", fixture.Content(), "--sprites",
                                      fixture.Scratch(), "--font", fixture.Scratch(), "--json"},
                                     out, err);
  EXPECT_EQ(status, 0);
  std::vector<std::string> codes;
  for (const auto& line : JsonLines(out.str())) {
    codes.push_back(line["code"]);
  }
  // The comparison fixes both the number and the order of the codes: one finding for the font,
  // then one for the sprites, with status 0 because both are warnings.
  EXPECT_EQ(codes, (std::vector<std::string>{"no-font", "no-sprites"})) << out.str();
}

TEST(CheckCommand, AMissingContentFolderIsOneLineAndHelpListsTheOptions) {
  const std::string missing = test::StoryFixture::Root() + "/no-such-story";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCheckCommand({"--content", missing}, out, err), 1);
  // The exact match allows a single line on the error stream, and the empty output below shows
  // that no summary follows it.
  EXPECT_EQ(err.str(),
            "loopverdict-story check: the content folder \"" + missing + "\" does not exist\n");
  EXPECT_EQ(out.str(), "");
  std::ostringstream help;
  // err still holds the text of the earlier run, so only the help stream is examined from here on.
  EXPECT_EQ(RunCheckCommand({"--help"}, help, err), 0);
  EXPECT_EQ(help.str().rfind("usage: loopverdict-story check", 0), 0u) << help.str();
  EXPECT_NE(help.str().find("--sprites DIR"), std::string::npos) << help.str();
}

TEST(CheckCommand, CommandLineErrorsExitOneWithAReason) {
  // Covers an unknown option and an option whose value is missing; both must print the usage on
  // the error stream and nothing on the output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--content"}}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCheckCommand(args, out, err), 1);
    EXPECT_NE(err.str().find("usage: loopverdict-story check"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
}  // namespace lv::story
