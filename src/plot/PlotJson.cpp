/*
 * Converts story events between JSON and the plot classes in both directions. Reading descends
 * from an event table to units, nodes and the choices, conditions and effects inside them, handing
 * down a path that tells error messages where they are; ReadNode picks the class's reader by
 * "$type". Writing follows the same descent, with WriteNodeMembers choosing by dynamic type. Where
 * a constructor argument and its field have different names, the reader takes both and the writer
 * uses the field's name. The only lasting state is the constant table of node readers.
 */
#include "plot/PlotJson.h"

#include <charconv>
#include <functional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/json/JsonError.h"
#include "core/json/JsonObjectReader.h"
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
using Reader = core::JsonObjectReader;

// ---- Enumerations, by integer or by name --------------------------------------------------

template <typename Enum>
std::optional<Enum> ReadEnum(const Reader& reader, std::string_view member,
                             std::initializer_list<Reader::EnumName> names) {
  // An empty result is passed on instead of becoming 0, so callers can tell a missing member from
  // the enumerator with value 0 and keep what the constructor set. The cast below is unchecked:
  // the numbers in the name tables must agree with the enumerations' own values.
  const auto value = reader.Enum(member, names);
  if (!value.has_value()) {
    return std::nullopt;
  }
  return static_cast<Enum>(*value);
}

std::optional<ActionType> ReadActionType(const Reader& r, std::string_view member) {
  return ReadEnum<ActionType>(r, member, {{"None", 0}, {"Vibrate", 1}, {"PlaySound", 2}});
}

std::optional<ChangeTypes> ReadChangeTypes(const Reader& r, std::string_view member) {
  return ReadEnum<ChangeTypes>(
      r, member, {{"Character", 0}, {"Background", 1}, {"Object", 2}, {"BUG", 3}, {"KeyWord", 4}});
}

std::optional<DialogueType> ReadDialogueType(const Reader& r, std::string_view member) {
  return ReadEnum<DialogueType>(r, member, {{"Dialogue", 0}, {"Observe", 1}, {"Judge", 2}});
}

std::optional<VarType> ReadVarType(const Reader& r, std::string_view member) {
  // The spellings here are part of the data format. Renaming an entry such as "Chracter" or
  // "HidenJudgeEvent" would stop files that use the name from being read.
  return ReadEnum<VarType>(r, member, {{"Player", 0}, {"Chracter", 1}, {"Global", 2}});
}

std::optional<ConditionType> ReadConditionType(const Reader& r, std::string_view member) {
  return ReadEnum<ConditionType>(r, member, {{"AtLeast", 0}, {"AtMost", 1}, {"Equal", 2}});
}

std::optional<NavigateType> ReadNavigateType(const Reader& r, std::string_view member) {
  return ReadEnum<NavigateType>(r, member,
                                {{"IntroEvent", 0},
                                 {"ObserveEvent", 1},
                                 {"JudgeEvent", 2},
                                 {"HidenJudgeEvent", 3},
                                 {"OtherEvent", 4},
                                 {"EndLoopEvent", 5}});
}

// Enumerations are written as integers, which ReadEnum takes as well as names: a navigation read
// from "EndLoopEvent" is written as 5.
template <typename Enum>
std::int32_t EnumValue(Enum value) {
  return static_cast<std::int32_t>(value);
}

// ---- Lists and tables ---------------------------------------------------------------------

// The array under member (absent or null: empty), each element read by readElement.
template <typename T>
std::vector<T> ReadList(const Reader& reader, std::string_view member,
                        const std::function<T(const Json&, std::string)>& readElement) {
  std::vector<T> list;
  const Json* array = reader.Find(member);
  if (array == nullptr) {
    return list;
  }
  const std::string path = reader.PathOf(member);
  // Checked before the loop, which counts on an array for its size and its numeric indexes.
  Reader::RequireArray(*array, path);
  list.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    // Each element gets a path with its own index, so an error points at the element and not just
    // at the list. What a null element means is left to readElement.
    list.push_back(readElement((*array)[i], Reader::Join(path, i)));
  }
  return list;
}

// A null element becomes an absent option (nullptr) that keeps its place in the list. WriteChoices
// writes it as null again, so the positions of the other options survive a round trip.
ChoiceList ReadChoices(const Reader& reader, std::string_view member) {
  return ReadList<std::shared_ptr<Choice>>(reader, member, &PlotJson::ReadChoice);
}

