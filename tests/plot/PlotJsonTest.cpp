/*
 * Pins how plot events are read from JSON and written to it. Read tests feed small texts through
 * PlotJson and look at the typed nodes, and bad-input tests expect a JsonError whose message says
 * where the trouble is. Write tests mostly take the event built by EveryNodeClass, turn it into
 * JSON and read it back to compare. The last test joins both directions: it changes the written
 * event one value at a time, and whatever still reads is run by a PlotRunner on a FakeGameFlow.
 */
#include "plot/PlotJson.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/log/ScopedLogCapture.h"
#include "plot/FakeGameFlow.h"
#include "plot/JsonMutations.h"
#include "plot/PlotRunner.h"
#include "plot/PlotTestHelpers.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/NavigateNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::plot {
namespace {

using core::Json;
using core::JsonError;
using core::ParseJson;

// Reads one node and casts it to the class the test expects, so the cast is what checks that $type
// chose the right class. The check is non-fatal: on a mismatch the failure is recorded with the
// JSON text and a null pointer is returned.
template <typename Node>
std::shared_ptr<Node> ReadAs(const std::string& text) {
  auto node = PlotJson::ReadNode(ParseJson(text), "Nodes.n");
  auto typed = std::dynamic_pointer_cast<Node>(node);
  EXPECT_NE(typed, nullptr) << text;
  return typed;
}

TEST(PlotJsonRead, MembersMatchWithoutRegardToCase) {
  // The member names differ from the fields in case alone: ID for Id, nextnodeid for NextNodeId
  // and ACTIONTYPE for actionType.
  const auto node = ReadAs<ActionNode>(
      R"({"$type":"ActionNode, loopverdict","ID":"a","nextnodeid":"b","ACTIONTYPE":1})");
  EXPECT_EQ(node->Id, "a");
  EXPECT_EQ(node->NextNodeId, "b");
  EXPECT_EQ(node->actionType, ActionType::Vibrate);
}

// The field's own member is assigned after the constructor and wins; the constructor's member
// serves when the field's is absent or null; neither gives the default.
struct PrecedenceCase {
  const char* name;
  // A JSON fragment spliced in straight after the Id member, so it starts with a comma or is
  // empty.
  const char* members;
  std::int32_t expected;
};

class TimeLimitPrecedenceTest : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(TimeLimitPrecedenceTest, FieldMemberWins) {
  const auto node =
      ReadAs<PlotDialogueNode>(std::string(R"({"$type":"PlotDialogueNode, loopverdict","Id":"d")") +
                               GetParam().members + "}");
  EXPECT_EQ(node->TimeLimitSeconds, GetParam().expected);
}

// The first two cases hold the same members in opposite order and both give 9, so the field's
// member wins by its name and not by coming last.
INSTANTIATE_TEST_SUITE_P(
    Members, TimeLimitPrecedenceTest,
    ::testing::Values(PrecedenceCase{"both", R"(,"timeLimit":5,"TimeLimitSeconds":9)", 9},
                      PrecedenceCase{"bothFieldFirst", R"(,"TimeLimitSeconds":9,"timeLimit":5)", 9},
                      PrecedenceCase{"argumentOnly", R"(,"timeLimit":5)", 5},
                      PrecedenceCase{"fieldNull", R"(,"timeLimit":5,"TimeLimitSeconds":null)", 5},
                      PrecedenceCase{"neither", "", 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlotJsonRead, ConstructorMembersOfEveryClass) {
  // The constructor's member is action and the field's is actionType: action 2 alone gives
  // PlaySound, but with actionType 1 beside it the result is Vibrate.
  const auto action = ReadAs<ActionNode>(R"({"$type":"ActionNode","action":2})");
  EXPECT_EQ(action->actionType, ActionType::PlaySound);
  const auto actionBoth = ReadAs<ActionNode>(R"({"$type":"ActionNode","action":2,"actionType":1})");
  EXPECT_EQ(actionBoth->actionType, ActionType::Vibrate);

  // Here type and charId are the constructor's names for changeType and ChraId.
  const auto bug = ReadAs<ChraNode>(R"({"$type":"ChraNode","type":3,"charId":"尊重"})");
  EXPECT_EQ(bug->changeType, ChangeTypes::BUG);
  EXPECT_EQ(bug->ChraId, "尊重");
  const auto chra =
      ReadAs<ChraNode>(R"({"$type":"ChraNode","type":3,"changeType":1,"charId":"a","ChraId":"b"})");
  EXPECT_EQ(chra->changeType, ChangeTypes::Background);
  EXPECT_EQ(chra->ChraId, "b");

  const auto end = ReadAs<EndNode>(R"({"$type":"EndNode","endId":"t","desc":"d"})");
  EXPECT_EQ(end->Endtitle, "t");
  EXPECT_EQ(end->Enddescription, "d");
  const auto endBoth = ReadAs<EndNode>(
      R"({"$type":"EndNode","endId":"t","Endtitle":"T","desc":"d","Enddescription":"D"})");
  EXPECT_EQ(endBoth->Endtitle, "T");
  EXPECT_EQ(endBoth->Enddescription, "D");

  // Enums are accepted by name as well as by number: type is the text EndLoopEvent here, while in
  // the next node NavigateType 4 beats type 5.
  const auto jump =
      ReadAs<NavigateNode>(R"({"$type":"NavigateNode","TargetEventId":"x","type":"EndLoopEvent"})");
  EXPECT_EQ(jump->TargetEventId, "x");
  EXPECT_EQ(jump->NavigateType, NavigateType::EndLoopEvent);
  const auto jumpBoth =
      ReadAs<NavigateNode>(R"({"$type":"NavigateNode","type":5,"NavigateType":4})");
  EXPECT_EQ(jumpBoth->NavigateType, NavigateType::OtherEvent);
}

TEST(PlotJsonRead, QuestionNodesTakeNumberWordsAndBugs) {
  const auto question = ReadAs<ObverseDialogueNode>(R"({"$type":"ObverseDialogueNode",
      "speakerName":"主角","dialogueText":"在[喂猫]","questionNum":2,"words":["喂猫"],
      "Bugs":{"0":[{"text":"在喂猫","nextNodeId":"n2","replaceText":"r"},null],"3":[]},
      "Type":0})");
  // The JSON names the speaker 主角, yet the node holds 重黎: this name is replaced on the way in.
  EXPECT_EQ(question->speakerName, "重黎");
  EXPECT_EQ(question->QuestionNumber, 2);
  EXPECT_EQ(question->WordsToReplace, std::vector<std::string>{"喂猫"});
  EXPECT_EQ(question->Type, DialogueType::Dialogue);  // the member overwrites the class's type
  // Text keys become integers, and key 3 stays in the table although its list is empty.
  EXPECT_EQ(question->Bugs.Keys(), (std::vector<std::int32_t>{0, 3}));
  const ChoiceList& options = *question->Bugs.Find(0);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0]->text, "在喂猫");
  // A null option keeps its place, so the indexes of the options around it do not shift.
  EXPECT_EQ(options[1], nullptr);

