// The nodes that yield something to show: the three dialogue nodes, EndNode, NavigateNode.
#include <gtest/gtest.h>

#include "plot/FakeGameFlow.h"
#include "plot/PlotTestHelpers.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/NavigateNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::plot {
namespace {

using testing::FakeGameFlow;
using testing::MakeChoice;
using testing::MakeCondition;

// The replacement happens in the constructor and needs an exact match. "主角" is stored as "重黎",
// while the same name with a trailing space is kept as given and an absent name stays absent.
TEST(DialogueNode, SpeakerRuleForEveryClass) {
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"主角", "重黎"}, {"猫", "猫"}, {"主角 ", "主角 "}, {std::nullopt, std::nullopt}};
  for (const auto& [given, stored] : cases) {
    EXPECT_EQ(PlotDialogueNode("d", "n", given, "t", {}, 0).speakerName, stored);
    EXPECT_EQ(ObverseDialogueNode("d", "n", given, "t", 0, {}, {}).speakerName, stored);
    EXPECT_EQ(JudgeDialogueNode("d", "n", given, "t", 0, {}, {}).speakerName, stored);
  }
}

// The type is set by construction alone, without running the node.
TEST(DialogueNode, EachClassSetsItsType) {
  EXPECT_EQ(PlotDialogueNode("d", "n", "s", "t", {}, 0).Type, DialogueType::Dialogue);
  EXPECT_EQ(ObverseDialogueNode("d", "n", "s", "t", 0, {}, {}).Type, DialogueType::Observe);
  EXPECT_EQ(JudgeDialogueNode("d", "n", "s", "t", 0, {}, {}).Type, DialogueType::Judge);
}

// The suffix is added to the stored name, after the replacement: "主角" becomes "重黎" and is shown as
// "重黎.char". An absent speaker counts as empty, which leaves just ".char".
TEST(PlotDialogueNode, SpeakerCarriesTheSuffix) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"主角", "重黎.char"}, {"猫", "猫.char"}, {std::nullopt, ".char"}, {"", ".char"}};
  for (const auto& [speaker, shown] : cases) {
    FakeGameFlow flow;
    PlotDialogueNode node("d", "n", speaker, "t", {}, 0);
    // std::get throws if the result holds another payload type, which fails the test.
    const auto payload = std::get<std::shared_ptr<PlotDialoguePayload>>(node.Execute(flow).Payload);
    EXPECT_EQ(payload->Speaker, shown);
  }
}

// With trust at 2, open has no conditions and passes, locked needs at least 5 and fails, and
// earned needs exactly 2 and passes. The null entry is skipped. The choice on the unset variable
// "nope" stays locked, so an unknown variable fails its condition.
TEST(PlotDialogueNode, OffersThePresentUnlockedChoicesInOrder) {
  FakeGameFlow flow;
  flow.SetVar(VarType::Player, "trust", 2);
  const auto open = MakeChoice("open", "n1");
  const auto locked = MakeChoice(
      "locked", "n2", {MakeCondition(VarType::Player, "trust", ConditionType::AtLeast, 5)});
  const auto unknown = MakeChoice(
      "unknown", "n3", {MakeCondition(VarType::Player, "nope", ConditionType::AtMost, 5)});
  const auto earned = MakeChoice(
      "earned", "n4", {MakeCondition(VarType::Player, "trust", ConditionType::Equal, 2)});
  PlotDialogueNode node("d", "after", "猫", "喵？", {open, locked, nullptr, unknown, earned}, 5);

  const NodeExecResult result = node.Execute(flow);
  ASSERT_EQ(result.Type, NodeExecResultType::ShowDialogue);
  const auto payload = std::get<std::shared_ptr<PlotDialoguePayload>>(result.Payload);
  EXPECT_EQ(payload->Text, "喵？");
  EXPECT_EQ(payload->NextNodeId, "after");
  EXPECT_EQ(payload->TimeLimitSeconds, 5);
  // The node's own records, in a new list.
  EXPECT_EQ(payload->Choices, (ChoiceList{open, earned}));
  // Filtering leaves the node's list whole, null entry included, so a later run can choose afresh
  // from all five.
  EXPECT_EQ(node.Choices.size(), 5u);
}

// Both question classes filter key 0 of Bugs through the player's holdings.
struct QuestionFixture {
  // Choices are matched with the player's holdings by their text, "held", and not by their id,
  // which is "c_held".
  std::shared_ptr<Choice> held = MakeChoice("held", "n1");
  std::shared_ptr<Choice> missing = MakeChoice("missing", "n2");
  // Has the same text as held but is stored under key 1. It would pass the filter if that key were
  // read, so its absence from the results shows that only key 0 counts.
  std::shared_ptr<Choice> elsewhere = MakeChoice("held", "n3");
  // Key 1 is set first, so code that took the first entry instead of looking up key 0 would be
  // caught. The list under key 0 mixes an unheld choice, a null and a held one.
  ChoiceTable WithKeyZero() const {
    ChoiceTable bugs;
    bugs.Set(1, {elsewhere});
    bugs.Set(0, {missing, nullptr, held});
    return bugs;
  }
  ChoiceTable WithoutKeyZero() const {
    ChoiceTable bugs;
    bugs.Set(1, {elsewhere});
    return bugs;
  }
};