std::vector<std::string> ReadStrings(const Reader& reader, std::string_view member) {
  return ReadList<std::string>(reader, member, [](const Json& value, std::string path) {
    return Reader::ToString(value, path);
  });
}

std::vector<Condition> ReadConditions(const Reader& reader, std::string_view member) {
  return ReadList<Condition>(reader, member, &PlotJson::ReadCondition);
}

// An integer table key written as text ("0", "-1"), within 32 bits.
std::int32_t ReadIntegerKey(const std::string& key, const std::string& path) {
  std::int32_t value = 0;
  const char* end = key.data() + key.size();
  // from_chars skips no blanks, takes no plus sign and stops at the first character that does not
  // fit. For "12a" it stops before the "a", so stop differs from end and the key is refused;
  // "2147483648" is refused as out of range.
  const auto [stop, error] = std::from_chars(key.data(), end, value);
  if (key.empty() || error != std::errc() || stop != end) {
    throw JsonError(path + ": table key \"" + key + "\" is not a 32-bit integer");
  }
  return value;
}

// Options by integer key; a null list leaves its key out.
ChoiceTable ReadChoiceTable(const Reader& reader, std::string_view member) {
  ChoiceTable table;
  const Json* object = reader.Find(member);
  if (object == nullptr) {
    return table;
  }
  const std::string path = reader.PathOf(member);
  Reader::RequireObject(*object, path);
  for (auto it = object->begin(); it != object->end(); ++it) {
    const std::string entryPath = Reader::Join(path, it.key());
    // The key is parsed before the null test, so a malformed key throws even when its list is
    // null.
    const std::int32_t key = ReadIntegerKey(it.key(), entryPath);
    if (it.value().is_null()) {
      continue;
    }
    Reader::RequireArray(it.value(), entryPath);
    ChoiceList choices;
    for (std::size_t i = 0; i < it.value().size(); ++i) {
      choices.push_back(PlotJson::ReadChoice(it.value()[i], Reader::Join(entryPath, i)));
    }
    // An empty array still sets its key, with an empty list; only null leaves the key out.
    table.Set(key, std::move(choices));
  }
  return table;
}

// ---- Writing ------------------------------------------------------------------------------

Json WriteChoices(const ChoiceList& choices) {
  Json array = Json::array();
  for (const auto& choice : choices) {
    array.push_back(choice != nullptr ? PlotJson::WriteChoice(*choice) : Json(nullptr));
  }
  return array;
}

Json WriteChoiceTable(const ChoiceTable& table) {
  Json object = Json::object();
  for (const auto& [key, choices] : table) {
    // JSON object keys are text, so -1 is written as "-1", which ReadIntegerKey turns back into
    // -1.
    object[std::to_string(key)] = WriteChoices(choices);
  }
  return object;
}

Json WriteConditions(const std::vector<Condition>& conditions) {
  Json array = Json::array();
  for (const auto& condition : conditions) {
    array.push_back(PlotJson::WriteCondition(condition));
  }
  return array;
}

// ---- Nodes, by class ----------------------------------------------------------------------
//
// Each reader follows the class's constructor: the constructor's members first (absent: empty
// or 0), then the field's own members, which are assigned afterwards and therefore win.

std::shared_ptr<BaseNode> ReadActionNode(const Reader& r) {
  auto node = std::make_shared<ActionNode>(r.String("Id"), r.String("NextNodeId"),
                                           ReadActionType(r, "action").value_or(ActionType{}));
  // Example: "action" 1 with "actionType" 2 ends as 2. With neither member the constructor gets 0,
  // which is None.
  if (auto value = ReadActionType(r, "actionType")) {
    node->actionType = *value;
  }
  return node;
}

std::shared_ptr<BaseNode> ReadChraNode(const Reader& r) {
  auto node = std::make_shared<ChraNode>(r.String("Id"), r.String("NextNodeId"), r.String("charId"),
                                         ReadChangeTypes(r, "type").value_or(ChangeTypes{}));
  // "charId" has already gone to the constructor; "ChraId" is a separate member and replaces the
  // field only when it holds a text. The same goes for "type" and "changeType" below.
  if (auto value = r.String("ChraId")) {
    node->ChraId = std::move(value);
  }
  if (auto value = ReadChangeTypes(r, "changeType")) {
    node->changeType = *value;
  }
  return node;
}

// Type is assigned after construction on every dialogue class; nothing reads it.
void AssignDialogueType(const Reader& r, DialogueNode& node) {
  if (auto value = ReadDialogueType(r, "Type")) {
    node.Type = *value;
  }
}