  const auto judgement = ReadAs<JudgeDialogueNode>(R"({"$type":"JudgeDialogueNode",
      "judgeNum":1,"JudgeNumber":4,"words":["a"],"WordsToReplace":["b","c"]})");
  EXPECT_EQ(judgement->JudgeNumber, 4);
  // The field's list takes the place of the constructor's "a" as a whole; the two are not merged.
  EXPECT_EQ(judgement->WordsToReplace, (std::vector<std::string>{"b", "c"}));
  // With no Type member in the JSON, the type that belongs to the class remains.
  EXPECT_EQ(judgement->Type, DialogueType::Judge);
  EXPECT_TRUE(judgement->Bugs.empty());
}

TEST(PlotJsonRead, IfNodeDefaultsAndItsNextNodeId) {
  const auto plain = ReadAs<IfNode>(R"({"$type":"IfNode","TrueNodeId":"t","FalseNodeId":"f"})");
  EXPECT_FALSE(plain->IsAnd);
  // Without a NextNodeId of its own the node takes TrueNodeId, here "t"; the explicit "x" in the
  // next node wins over it.
  EXPECT_EQ(plain->NextNodeId, "t");
  EXPECT_TRUE(plain->Conditions.empty());
  const auto withNext = ReadAs<IfNode>(R"({"$type":"IfNode","TrueNodeId":"t","NextNodeId":"x",
      "IsAnd":true,"Conditions":[{"ValueType":"Chracter","VarName":"IsAlive","Type":"Equal",
      "Value":1}]})");
  EXPECT_TRUE(withNext->IsAnd);
  EXPECT_EQ(withNext->NextNodeId, "x");
  ASSERT_EQ(withNext->Conditions.size(), 1u);
  EXPECT_EQ(withNext->Conditions[0],
            testing::MakeCondition(VarType::Chracter, "IsAlive", ConditionType::Equal, 1));
}