// The holdings are crossed on purpose: the keyword list has "held" and the bug list has "missing".
// Filtering through the wrong list would offer the other choice.
TEST(ObverseDialogueNode, OffersTheHeldKeywordsOfKeyZero) {
  QuestionFixture f;
  FakeGameFlow flow;
  flow.Keywords = {"held"};
  flow.Bugs = {"missing"};
  ObverseDialogueNode node("q", "after", "主角", "他在[喂猫]", 2, f.WithKeyZero(), {"喂猫"});
  const NodeExecResult result = node.Execute(flow);
  ASSERT_EQ(result.Type, NodeExecResultType::ShowObverse);
  const auto payload = std::get<std::shared_ptr<ObverseDialoguePayload>>(result.Payload);
  // The question classes pass on the stored name without the ".char" suffix that plot dialogue
  // adds.
  EXPECT_EQ(payload->Speaker, "重黎");
  EXPECT_EQ(payload->Text, "他在[喂猫]");
  EXPECT_EQ(payload->NextNodeId, "after");
  EXPECT_EQ(payload->QuestionNumber, 2);
  EXPECT_EQ(payload->WordsToReplace, std::vector<std::string>{"喂猫"});
  EXPECT_EQ(payload->HadBugs.Keys(), std::vector<std::int32_t>{0});
  EXPECT_EQ(*payload->HadBugs.Find(0), ChoiceList{f.held});
  // The node's own table keeps its three entries; the filtered list is a separate one.
  EXPECT_EQ(node.Bugs.Find(0)->size(), 3u);
}

// The mirror image of the observe test: here the bug list decides and the keyword list is the
// decoy.
TEST(JudgeDialogueNode, OffersTheHeldBugsOfKeyZero) {
  QuestionFixture f;
  FakeGameFlow flow;
  flow.Keywords = {"missing"};
  flow.Bugs = {"held"};
  JudgeDialogueNode node("j", "after", "猫", "判决", 3, f.WithKeyZero(), {"判决"});
  const NodeExecResult result = node.Execute(flow);
  ASSERT_EQ(result.Type, NodeExecResultType::ShowJudgement);
  const auto payload = std::get<std::shared_ptr<JudgeDialoguePayload>>(result.Payload);
  EXPECT_EQ(payload->Speaker, "猫");
  EXPECT_EQ(payload->JudgeNumber, 3);
  EXPECT_EQ(payload->WordsToReplace, std::vector<std::string>{"判决"});
  EXPECT_EQ(*payload->HadBugs.Find(0), ChoiceList{f.held});
  EXPECT_EQ(payload->HadBugs.size(), 1u);
}

// Without key 0 the resulting table is empty. With key 0 but nothing held, the entry exists and
// its list is empty, so a reader has to handle both a missing entry and an empty one.
TEST(QuestionNodes, KeyZeroDecidesWhetherTheTableHasAnEntry) {
  QuestionFixture f;
  FakeGameFlow flow;  // holds nothing
  ObverseDialogueNode withoutZero("q", "n", "s", "t", 1, f.WithoutKeyZero(), {});
  const auto none =
      std::get<std::shared_ptr<ObverseDialoguePayload>>(withoutZero.Execute(flow).Payload);
  EXPECT_TRUE(none->HadBugs.empty());

  JudgeDialogueNode withZero("j", "n", "s", "t", 1, f.WithKeyZero(), {});
  const auto empty =
      std::get<std::shared_ptr<JudgeDialoguePayload>>(withZero.Execute(flow).Payload);
  ASSERT_NE(empty->HadBugs.Find(0), nullptr);
  EXPECT_TRUE(empty->HadBugs.Find(0)->empty());
}

// The payload is dereferenced so that the card's contents are compared and not the pointers.
// Showing a card makes no game call.
TEST(EndNode, ShowsItsCard) {
  FakeGameFlow flow;
  EndNode node("end", "n", "结局一", "描述");
  const NodeExecResult result = node.Execute(flow);
  ASSERT_EQ(result.Type, NodeExecResultType::LoopEnd);
  EXPECT_EQ(*std::get<std::shared_ptr<EndNodePayload>>(result.Payload),
            EndNodePayload("结局一", "描述"));
  EXPECT_TRUE(flow.Calls.empty());
}

// The node only reports where to go. Looking up the event is left to the runner, which is why no
// game call is recorded here.
TEST(NavigateNode, NamesTheTargetAndDoesNothingElse) {
  FakeGameFlow flow;
  NavigateNode node("nav", "n", "other1", NavigateType::OtherEvent);
  const NodeExecResult result = node.Execute(flow);
  ASSERT_EQ(result.Type, NodeExecResultType::NavigateEvent);
  const auto info = std::get<std::shared_ptr<NavigateInfo>>(result.Payload);
  EXPECT_EQ(info->TargetEventId, "other1");
  EXPECT_EQ(info->NavigateType, NavigateType::OtherEvent);
  EXPECT_TRUE(flow.Calls.empty());
}

}  // namespace
}  // namespace lv::plot