std::shared_ptr<BaseNode> ReadPlotDialogueNode(const Reader& r) {
  auto node = std::make_shared<PlotDialogueNode>(
      r.String("Id"), r.String("NextNodeId"), r.String("speakerName"), r.String("dialogueText"),
      ReadChoices(r, "Choices"), r.Int32("timeLimit").value_or(0));
  // Of the constructor's arguments here only the time limit has a second name: "timeLimit" 10 with
  // "TimeLimitSeconds" 30 gives 30. The others have the constructor call as their only source.
  if (auto value = r.Int32("TimeLimitSeconds")) {
    node->TimeLimitSeconds = *value;
  }
  AssignDialogueType(r, *node);
  return node;
}

// The two question classes are read alike: number, Bugs and words through the constructor,
// then their own number member and WordsToReplace.
template <typename Node>
std::shared_ptr<BaseNode> ReadQuestionNode(const Reader& r, std::string_view numberArgument,
                                           std::string_view numberField,
                                           std::int32_t Node::*number) {
  auto node = std::make_shared<Node>(
      r.String("Id"), r.String("NextNodeId"), r.String("speakerName"), r.String("dialogueText"),
      r.Int32(numberArgument).value_or(0), ReadChoiceTable(r, "Bugs"), ReadStrings(r, "words"));
  // number is a pointer to the member to set, so one body serves QuestionNumber and JudgeNumber
  // although the two classes name the field differently.
  if (auto value = r.Int32(numberField)) {
    (*node).*number = *value;
  }
  // The test is for the member's presence, because ReadStrings gives an empty list for a missing
  // member too. Assigning without the test would wipe out what the constructor made of "words"
  // whenever "WordsToReplace" is absent; an explicit empty array does replace it.
  if (r.Has("WordsToReplace")) {
    node->WordsToReplace = ReadStrings(r, "WordsToReplace");
  }
  AssignDialogueType(r, *node);
  return node;
}

std::shared_ptr<BaseNode> ReadObverseDialogueNode(const Reader& r) {
  return ReadQuestionNode<ObverseDialogueNode>(r, "questionNum", "QuestionNumber",
                                               &ObverseDialogueNode::QuestionNumber);
}

std::shared_ptr<BaseNode> ReadJudgeDialogueNode(const Reader& r) {
  return ReadQuestionNode<JudgeDialogueNode>(r, "judgeNum", "JudgeNumber",
                                             &JudgeDialogueNode::JudgeNumber);
}

std::shared_ptr<BaseNode> ReadEffectNode(const Reader& r) {
  return std::make_shared<EffectNode>(r.String("Id"), r.String("NextNodeId"),
                                      ReadList<Effect>(r, "Effects", &PlotJson::ReadEffect));
}

std::shared_ptr<BaseNode> ReadEndNode(const Reader& r) {
  auto node = std::make_shared<EndNode>(r.String("Id"), r.String("NextNodeId"), r.String("endId"),
                                        r.String("desc"));
  // "Endtitle" and "Enddescription" are the names that WriteNodeMembers writes, so a node saved by
  // this code gets its title and description from these assignments and not from "endId" and
  // "desc".
  if (auto value = r.String("Endtitle")) {
    node->Endtitle = std::move(value);
  }
  if (auto value = r.String("Enddescription")) {
    node->Enddescription = std::move(value);
  }
  return node;
}

std::shared_ptr<BaseNode> ReadIfNode(const Reader& r) {
  // The true target comes before the false one. Both are passed as optional texts, so swapping
  // them would still compile and would reverse the branch. A missing "IsAnd" counts as false.
  auto node = std::make_shared<IfNode>(r.String("Id"), ReadConditions(r, "Conditions"),
                                       r.String("TrueNodeId"), r.String("FalseNodeId"),
                                       r.Bool("IsAnd").value_or(false));
  // The constructor call above passes no next node, so this is the one place where it is read for
  // this class.
  if (auto value = r.String("NextNodeId")) {
    node->NextNodeId = std::move(value);
  }
  return node;
}

std::shared_ptr<BaseNode> ReadNavigateNode(const Reader& r) {
  auto node = std::make_shared<NavigateNode>(r.String("Id"), r.String("NextNodeId"),
                                             r.String("TargetEventId"),
                                             ReadNavigateType(r, "type").value_or(NavigateType{}));
  // Example: "type" 2 with "NavigateType" 5 ends as 5, and "type" alone leaves the constructor's
  // value. With neither, the constructor gets 0, IntroEvent.
  if (auto value = ReadNavigateType(r, "NavigateType")) {
    node->NavigateType = *value;
  }
  return node;
}

