// Each broken fixture story plants one class of fault into the base story; the checker must
// report exactly the expected findings (severity, code, file, event, node), and nothing for the
// base story itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GraphRules.h"
#include "StoryChecker.h"
#include "StoryFixture.h"
#include "TestFont.h"
#include "core/json/Json.h"
#include "plot/nodes/ChraNode.h"

namespace lv::story {
namespace {

using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;

// Reduces findings to sorted keys so that the order of reporting does not matter. Duplicates are
// kept, so a finding reported twice fails the comparison. The message is left out, which lets its
// wording change without touching the expected files.
std::vector<Key> Keys(const Findings& findings) {
  std::vector<Key> keys;
  for (const auto& f : findings.All()) {
    keys.emplace_back(SeverityName(f.severity), f.code, f.file, f.event, f.node);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Reads the expected list of a broken case, where each entry is an array in the order of Key:
// severity, code, file, event, node. Sorting it as in Keys makes the two lists directly
// comparable.
std::vector<Key> Expected(const std::string& brokenCase) {
  std::ifstream in(test::StoryFixture::Root() + "/broken/" + brokenCase + "/expected.json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Key> keys;
  for (const auto& e : core::ParseJson(text.str())) {
    keys.emplace_back(e.at(0), e.at(1), e.at(2), e.at(3), e.at(4));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Gives one readable line per finding for failure output, including the message that Keys drops.
std::string Describe(const Findings& findings) {
  std::string text;
  for (const auto& f : findings.All()) {
    text += std::string(SeverityName(f.severity)) + " " + f.code + " " + f.file + " " + f.event +
            "/" + f.node + ": " + f.message + "\n";
  }
  return text;
}

// Checks a fixture through the library call, not the command line, with valid sprites and a valid
// font so that those add no findings of their own.
Findings CheckFixture(const test::StoryFixture& fixture) {
  CheckOptions options;
  options.Content = fixture.Content();
  options.Sprites = test::StoryFixture::Sprites();
  options.Font = test::WriteFixtureFont(fixture.Scratch());
  return StoryChecker::Check(options);
}

TEST(CheckFixtures, BaseStoryHasNoFindings) {
  const test::StoryFixture fixture;
  const Findings findings = CheckFixture(fixture);
  EXPECT_TRUE(findings.All().empty()) << Describe(findings);
}

class BrokenFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(BrokenFixture, ReportsExactlyTheExpectedFindings) {
  const test::StoryFixture fixture(GetParam());
  const Findings findings = CheckFixture(fixture);
  const auto expected = Expected(GetParam());
  // Without this guard, an empty expected list would let a checker that reports nothing pass.
  ASSERT_FALSE(expected.empty()) << "a broken fixture must expect findings";
  EXPECT_EQ(Keys(findings), expected) << Describe(findings);
  // HasErrors must agree with the severities: a case that expects only warnings requires false.
  const bool expectsError = std::any_of(expected.begin(), expected.end(),
                                        [](const Key& k) { return std::get<0>(k) == "error"; });
  EXPECT_EQ(findings.HasErrors(), expectsError);
  for (const auto& f : findings.All()) {
    EXPECT_FALSE(f.message.empty()) << f.code;
  }
}

INSTANTIATE_TEST_SUITE_P(Story, BrokenFixture,
                         ::testing::ValuesIn(test::StoryFixture::BrokenCases()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           // The case name becomes part of the test name, so GoogleTest needs it
                           // to be unique and made of letters, digits and underscores.
                           return param.param;
                         });

TEST(CheckFixtures, UnreadableFileCarriesTheGamesOwnMessage) {
  const test::StoryFixture fixture("unreadable_character");
  const Findings findings = CheckFixture(fixture);
  // Asserted and not merely expected, because element 0 is read next.
  ASSERT_EQ(findings.All().size(), 1u) << Describe(findings);
  EXPECT_NE(findings.All()[0].message.find("加载角色文件失败 x1.json: "), std::string::npos)
      << findings.All()[0].message;
}

// The file cannot be read as a character, yet the finding must still name the event and the full
// node id, however long that id is.
TEST(CheckFixtures, AHugeNodeIdInAnUnreadableFileIsLocated) {
  // The same 200000-character string serves as start node, as key in Nodes and as the node's own
  // Id, so the location can be compared exactly.
  const std::string id(200000, 'n');
  const core::Json character = {
      {"ID", "x1"},
      {"PartNumber", 1},
      {"ObserveEvents",
       {{"x1_obs", {{"ID", "x1_obs"}, {"StartNodeId", id}, {"Nodes", {{id, {{"Id", id}}}}}}}}},
      {"ObserveEventIds", {"x1_obs"}}};
  const test::StoryFixture fixture;
  // The temporary stream is closed at the end of this statement, so the content is on disk before
  // the check reads it. It replaces the fixture's own x1.json.
  std::ofstream(fixture.Content() + "/Characters/x1.json") << character.dump();
  const Findings findings = CheckFixture(fixture);
  // Prints only the count on failure, since Describe would write out the huge id.
  ASSERT_EQ(findings.All().size(), 1u) << findings.All().size();
  EXPECT_EQ(findings.All()[0].code, "unreadable-file");
  EXPECT_EQ(findings.All()[0].event, "x1_obs");
  EXPECT_EQ(findings.All()[0].node, id);
}

TEST(CheckFixtures, AMissingContentFolderIsAnErrorNotACrash) {
  CheckOptions options;
  options.Content = test::StoryFixture::Root() + "/no-such-story";
  const Findings findings = StoryChecker::Check(options);
  EXPECT_TRUE(findings.HasErrors());
  const auto& all = findings.All();
  // Looks for one particular finding among possibly several, because a missing folder may lead to
  // more than one.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Finding& f) {
    return f.code == "missing-file" && f.file == "loop_events.json";
  })) << Describe(findings);
}

}  // namespace
}  // namespace lv::story

namespace lv::story {
namespace {

// Guards both the depth of the walk and its reporting: a cycle through every node must give one
// finding, not one per node.
TEST(GraphRules, ALongChainOfAdvancingNodesEndingInACycleIsOneFinding) {
  // 300000 change nodes in a row whose last leads back to the first: far deeper than a walk
  // that recursed per node could go. Built in memory: the file form of such an event is not
  // what this is about.
  constexpr int kNodes = 300000;
  auto event = std::make_shared<plot::PlotUnit>();
  event->ID = "long";
  event->StartNodeId = "n0";
  // The modulo closes the ring: n0 leads to n1, and n299999 leads to n(300000 % 300000), which is
  // n0. The Object type makes these nodes change nothing, so only their links matter.
  for (int i = 0; i < kNodes; ++i) {
    event->Nodes.Set("n" + std::to_string(i),
                     std::make_shared<plot::ChraNode>("n" + std::to_string(i),
                                                      "n" + std::to_string((i + 1) % kNodes),
                                                      "杯子", plot::ChangeTypes::Object));
  }
  Findings findings;
  GraphRules::CheckEvent({"Characters/x1.json", "long", EventKind::Other, nullptr, event},
                         findings);
  ASSERT_EQ(findings.All().size(), 1u) << Describe(findings);
  EXPECT_EQ(findings.All()[0].code, "advance-cycle");
  // The cycle is reported at n0, which is both the start node and the node the last link returns
  // to.
  EXPECT_EQ(findings.All()[0].node, "n0");
}

}  // namespace
}  // namespace lv::story
