/*
 * Drives a PlotRunner over small in-memory events and checks which callbacks it fires, the node id
 * it rests at and the log lines it writes. The fixture turns callbacks into strings in one list,
 * so a whole walk is compared with one expected vector. StartEvent begins a walk, which runs
 * through advancing nodes until one shows something or the walk ends; OnClickNext then resumes it
 * with the id of the answer. FakeGameFlow takes the place of the game: it supplies variables and
 * events and records the calls that nodes make.
 */
#include "plot/PlotRunner.h"

#include <gtest/gtest.h>

#include "core/log/ScopedLogCapture.h"
#include "plot/FakeGameFlow.h"
#include "plot/PlotTestHelpers.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"

namespace lv::plot {
namespace {

using core::LogLevel;
using testing::FakeGameFlow;
using testing::MakeChoice;
using testing::MakeCondition;

// The walk finds nodes by the key given here, not by the id inside the node. That is why several
// Line nodes, whose own id is "line", can be stored as "one", "n1" or "t1".
std::shared_ptr<PlotUnit> MakeEvent(
    std::string id, std::optional<std::string> start,
    std::vector<std::pair<std::string, std::shared_ptr<BaseNode>>> nodes) {
  auto unit = std::make_shared<PlotUnit>();
  unit->ID = std::move(id);
  unit->StartNodeId = std::move(start);
  for (auto& [key, node] : nodes) {
    unit->Nodes.Set(key, node);
  }
  return unit;
}

// A dialogue node stops the walk, and its fixed text makes it show up in the records as "line:喵".
// An empty next id means that nothing follows the line.
std::shared_ptr<BaseNode> Line(std::string next, ChoiceList choices = {}) {
  return std::make_shared<PlotDialogueNode>("line", std::move(next), "猫", "喵", std::move(choices),
                                            0);
}

// Advances without showing anything, so a chain of these is walked inside a single call of the
// runner.
std::shared_ptr<BaseNode> Act(std::optional<std::string> next) {
  return std::make_shared<ActionNode>("act", std::move(next), ActionType::Vibrate);
}

// Records what the runner hands out, in order ("start", "line:喵", "end", ...).
class RunnerFixture : public ::testing::Test {
 protected:
  // The subscriptions are made before a test body runs, so the records include the "start" of its
  // first event.
  RunnerFixture() : runner(flow) {
    runner.StartDialogue.Subscribe([this] { seen.push_back("start"); });
    runner.OnDialogueEnd.Subscribe([this] { seen.push_back("end"); });
    runner.OnShowPlotDialogue.Subscribe([this](std::shared_ptr<PlotDialoguePayload> payload) {
      seen.push_back("line:" + payload->Text.value_or(""));
      lastLine = payload;
    });
    runner.OnShowObverseDialogue.Subscribe([this](std::shared_ptr<ObverseDialoguePayload> payload) {
      seen.push_back("observe:" + payload->Text.value_or(""));
    });
    runner.OnShowJudgeDialogue.Subscribe([this](std::shared_ptr<JudgeDialoguePayload> payload) {
      seen.push_back("judge:" + payload->Text.value_or(""));
    });
    runner.OnShowLoopEnd.Subscribe([this](std::shared_ptr<EndNodePayload> payload) {
      seen.push_back("card:" + payload->Endtitle.value_or(""));
    });
  }

  // Picks the runner's step lines out of the captured Info messages by their prefix, leaving other
  // Info output out of the comparison.
  std::vector<std::string> StepLines() const {
    std::vector<std::string> steps;
    for (const auto& message : log.Sink().Messages(LogLevel::Info)) {
      // With a start position of 0, rfind can match only at the beginning, so this is a prefix
      // test.
      if (message.rfind("Current Node ID: ", 0) == 0) {
        steps.push_back(message);
      }
    }
    return steps;
  }