using NodeReadFunction = std::shared_ptr<BaseNode> (*)(const Reader&);

// The table is built on the first call and kept until the program ends; its keys view string
// literals, so they stay valid that long. A new node class needs an entry here to be read and a
// branch in WriteNodeMembers to have its own members written.
const std::unordered_map<std::string_view, NodeReadFunction>& NodeReaders() {
  static const std::unordered_map<std::string_view, NodeReadFunction> readers = {
      {"ActionNode", &ReadActionNode},
      {"ChraNode", &ReadChraNode},
      {"PlotDialogueNode", &ReadPlotDialogueNode},
      {"ObverseDialogueNode", &ReadObverseDialogueNode},
      {"JudgeDialogueNode", &ReadJudgeDialogueNode},
      {"EffectNode", &ReadEffectNode},
      {"EndNode", &ReadEndNode},
      {"IfNode", &ReadIfNode},
      {"NavigateNode", &ReadNavigateNode},
  };
  return readers;
}

// The class name of a "$type" value: the text before the comma, without surrounding blanks.
std::string_view ClassNameOf(std::string_view typeName) {
  // Without a comma find gives npos and substr keeps the whole text. Example: " EndNode , Story"
  // is cut to " EndNode " and trimmed to "EndNode". The result is a view into the argument, so the
  // caller's string must outlive it.
  typeName = typeName.substr(0, typeName.find(','));
  while (!typeName.empty() && typeName.front() == ' ') {
    typeName.remove_prefix(1);
  }
  while (!typeName.empty() && typeName.back() == ' ') {
    typeName.remove_suffix(1);
  }
  return typeName;
}

void WriteDialogueMembers(Json& json, const DialogueNode& node) {
  PlotJson::WriteText(json, "dialogueText", node.dialogueText);
  PlotJson::WriteText(json, "speakerName", node.speakerName);
  json["Type"] = EnumValue(node.Type);
}

// Members of each class after Id and NextNodeId, in declaration order.
void WriteNodeMembers(Json& json, const BaseNode& base) {
  // The first cast that succeeds decides, so a class derived from another one in this chain would
  // have to be tested before its base. A class that matches no branch gets no members beyond those
  // WriteNode has already written.
  if (const auto* action = dynamic_cast<const ActionNode*>(&base)) {
    json["actionType"] = EnumValue(action->actionType);
  } else if (const auto* change = dynamic_cast<const ChraNode*>(&base)) {
    json["changeType"] = EnumValue(change->changeType);
    PlotJson::WriteText(json, "ChraId", change->ChraId);
  } else if (const auto* line = dynamic_cast<const PlotDialogueNode*>(&base)) {
    WriteDialogueMembers(json, *line);
    json["TimeLimitSeconds"] = line->TimeLimitSeconds;
    json["Choices"] = WriteChoices(line->Choices);
  } else if (const auto* question = dynamic_cast<const ObverseDialogueNode*>(&base)) {
    WriteDialogueMembers(json, *question);
    json["QuestionNumber"] = question->QuestionNumber;
    // The words are written even when the list is empty, so the member is present on reading and
    // the list is assigned from it.
    json["WordsToReplace"] = question->WordsToReplace;
    json["Bugs"] = WriteChoiceTable(question->Bugs);
  } else if (const auto* judgement = dynamic_cast<const JudgeDialogueNode*>(&base)) {
    WriteDialogueMembers(json, *judgement);
    json["JudgeNumber"] = judgement->JudgeNumber;
    json["Bugs"] = WriteChoiceTable(judgement->Bugs);
    json["WordsToReplace"] = judgement->WordsToReplace;
  } else if (const auto* effects = dynamic_cast<const EffectNode*>(&base)) {
    Json list = Json::array();
    for (const auto& effect : effects->Effects) {
      list.push_back(PlotJson::WriteEffect(effect));
    }
    json["Effects"] = std::move(list);
  } else if (const auto* ending = dynamic_cast<const EndNode*>(&base)) {
    PlotJson::WriteText(json, "Endtitle", ending->Endtitle);
    PlotJson::WriteText(json, "Enddescription", ending->Enddescription);
  } else if (const auto* branch = dynamic_cast<const IfNode*>(&base)) {
    json["Conditions"] = WriteConditions(branch->Conditions);
    json["IsAnd"] = branch->IsAnd;
    PlotJson::WriteText(json, "TrueNodeId", branch->TrueNodeId);
    PlotJson::WriteText(json, "FalseNodeId", branch->FalseNodeId);
  } else if (const auto* jump = dynamic_cast<const NavigateNode*>(&base)) {
    PlotJson::WriteText(json, "TargetEventId", jump->TargetEventId);
    json["NavigateType"] = EnumValue(jump->NavigateType);
  }
}

}  // namespace

