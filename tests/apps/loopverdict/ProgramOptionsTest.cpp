/*
 * Checks how a command line becomes ProgramOptions, and how a wrong one is refused. Each test
 * passes only the arguments after the program name to ParseLine, which builds the argv that Parse
 * expects. A refusal shows as an empty optional together with a filled error text.
 */
#include "loopverdict/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lv::app {
namespace {

// Takes args by value because argv needs writable strings. The program name goes in before the
// pointers are collected, since inserting later could move the strings and leave the pointers
// dangling.
std::optional<ProgramOptions> ParseLine(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "loopverdict");
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  return ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ProgramOptionsTest, EveryOptionIsTaken) {
  std::string error;
  const auto options =
      ParseLine({"--content", "/c", "--saves", "/s", "--seed", "42", "--window", "720x1280",
                 "--headless", "--script", "run.txt", "--log", "--json"},
                error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Content, "/c");
  EXPECT_EQ(options->Saves, "/s");
  EXPECT_EQ(options->Seed, 42u);
  EXPECT_EQ(options->Run.Backend.Size.x, 720.0f);
  EXPECT_EQ(options->Run.Backend.Size.y, 1280.0f);
  EXPECT_TRUE(options->Run.Backend.Headless);
  EXPECT_EQ(options->Run.Script, "run.txt");
  EXPECT_TRUE(options->Log);
  EXPECT_TRUE(options->Json);
}

TEST(ProgramOptionsTest, TheDefaultsAreTheShippedStoryTheUsersFolderAndAPortraitWindow) {
  std::string error;
  const auto options = ParseLine({}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Content, ProgramOptions::DefaultContent());
  EXPECT_TRUE(options->Saves.empty()) << "the system's per-user folder";
  // No seed stays distinguishable from a seed of 0, because the option is an optional.
  EXPECT_FALSE(options->Seed);
  EXPECT_FALSE(options->Run.Backend.Headless);
  // Only the portrait shape is checked, so the default size can change without breaking the test.
  EXPECT_LT(options->Run.Backend.Size.x, options->Run.Backend.Size.y);
  EXPECT_FALSE(options->Log);
  EXPECT_FALSE(options->Json);
}

TEST(ProgramOptionsTest, WrongCommandLinesAreRefusedWithTheProblemAndTheUsage) {
  // 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold. "1x" shows that trailing
  // characters are refused, and "0x10" is a window of zero width.
  const std::vector<std::vector<std::string>> wrong = {
      {"--frobnicate"}, {"--content"},       {"--seed", "-1"},     {"--seed", "4294967296"},
      {"--seed", "1x"}, {"--window", "100"}, {"--window", "0x10"}, {"--script"},
      {"--headless"},  // nothing would end a headless run without a script
  };
  for (const auto& args : wrong) {
    // A fresh string for each case, so the usage text cannot be left over from the case before.
    std::string error;
    EXPECT_FALSE(ParseLine(args, error)) << args.front();
    EXPECT_NE(error.find("usage: loopverdict"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lv::app