TEST(PlotJsonRead, DialogueChoicesAndTheirFlags) {
  const auto line = ReadAs<PlotDialogueNode>(R"({"$type":"PlotDialogueNode","speakerName":"猫",
      "Choices":[null,{"ID":"c1","Text":"好","NextNodeId":"n2","RequiredFlags":[
      {"ValueType":0,"VarName":"trust","Type":7,"Value":2}]}]})");
  ASSERT_EQ(line->Choices.size(), 2u);
  EXPECT_EQ(line->Choices[0], nullptr);
  EXPECT_EQ(line->Choices[1]->id, "c1");
  EXPECT_EQ(line->Choices[1]->text, "好");
  EXPECT_EQ(line->Choices[1]->nextNodeId, "n2");
  EXPECT_EQ(line->Choices[1]->replaceText, std::nullopt);
  ASSERT_EQ(line->Choices[1]->RequiredFlags.size(), 1u);
  // An enum number without a name is kept as it is, whereas an unknown enum name is a read error.
  // A flag with such a type then never passes when the choice is checked.
  EXPECT_EQ(line->Choices[1]->RequiredFlags[0].Type, static_cast<ConditionType>(7));
  // A null in place of the whole list reads as an empty list, while a null inside the list, as
  // above, stays as an entry.
  const auto bare = ReadAs<PlotDialogueNode>(R"({"$type":"PlotDialogueNode","Choices":null})");
  EXPECT_TRUE(bare->Choices.empty());
  EXPECT_EQ(bare->speakerName, std::nullopt);
}

TEST(PlotJsonRead, EffectConstructorArgumentsAndFieldNames) {
  // v1, chracter, v2 and v3 are the constructor's names for Name, ValueType, IsEqual and Value.
  // The second case gives both sets and the field names win, so Value -6 is kept over v3's 5. An
  // empty object is valid too: no name, scope Player, false and 0.
  const struct {
    const char* text;
    Effect expected;
  } cases[] = {
      {R"({"v1":"a","chracter":1,"v2":true,"v3":5})", Effect("a", VarType::Chracter, true, 5)},
      {R"({"v1":"a","Name":"b","chracter":1,"ValueType":"Global","v2":true,"IsEqual":false,
          "v3":5,"Value":-6})",
       Effect("b", VarType::Global, false, -6)},
      {R"({"name":"IsAlive","valuetype":1,"isequal":true,"value":0})",
       Effect("IsAlive", VarType::Chracter, true, 0)},
      {R"({})", Effect(std::nullopt, VarType::Player, false, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlotJson::ReadEffect(ParseJson(c.text), "e"), c.expected) << c.text;
  }
}

TEST(PlotJsonRead, TypeNameIsTheFirstMembersClassBeforeTheComma) {
  EXPECT_NE(ReadAs<EndNode>(R"({"$type":"EndNode, Assembly-CSharp"})"), nullptr);
  // Blanks around the class name are trimmed before the class is looked up.
  EXPECT_NE(ReadAs<EndNode>(R"({"$type":" EndNode ,x"})"), nullptr);
  // A JSON null stands for no node and is not an error.
  EXPECT_EQ(PlotJson::ReadNode(Json(nullptr), "n"), nullptr);
}