// ---- Events -------------------------------------------------------------------------------

std::shared_ptr<PlotUnit> PlotJson::ReadPlotUnit(const Json& json, std::string path) {
  // A null event is no error: it gives nullptr, and ReadEventTable then leaves its key out.
  if (json.is_null()) {
    return nullptr;
  }
  // path is moved into the reader here, so from now on paths have to come from r.
  const Reader r(json, std::move(path));
  auto unit = std::make_shared<PlotUnit>();
  unit->ID = r.String("ID");
  unit->StartNodeId = r.String("StartNodeId");
  if (const Json* nodes = r.Find("Nodes")) {
    const std::string nodesPath = r.PathOf("Nodes");
    Reader::RequireObject(*nodes, nodesPath);
    for (auto it = nodes->begin(); it != nodes->end(); ++it) {
      // A null node is dropped together with its key, so reading adds no empty entries to the
      // unit. Nodes are filed under the key of the JSON object; the node's own "Id" is neither
      // used for that nor compared with it.
      if (auto node = ReadNode(it.value(), Reader::Join(nodesPath, it.key()))) {
        unit->Nodes.Set(it.key(), std::move(node));
      }
    }
  }
  return unit;
}

Json PlotJson::WritePlotUnit(const PlotUnit& unit) {
  Json json = Json::object();
  PlotJson::WriteText(json, "ID", unit.ID);
  PlotJson::WriteText(json, "StartNodeId", unit.StartNodeId);
  Json nodes = Json::object();
  for (const auto& [id, node] : unit.Nodes) {
    // An absent node is written as null to keep its key visible in the output, but ReadPlotUnit
    // drops such an entry when it is read again.
    nodes[id] = node != nullptr ? WriteNode(*node) : Json(nullptr);
  }
  json["Nodes"] = std::move(nodes);
  return json;
}

EventTable PlotJson::ReadEventTable(const Json& json, std::string path) {
  EventTable events;
  // A null table reads as an empty one; any other value that is not an object is refused below.
  if (json.is_null()) {
    return events;
  }
  Reader::RequireObject(json, path);
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (auto unit = ReadPlotUnit(it.value(), Reader::Join(path, it.key()))) {
      // The event is filed under its key in the table, not under the "ID" inside the unit.
      events.Set(it.key(), std::move(unit));
    }
  }
  return events;
}

Json PlotJson::WriteEventTable(const EventTable& events) {
  Json json = Json::object();
  for (const auto& [id, unit] : events) {
    json[id] = unit != nullptr ? WritePlotUnit(*unit) : Json(nullptr);
  }
  return json;
}

// ---- Nodes --------------------------------------------------------------------------------

std::shared_ptr<BaseNode> PlotJson::ReadNode(const Json& json, std::string path) {
  if (json.is_null()) {
    return nullptr;
  }
  Reader::RequireObject(json, path);
  // The position counts, not just the presence: a "$type" further down is refused as well. The
  // empty test has to come first, because begin() of an empty object has no key to look at.
  if (json.empty() || json.begin().key() != kTypeMember) {
    throw JsonError(path + ": a node needs \"$type\" as its first member");
  }
  // Kept in a named variable because ClassNameOf returns a view into it, which must stay valid
  // during the lookup. The error below quotes it in full, module name included.
  const std::string typeName =
      Reader::ToString(json.begin().value(), Reader::Join(path, kTypeMember));
  const auto& readers = NodeReaders();
  const auto found = readers.find(ClassNameOf(typeName));
  if (found == readers.end()) {
    throw JsonError(Reader::Join(path, kTypeMember) + ": unknown node class \"" + typeName + "\"");
  }
  // path is moved only here, after the checks above that still need it for their messages.
  return found->second(Reader(json, std::move(path)));
}