  // Members are built in declaration order and destroyed in reverse. The log capture therefore
  // covers the runner's whole lifetime, and flow exists before the runner is constructed with it.
  core::ScopedLogCapture log;
  FakeGameFlow flow;
  PlotRunner runner;
  std::vector<std::string> seen;
  // Stays null until a plot dialogue is shown, so a test has to check it before reading the
  // payload.
  std::shared_ptr<PlotDialoguePayload> lastLine;
};

// An empty start id is still logged as one step, with nothing after the prefix. The walk then
// ends, and node "n1" is not used as a fallback.
TEST_F(RunnerFixture, EmptyStartEndsAtOnceWithOneStepLine) {
  runner.StartEvent(MakeEvent("e", "", {{"n1", Line("")}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(StepLines(), std::vector<std::string>{"Current Node ID: "});
}

// StartEvent alone walks eff, change, if and line. The variable v is 1, so the condition passes
// and the branch goes to "line"; the false branch "other" is not in the event at all. The recorded
// game calls show that each node acts before the next one is entered.
TEST_F(RunnerFixture, AdvancingChainEndsInOneDialogueWithAStepLinePerNode) {
  flow.SetVar(VarType::Player, "v", 1);
  auto branch = std::make_shared<IfNode>(
      "if", std::vector<Condition>{MakeCondition(VarType::Player, "v", ConditionType::Equal, 1)},
      "line", "other", false);
  auto effect = std::make_shared<EffectNode>(
      "eff", "change", std::vector<Effect>{Effect("v", VarType::Player, true, 1)});
  auto change = std::make_shared<ChraNode>("change", "if", "猫", ChangeTypes::Character);
  runner.StartEvent(MakeEvent(
      "e", "eff", {{"eff", effect}, {"change", change}, {"if", branch}, {"line", Line("")}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵"}));
  EXPECT_EQ(StepLines(),
            (std::vector<std::string>{"Current Node ID: eff", "Current Node ID: change",
                                      "Current Node ID: if", "Current Node ID: line"}));
  EXPECT_EQ(runner.currentNodeId(), "line");
  EXPECT_EQ(flow.Calls,
            (std::vector<std::string>{"ApplyEffect:v", "ChangeCharacter:猫", "GetVarValue:v"}));
}

// The list elements are shared pointers, so equality here means the very same Choice objects and
// not copies with equal fields.
TEST_F(RunnerFixture, HandsOutTheNodesOwnChoiceRecords) {
  const auto choice = MakeChoice("a", "line2");
  runner.StartEvent(MakeEvent("e", "line", {{"line", Line("next", {choice})}}));
  ASSERT_NE(lastLine, nullptr);
  EXPECT_EQ(lastLine->Choices, ChoiceList{choice});
  EXPECT_EQ(lastLine->NextNodeId, "next");
}

// One answer given while the runner rests at node "one", with the callbacks expected from it. The
// name becomes part of the test name, so it must be unique and made of letters and digits.
struct ClickCase {
  const char* name;
  std::optional<std::string> answer;
  std::vector<std::string> seenAfter;
};

class RunnerClickTest : public RunnerFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RunnerClickTest, AnswerDecidesWhereTheWalkGoes) {
  auto second = std::make_shared<PlotDialogueNode>("two", "", "猫", "二", ChoiceList{}, 0);
  runner.StartEvent(MakeEvent("e", "one", {{"one", Line("two")}, {"two", second}}));
  // Drops "start" and the first line, so that each case lists only what its answer caused.
  seen.clear();
  runner.OnClickNext(GetParam().answer);
  EXPECT_EQ(seen, GetParam().seenAfter);
}

// The walk goes on only for "two", the id of another node in the event. Repeating the resting
// node's id "one" ends the dialogue just as an unknown, absent or empty id does.
INSTANTIATE_TEST_SUITE_P(Answers, RunnerClickTest,
                         ::testing::Values(ClickCase{"sameNodeEnds", "one", {"end"}},
                                           ClickCase{"otherNodeContinues", "two", {"line:二"}},
                                           ClickCase{"unknownIdEnds", "noChange", {"end"}},
                                           ClickCase{"absentIdEnds", std::nullopt, {"end"}},
                                           ClickCase{"emptyIdEnds", "", {"end"}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Ending clears the current node id but keeps the event, so a later answer is still looked up in
// it and "two" is shown without a new "start".
TEST_F(RunnerFixture, AnsweringAgainAfterTheEndWorksOnTheOldEvent) {
  auto second = std::make_shared<PlotDialogueNode>("two", "", "猫", "二", ChoiceList{}, 0);
  runner.StartEvent(MakeEvent("e", "one", {{"one", Line("two")}, {"two", second}}));
  runner.OnClickNext("one");
  EXPECT_EQ(runner.currentNodeId(), std::nullopt);
  runner.OnClickNext("two");
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵", "end", "line:二"}));
}

TEST_F(RunnerFixture, BranchWithoutItsIdContinuesAtTheNodesNext) {
  // No conditions and IsAnd false: the branch is the absent FalseNodeId, so the walk goes on at
  // NextNodeId (initially TrueNodeId).
  auto branch =
      std::make_shared<IfNode>("if", std::vector<Condition>{}, "line", std::nullopt, false);
  runner.StartEvent(MakeEvent("e", "if", {{"if", branch}, {"line", Line("")}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵"}));
}

// The fake finds events by navigation type and id together. Entering the target moves CurrentEvent
// to it and begins at its start id "t1", but fires no second "start".
TEST_F(RunnerFixture, NavigationEntersTheFoundEventInTheSameCall) {
  auto target = MakeEvent("other", "t1", {{"t1", Line("")}});
  flow.Events[{NavigateType::OtherEvent, "other"}] = target;
  auto jump = std::make_shared<NavigateNode>("nav", "", "other", NavigateType::OtherEvent);
  runner.StartEvent(MakeEvent("e", "nav", {{"nav", jump}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵"}));
  EXPECT_EQ(runner.CurrentEvent(), target);
  EXPECT_EQ(runner.currentNodeId(), "t1");
}

TEST_F(RunnerFixture, NavigationThatFindsNothingEnds) {
  const std::optional<std::string> targets[] = {"missing", "", std::nullopt};
  for (const auto& target : targets) {
    // One runner and one flow serve all three targets, so the records of the previous round must
    // be cleared.
    seen.clear();
    flow.Calls.clear();
    // The next id "line" names a real node here. Since the expected result is still "end", a
    // failed navigation does not fall back to it.
    auto jump = std::make_shared<NavigateNode>("nav", "line", target, NavigateType::JudgeEvent);
    runner.StartEvent(MakeEvent("e", "nav", {{"nav", jump}, {"line", Line("")}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"})) << target.value_or("(absent)");
    // Only a real id is looked up.
    EXPECT_EQ(flow.Calls.size(), target.has_value() && !target->empty() ? 1u : 0u);
  }
}

// The card has its own callback, and OnDialogueEnd stays silent even though the node's next id is
// empty.
TEST_F(RunnerFixture, LoopEndShowsTheCardAndDoesNotEnd) {
  auto card = std::make_shared<EndNode>("end", "", "结局", "说明");
  runner.StartEvent(MakeEvent("e", "end", {{"end", card}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "card:结局"}));
}

// The answer "j" leads from the observe question to the judgement, so one walk covers both
// callbacks.
TEST_F(RunnerFixture, QuestionsGoToTheirCallbacks) {
  auto question = std::make_shared<ObverseDialogueNode>("q", "j", "猫", "问", 1, ChoiceTable{},
                                                        std::vector<std::string>{});
  auto judgement = std::make_shared<JudgeDialogueNode>("j", "", "猫", "判", 1, ChoiceTable{},
                                                       std::vector<std::string>{});
  runner.StartEvent(MakeEvent("e", "q", {{"q", question}, {"j", judgement}}));
  runner.OnClickNext("j");
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "observe:问", "judge:判"}));
}

// Built without the fixture, because that one subscribes to the show callbacks. A line that nobody
// listens to still holds the walk at its node instead of ending it.
TEST(PlotRunner, WithoutSubscribersItWaitsAtTheShownNode) {
  FakeGameFlow flow;
  PlotRunner runner(flow);
  int ends = 0;
  runner.OnDialogueEnd.Subscribe([&ends] { ++ends; });
  runner.StartEvent(MakeEvent("e", "line", {{"line", Line("")}}));
  EXPECT_EQ(runner.currentNodeId(), "line");
  EXPECT_EQ(ends, 0);
}

// A null event and an event whose start id finds no node both give a complete "start" and "end"
// pair, so subscribers can rely on the two matching up here.
TEST_F(RunnerFixture, MissingEventOrNodesEndAtOnce) {
  runner.StartEvent(nullptr);
  runner.StartEvent(MakeEvent("e", "n1", {}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "start", "end"}));
}

// The answer arrives while StartEvent is still running. The expected list has no "end" after the
// second line, so the outer call must not disturb the walk that the nested call has moved on.
TEST_F(RunnerFixture, SubscriberMayAnswerFromInsideTheCallback) {
  auto second = std::make_shared<PlotDialogueNode>("two", "", "猫", "二", ChoiceList{}, 0);
  runner.OnShowPlotDialogue.Subscribe([this](std::shared_ptr<PlotDialoguePayload> payload) {
    // The second line has the text "二", so the nested call does not answer again.
    if (payload->Text == "喵") {
      runner.OnClickNext(payload->NextNodeId);
    }
  });
  runner.StartEvent(MakeEvent("e", "one", {{"one", Line("two")}, {"two", second}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵", "line:二"}));
}

// Two nodes that point at each other would otherwise keep the call from returning. The limit stops
// it with one error naming the event and the node reached. With a limit of 3 the step lines would
// be a, b, a, b: one more than the limit.
TEST_F(RunnerFixture, CycleOfAdvancingNodesIsCutOffWithAnError) {
  runner.StartEvent(MakeEvent("loop", "a", {{"a", Act("b")}, {"b", Act("a")}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));
  const auto errors = log->Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("loop"), std::string::npos);
  // A normal end clears the id, but the cut-off leaves it at the last node, which the error
  // message must name.
  ASSERT_TRUE(runner.currentNodeId().has_value());
  EXPECT_NE(errors[0].find("node " + *runner.currentNodeId()), std::string::npos) << errors[0];
  EXPECT_EQ(StepLines().size(), static_cast<std::size_t>(PlotRunner::kMaxStepsPerCall) + 1);
}

// The counterpart of the cycle test. With a limit of 3, n0, n1 and n2 advance and n3 shows its
// line: four nodes, as many as the cycle test logs, but without an error.
TEST_F(RunnerFixture, LongChainBelowTheBoundIsWalked) {
  std::vector<std::pair<std::string, std::shared_ptr<BaseNode>>> nodes;
  const int length = PlotRunner::kMaxStepsPerCall;
  for (int i = 0; i < length; ++i) {
    nodes.emplace_back("n" + std::to_string(i), Act("n" + std::to_string(i + 1)));
  }
  nodes.emplace_back("n" + std::to_string(length), Line(""));
  runner.StartEvent(MakeEvent("long", "n0", nodes));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "line:喵"}));
  EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

}  // namespace
}  // namespace lv::plot