// Every kind of bad input is a JsonError that names where it is.
struct BadCase {
  const char* name;
  const char* event;
  // Text that must occur somewhere in the error message: a path, or the class name when $type
  // names a class that can't be created.
  const char* pathInMessage;
};

class PlotJsonBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlotJsonBadInputTest, IsAReadErrorNamingThePath) {
  const Json json = ParseJson(GetParam().event);
  try {
    // The name passed here becomes the root of the reported path, which is why the expected paths
    // start with "ev".
    PlotJson::ReadPlotUnit(json, "ev");
    FAIL() << "read without error: " << GetParam().event;
  } catch (const JsonError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().pathInMessage), std::string::npos)
        << error.what();
  }
}

// 2147483648 is one more than the largest 32-bit integer. The key 4294967296 is 2 to the power 32
// and would become 0 if it were simply cut to 32 bits, so its range has to be checked before
// narrowing. The key "0 " catches a number parser that stops at the blank and ignores the rest.
// Null is refused among conditions and effects, although it is kept among choices, and $type has
// to be the first member, not merely present.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PlotJsonBadInputTest,
    ::testing::Values(
        BadCase{"noType", R"({"Nodes":{"n1":{"Id":"n1"}}})", "ev.Nodes.n1"},
        BadCase{"typeNotFirst", R"({"Nodes":{"n1":{"Id":"n1","$type":"EndNode"}}})", "ev.Nodes.n1"},
        BadCase{"unknownClass", R"({"Nodes":{"n1":{"$type":"TeleportNode, loopverdict"}}})",
                "TeleportNode"},
        BadCase{"abstractClass", R"({"Nodes":{"n1":{"$type":"DialogueNode, loopverdict"}}})",
                "DialogueNode"},
        BadCase{"typeNotText", R"({"Nodes":{"n1":{"$type":3}}})", "ev.Nodes.n1.$type"},
        BadCase{"nodeNotObject", R"({"Nodes":{"n1":[1]}})", "ev.Nodes.n1"},
        BadCase{"nodesNotObject", R"({"Nodes":[]})", "ev.Nodes"},
        BadCase{"eventNotObject", R"("event")", "ev"}, BadCase{"idNotText", R"({"ID":5})", "ev.ID"},
        BadCase{"outOf32Bits",
                R"({"Nodes":{"n":{"$type":"PlotDialogueNode","timeLimit":2147483648}}})",
                "ev.Nodes.n.timeLimit"},
        BadCase{"fraction", R"({"Nodes":{"n":{"$type":"ObverseDialogueNode","questionNum":1.5}}})",
                "ev.Nodes.n.questionNum"},
        BadCase{"unknownEnumName", R"({"Nodes":{"n":{"$type":"ActionNode","actionType":"Dance"}}})",
                "ev.Nodes.n.actionType"},
        BadCase{"boolAsNumber", R"({"Nodes":{"n":{"$type":"IfNode","IsAnd":1}}})",
                "ev.Nodes.n.IsAnd"},
        BadCase{"bugsKeyNotInteger",
                R"({"Nodes":{"n":{"$type":"JudgeDialogueNode","Bugs":{"zero":[]}}}})",
                "ev.Nodes.n.Bugs.zero"},
        BadCase{"bugsKeyOutOf32Bits",
                R"({"Nodes":{"n":{"$type":"JudgeDialogueNode","Bugs":{"4294967296":[]}}}})",
                "ev.Nodes.n.Bugs.4294967296"},
        BadCase{"bugsKeyWithBlank",
                R"({"Nodes":{"n":{"$type":"JudgeDialogueNode","Bugs":{"0 ":[]}}}})",
                "ev.Nodes.n.Bugs.0 "},
        BadCase{"bugsListNotArray",
                R"({"Nodes":{"n":{"$type":"JudgeDialogueNode","Bugs":{"0":{}}}}})",
                "ev.Nodes.n.Bugs.0"},
        BadCase{"nullCondition", R"({"Nodes":{"n":{"$type":"IfNode","Conditions":[null]}}})",
                "ev.Nodes.n.Conditions[0]"},
        BadCase{"nullEffect", R"({"Nodes":{"n":{"$type":"EffectNode","Effects":[null]}}})",
                "ev.Nodes.n.Effects[0]"},
        BadCase{"flagsNotArray",
                R"({"Nodes":{"n":{"$type":"PlotDialogueNode","Choices":[{"RequiredFlags":"x"}]}}})",
                "ev.Nodes.n.Choices[0].RequiredFlags"},
        BadCase{"wordNotText",
                R"({"Nodes":{"n":{"$type":"ObverseDialogueNode","WordsToReplace":["a",2]}}})",
                "ev.Nodes.n.WordsToReplace[1]"},
        BadCase{"choiceNotObject", R"({"Nodes":{"n":{"$type":"PlotDialogueNode","Choices":[7]}}})",
                "ev.Nodes.n.Choices[0]"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlotJsonRead, NullNodesAreLeftOut) {
  const auto unit = PlotJson::ReadPlotUnit(
      ParseJson(R"({"ID":"e","Nodes":{"a":null,"b":{"$type":"EndNode"}}})"), "ev");
  ASSERT_NE(unit, nullptr);
  // Node "a" is dropped together with its key, so a JSON null puts no null node into the table.
  EXPECT_EQ(unit->Nodes.Keys(), std::vector<std::string>{"b"});
  EXPECT_EQ(PlotJson::ReadPlotUnit(Json(nullptr), "ev"), nullptr);
  EXPECT_TRUE(PlotJson::ReadPlotUnit(ParseJson("{}"), "ev")->Nodes.empty());
}

// An event that uses every node class with every field set.
std::shared_ptr<PlotUnit> EveryNodeClass() {
  using testing::MakeChoice;
  using testing::MakeCondition;
  auto unit = std::make_shared<PlotUnit>();
  unit->ID = "event";
  unit->StartNodeId = "act";
  const auto flagged = MakeChoice(
      "好", "end", {MakeCondition(VarType::Chracter, "IsAlive", ConditionType::AtMost, 0)});
  ChoiceTable bugs;
  // The null choice, and the negative key with an empty list below, are entries that a careless
  // writer or reader would drop; the round trip has to keep both.
  bugs.Set(0, {MakeChoice("在喂猫", "j"), nullptr});
  bugs.Set(-2, {});
  unit->Nodes.Set("act", std::make_shared<ActionNode>("act", "chra", ActionType::Vibrate));
  unit->Nodes.Set("chra", std::make_shared<ChraNode>("chra", "line", "猫", ChangeTypes::KeyWord));
  unit->Nodes.Set("line", std::make_shared<PlotDialogueNode>("line", "q", "主角", "喵",
                                                             ChoiceList{flagged, nullptr}, 7));
  unit->Nodes.Set("q", std::make_shared<ObverseDialogueNode>("q", "j", "猫", "在[喂猫]", 3, bugs,
                                                             std::vector<std::string>{"喂猫"}));
  unit->Nodes.Set("j", std::make_shared<JudgeDialogueNode>("j", "eff", "猫", "判", 2, bugs,
                                                           std::vector<std::string>{"判", "决"}));
  // The second effect has no name, so the round trip also covers an absent name and a negative
  // value.
  unit->Nodes.Set("eff",
                  std::make_shared<EffectNode>(
                      "eff", "if",
                      std::vector<Effect>{Effect("IsAlive", VarType::Chracter, true, 0),
                                          Effect(std::nullopt, VarType::Global, false, -3)}));
  auto branch =
      std::make_shared<IfNode>("if",
                               std::vector<Condition>{MakeCondition(VarType::Player, "loopNumber",
                                                                    ConditionType::AtLeast, 2)},
                               "nav", "end", true);
  // This differs from the true branch, "nav". Since reading falls back to TrueNodeId when
  // NextNodeId is absent, the round trip holds only if the writer stores NextNodeId itself.
  branch->NextNodeId = "end";  // as an early decision leaves it
  unit->Nodes.Set("if", branch);
  unit->Nodes.Set(
      "nav", std::make_shared<NavigateNode>("nav", "end", "other", NavigateType::HidenJudgeEvent));
  unit->Nodes.Set("end", std::make_shared<EndNode>("end", std::nullopt, "结局", "说明"));
  return unit;
}

TEST(PlotJsonWrite, RoundTripKeepsEveryNodeClass) {
  const auto original = EveryNodeClass();
  // Going through text and not just the Json object brings the parser and the printed form of the
  // Chinese texts into the test.
  const std::string text = core::WriteJson(PlotJson::WritePlotUnit(*original));
  const auto reread = PlotJson::ReadPlotUnit(ParseJson(text), "event");
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(*reread, *original) << text;
  // Writing again gives the same text.
  EXPECT_EQ(core::WriteJson(PlotJson::WritePlotUnit(*reread)), text);
}

TEST(PlotJsonWrite, EqualityNoticesAChangedField) {
  const auto original = EveryNodeClass();
  // Reading back gives a separate copy to change while the original stays as it was. The change
  // sits deep, in a choice inside a table inside a node: an equality that skipped that level would
  // let the round-trip test pass without proving anything about it.
  const auto changed = PlotJson::ReadPlotUnit(PlotJson::WritePlotUnit(*original), "event");
  std::dynamic_pointer_cast<ObverseDialogueNode>(*changed->Nodes.Find("q"))
      ->Bugs.Find(0)
      ->at(0)
      ->replaceText = "other";
  EXPECT_FALSE(*changed == *original);
}

TEST(PlotJsonWrite, NodeFormTypeFirstIntegersAndNoAbsentTexts) {
  // The next node and the description are absent here, and their keys must be missing from the
  // output, not present as null.
  const Json json = PlotJson::WriteNode(EndNode("end", std::nullopt, "结局", std::nullopt));
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.begin().key(), "$type");
  EXPECT_EQ(json, ParseJson(R"({"$type":"EndNode, loopverdict","Id":"end","Endtitle":"结局"})"));

  // Comparing the dumped text pins the order of the members as well as the enum's form: OtherEvent
  // is written as the number 4.
  const Json jump = PlotJson::WriteNode(NavigateNode("n", "x", "t", NavigateType::OtherEvent));
  EXPECT_EQ(
      jump.dump(),
      R"({"$type":"NavigateNode, loopverdict","Id":"n","NextNodeId":"x","TargetEventId":"t","NavigateType":4})");

  // A choice and an effect carry no $type, unlike a node, and an empty flag list is left out
  // altogether.
  const Json choice = PlotJson::WriteChoice(*testing::MakeChoice("a", "b"));
  EXPECT_FALSE(choice.contains("$type"));
  EXPECT_FALSE(choice.contains("RequiredFlags"));
  const Json effect = PlotJson::WriteEffect(Effect("v", VarType::Chracter, true, 1));
  EXPECT_EQ(effect.dump(), R"({"ValueType":1,"Name":"v","IsEqual":true,"Value":1})");
}

// Every value of a valid event replaced, one at a time, by a value of each other kind: the read
// either succeeds or is a JsonError, and whatever was read runs without failing.
TEST(PlotJsonRead, AnyMistypedValueIsAReadErrorOrRuns) {
  // Declared ahead of the mutations so that it stays in force through every read and run below.
  core::ScopedLogCapture quiet;
  testing::ExpectEveryMutationReadOrRejected(
      PlotJson::WritePlotUnit(*EveryNodeClass()),
      [](const Json& mutated) { return PlotJson::ReadPlotUnit(mutated, "ev"); },
      [](const std::shared_ptr<PlotUnit>& unit, const std::string& /*where*/) {
        testing::FakeGameFlow flow;
        PlotRunner runner(flow);
        // The unit is null when the root itself was replaced by null, so starting a runner without
        // an event is part of the test.
        runner.StartEvent(unit);
        if (unit != nullptr) {
          // Goes through the node ids in table order instead of following the links, because a
          // replaced link could leave the nodes behind it unreached. The flow holds no variables
          // or events, so lookups give the unknown value and jumps find no target event.
          for (const auto& entry : unit->Nodes) {
            runner.OnClickNext(entry.first);
          }
        }
      });
}

}  // namespace
}  // namespace lv::plot