Json PlotJson::WriteNode(const BaseNode& node) {
  Json json = Json::object();
  // Set before all other members because ReadNode insists on finding it first. The class name has
  // to equal a key of NodeReaders for the node to be read again; the comma and the module name
  // after it are cut off by ClassNameOf.
  json[kTypeMember] = std::string(node.ClassName()) + ", " + kModuleName;
  PlotJson::WriteText(json, "Id", node.Id);
  PlotJson::WriteText(json, "NextNodeId", node.NextNodeId);
  WriteNodeMembers(json, node);
  return json;
}

// ---- Records inside nodes -----------------------------------------------------------------

std::shared_ptr<Choice> PlotJson::ReadChoice(const Json& json, std::string path) {
  if (json.is_null()) {
    return nullptr;
  }
  const Reader r(json, std::move(path));
  auto choice = std::make_shared<Choice>();
  choice->id = r.String("id");
  choice->text = r.String("text");
  choice->nextNodeId = r.String("nextNodeId");
  choice->replaceText = r.String("replaceText");
  // A missing "RequiredFlags" gives an empty list, and such an option is offered unconditionally.
  choice->RequiredFlags = ReadConditions(r, "RequiredFlags");
  return choice;
}

Json PlotJson::WriteChoice(const Choice& choice) {
  Json json = Json::object();
  PlotJson::WriteText(json, "id", choice.id);
  PlotJson::WriteText(json, "text", choice.text);
  PlotJson::WriteText(json, "nextNodeId", choice.nextNodeId);
  PlotJson::WriteText(json, "replaceText", choice.replaceText);
  // Left out when empty, which ReadChoice reads back as the same empty list.
  if (!choice.RequiredFlags.empty()) {
    json["RequiredFlags"] = WriteConditions(choice.RequiredFlags);
  }
  return json;
}

Condition PlotJson::ReadCondition(const Json& json, std::string path) {
  const Reader r(json, std::move(path));
  Condition condition;
  // Each missing member falls back to the value the new Condition already holds, so the defaults
  // are set in that struct alone and need no copy here.
  condition.ValueType = ReadVarType(r, "ValueType").value_or(condition.ValueType);
  condition.VarName = r.String("VarName");
  condition.Type = ReadConditionType(r, "Type").value_or(condition.Type);
  condition.Value = r.Int32("Value").value_or(condition.Value);
  return condition;
}

Json PlotJson::WriteCondition(const Condition& condition) {
  Json json = Json::object();
  // Two enumerations with similar names: "ValueType" says whose variable is meant and "Type" how
  // it is compared. A ValueType of 0 with a Type of 2 is a Player variable tested for Equal.
  json["ValueType"] = EnumValue(condition.ValueType);
  PlotJson::WriteText(json, "VarName", condition.VarName);
  json["Type"] = EnumValue(condition.Type);
  json["Value"] = condition.Value;
  return json;
}

Effect PlotJson::ReadEffect(const Json& json, std::string path) {
  const Reader r(json, std::move(path));
  // Built like a node: the constructor's v1..v3 and chracter first, the fields' own names win.
  Effect effect(r.String("v1"), ReadVarType(r, "chracter").value_or(VarType{}),
                r.Bool("v2").value_or(false), r.Int32("v3").value_or(0));
  // Each field changes only when its own name is present: "v3" 5 with "Value" 8 ends as 8, while
  // "v3" alone leaves what the constructor made of it.
  if (auto value = ReadVarType(r, "ValueType")) {
    effect.ValueType = *value;
  }
  if (auto value = r.String("Name")) {
    effect.Name = std::move(value);
  }
  if (auto value = r.Bool("IsEqual")) {
    effect.IsEqual = *value;
  }
  if (auto value = r.Int32("Value")) {
    effect.Value = *value;
  }
  return effect;
}

Json PlotJson::WriteEffect(const Effect& effect) {
  Json json = Json::object();
  // Only the fields' names are written, never "v1" to "v3" or "chracter". On reading, the
  // constructor therefore gets its fallback values and the assignments in ReadEffect supply the
  // real ones.
  json["ValueType"] = EnumValue(effect.ValueType);
  PlotJson::WriteText(json, "Name", effect.Name);
  json["IsEqual"] = effect.IsEqual;
  json["Value"] = effect.Value;
  return json;
}

// A text without a value leaves its member out instead of writing null, while an empty string is
// written as "". Absent and empty thus stay distinct in the output.
void PlotJson::WriteText(Json& json, const char* member, const std::optional<std::string>& text) {
  if (text.has_value()) {
    json[member] = *text;
  }
}

}  // namespace lv::plot
