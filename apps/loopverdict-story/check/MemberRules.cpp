/*
 * Walks the raw JSON of the content files beside tables of known member names and warns of each
 * member no table holds. Check starts one walk per file with the shape of its root; Walk picks a
 * method by shape, and WalkRecord looks up each member and walks on with the shape the table gives
 * it. The place to report travels along and gains the event and node on the way down. Unknown node
 * classes are errors, and their files are collected in a set that Check returns to its caller.
 */
#include "MemberRules.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>

#include "core/files/LocalFiles.h"
#include "core/json/Json.h"

namespace lv::story {
namespace {

// What a member holds, for walking further into it.
enum class Shape {
  None,  // a plain value (or one whose contents no record describes, such as Statue)
  LoopRoot,
  LoopEntry,
  EndRoot,
  EndEntry,
  Character,
  EventTable,
  Event,
  NodeTable,
  Node,
  ChoiceList,
  ChoiceTable,
  Choice,
  ConditionList,
  Condition,
  EffectList,
  Effect,
  Manifest,
  Collections,
};

// A member listed with its name alone keeps Shape::None: the name is accepted and nothing inside
// its value is checked.
struct Member {
  std::string_view name;
  Shape shape = Shape::None;
};

using Members = std::vector<Member>;

// The members each record is read from: its fields' and properties' names and, for the nodes
// and effects, the names of their constructors' arguments, which the reader also takes.
const Members& RecordMembers(Shape shape) {
  // The two root lists give Shape::None for their entries on purpose: WalkRoot walks those itself,
  // since it must first work out each entry's event id. A shape here would walk every entry a
  // second time and report its members twice.
  static const std::map<Shape, Members> kRecords = {
      {Shape::LoopRoot, {{"Events", Shape::None}}},
      {Shape::LoopEntry, {{"LoopNumber"}, {"PlotUnit", Shape::Event}}},
      {Shape::EndRoot, {{"EndEvents", Shape::None}}},
      {Shape::EndEntry, {{"EndId"}, {"PlotUnit", Shape::Event}}},
      {Shape::Character,
       {{"ID"},
        {"Name"},
        {"PartNumber"},
        {"PlayerAppellation"},
        {"IsKeyCharacter"},
        {"Statue"},
        {"IntroEvents", Shape::EventTable},
        {"ObserveEvents", Shape::EventTable},
        {"JudgeEvents", Shape::EventTable},
        {"HidenJudgeEvents", Shape::EventTable},
        {"OtherEvents", Shape::EventTable},
        {"IntroEventIds"},
        {"ObserveEventIds"},
        {"JudgeEventIds"},
        {"HidenJudgeEventIds"},
        {"OtherEventIds"}}},
      {Shape::Event, {{"ID"}, {"StartNodeId"}, {"Nodes", Shape::NodeTable}}},
      {Shape::Choice,
       {{"id"},
        {"text"},
        {"nextNodeId"},
        {"replaceText"},
        {"RequiredFlags", Shape::ConditionList}}},
      {Shape::Condition, {{"ValueType"}, {"VarName"}, {"Type"}, {"Value"}}},
      {Shape::Effect,
       {{"ValueType"}, {"Name"}, {"IsEqual"}, {"Value"}, {"v1"}, {"chracter"}, {"v2"}, {"v3"}}},
      {Shape::Manifest, {{"CharacterIDs"}}},
      {Shape::Collections, {{"Keywords"}, {"Bugs"}}},
  };
  // Static because the function returns a reference; a shape without a record gets this empty
  // list.
  static const Members kNone;
  const auto found = kRecords.find(shape);
  return found != kRecords.end() ? found->second : kNone;
}

// The members of each node class, after "$type", "Id" and "NextNodeId".
const std::map<std::string_view, Members>& NodeClasses() {
  // Looked up by exact class name. Where a constructor argument and a property differ in more than
  // case, such as "timeLimit" and "TimeLimitSeconds", both are listed, or the missing one would be
  // reported as unknown.
  static const std::map<std::string_view, Members> kClasses = {
      {"ActionNode", {{"action"}, {"actionType"}}},
      {"ChraNode", {{"charId"}, {"type"}, {"ChraId"}, {"changeType"}}},
      {"PlotDialogueNode",
       {{"speakerName"},
        {"dialogueText"},
        {"Type"},
        {"Choices", Shape::ChoiceList},
        {"timeLimit"},
        {"TimeLimitSeconds"}}},
      {"ObverseDialogueNode",
       {{"speakerName"},
        {"dialogueText"},
        {"Type"},
        {"questionNum"},
        {"QuestionNumber"},
        {"Bugs", Shape::ChoiceTable},
        {"words"},
        {"WordsToReplace"}}},
      {"JudgeDialogueNode",
       {{"speakerName"},
        {"dialogueText"},
        {"Type"},
        {"judgeNum"},
        {"JudgeNumber"},
        {"Bugs", Shape::ChoiceTable},
        {"words"},
        {"WordsToReplace"}}},
      {"EffectNode", {{"Effects", Shape::EffectList}}},
      {"EndNode", {{"endId"}, {"desc"}, {"Endtitle"}, {"Enddescription"}}},
      {"IfNode",
       {{"Conditions", Shape::ConditionList}, {"IsAnd"}, {"TrueNodeId"}, {"FalseNodeId"}}},
      {"NavigateNode", {{"TargetEventId"}, {"type"}, {"NavigateType"}}},
  };
  return kClasses;
}

// WalkNode passes this list as the base of every known node class, so the class tables need not
// repeat these names.
const Members& NodeBase() {
  static const Members kBase = {{"$type"}, {"Id"}, {"NextNodeId"}};
  return kBase;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// the bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Edit distance by insertion, deletion and replacement, keeping a single row of the usual table.
// "dialogtext" to "dialoguetext" gives 2, for the two inserted letters. Case counts here, so
// Nearest lowers both names first.
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Before the update row[j] still belongs to the previous row. It is saved because the next
      // column needs it as its diagonal, and the assignment below overwrites it.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The class name of a "$type" value: the text before the comma, without surrounding blanks.
std::string ClassNameOf(const std::string& typeName) {
  // Without a comma find gives npos and substr keeps the whole text. "EffectNode , Some" gives
  // "EffectNode"; a text of blanks alone gives an empty name, which is then reported as an unknown
  // class.
  std::string name = typeName.substr(0, typeName.find(','));
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// The place a finding is reported at. Methods that go down into an event or node change a copy, so
// that one element's id does not stick to its siblings.
struct Where {
  std::string file;
  std::string event;
  std::string node;
};

// Holds only references, so the findings and the file set must outlive it. One walker serves all
// files of a check, and the set gathers names across them.
class Walker {
 public:
  Walker(Findings& findings, std::set<std::string>& unknownClassFiles)
      : findings_(findings), unknownClassFiles_(unknownClassFiles) {}

  // The recursion ends by itself: no shape leads back to one above it, the longest way being root,
  // entry, event, node table, node, choices, conditions. A value of the wrong JSON kind is passed
  // over without a finding, as each method tests the kind before it goes in.
  void Walk(const core::Json& value, Shape shape, const Where& where) {
    switch (shape) {
      case Shape::None:
        return;
      case Shape::EventTable:
      case Shape::NodeTable:
        return WalkTable(value, shape, where);
      case Shape::ChoiceList:
      case Shape::ConditionList:
      case Shape::EffectList:
        return WalkList(value, shape, where);
      case Shape::ChoiceTable:
        if (value.is_object()) {
          // The key of a choice table is not part of the place, so findings in its options name
          // just the node.
          for (const auto& [key, choices] : value.items()) {
            WalkList(choices, Shape::ChoiceList, where);
          }
        }
        return;
      case Shape::Node:
        return WalkNode(value, where);
      case Shape::LoopRoot:
      case Shape::EndRoot:
        return WalkRoot(value, shape, where);
      default:
        return WalkRecord(value, RecordMembers(shape), Members{}, RecordName(shape), where);
    }
  }

 private:
  // The word for the record in the warning's text; the roots, the manifest and the collections all
  // count as "file".
  static const char* RecordName(Shape shape) {
    switch (shape) {
      case Shape::LoopEntry:
      case Shape::EndEntry:
        return "entry";
      case Shape::Character:
        return "character";
      case Shape::Event:
        return "event";
      case Shape::Choice:
        return "option";
      case Shape::Condition:
        return "condition";
      case Shape::Effect:
        return "effect";
      default:
        return "file";
    }
  }

  // Checks the root's own members first, then gives each entry its event id before walking it.
  // Find ignores case here just as WalkRecord does, so a root that spells its list "events" still
  // has its entries walked.
  void WalkRoot(const core::Json& value, Shape shape, const Where& where) {
    WalkRecord(value, RecordMembers(shape), Members{}, "file", where);
    const bool loop = shape == Shape::LoopRoot;
    const auto* entries = Find(value, loop ? "Events" : "EndEvents");
    if (entries == nullptr || !entries->is_array()) {
      return;
    }
    for (const auto& entry : *entries) {
      Where at = where;
      at.event = EntryEvent(entry, loop);
      Walk(entry, loop ? Shape::LoopEntry : Shape::EndEntry, at);
    }
  }

  // The event id the checker's other rules use for an entry: the ending id, or the loop event's
  // own id (its loop number when it has none).
  static std::string EntryEvent(const core::Json& entry, bool loop) {
    // A missing member and one that is no string both become an empty text, so a malformed id
    // cannot throw here.
    const auto text = [](const core::Json* v) {
      return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
    };
    if (!loop) {
      return text(Find(entry, "EndId"));
    }
    const auto* unit = Find(entry, "PlotUnit");
    const std::string id = unit != nullptr ? text(Find(*unit, "ID")) : std::string();
    // The number is written as JSON text: an entry with LoopNumber 3 and no event id is reported
    // at event "3".
    const auto* number = Find(entry, "LoopNumber");
    return !id.empty() ? id : number != nullptr ? number->dump() : std::string();
  }

  void WalkTable(const core::Json& value, Shape shape, const Where& where) {
    if (!value.is_object()) {
      return;
    }
    // The table's key, not the ID inside the element, becomes the event or node in the findings.
    for (const auto& [key, element] : value.items()) {
      Where at = where;
      if (shape == Shape::EventTable) {
        at.event = key;
        Walk(element, Shape::Event, at);
      } else {
        at.node = key;
        Walk(element, Shape::Node, at);
      }
    }
  }

  void WalkList(const core::Json& value, Shape shape, const Where& where) {
    if (!value.is_array()) {
      return;
    }
    // Whatever is not one of the first two counts as an effect list, so a new list shape needs its
    // own branch here as well as in Walk.
    const Shape element = shape == Shape::ChoiceList      ? Shape::Choice
                          : shape == Shape::ConditionList ? Shape::Condition
                                                          : Shape::Effect;
    for (const auto& item : value) {
      Walk(item, element, where);
    }
  }

  void WalkNode(const core::Json& value, const Where& where) {
    // The order of the tests matters: begin() may be read only once the value is known to be an
    // object with members. "$type" must also be the first member, otherwise the node is skipped
    // here.
    if (!value.is_object() || value.empty() || value.begin().key() != "$type" ||
        !value.begin()->is_string()) {
      return;  // the loader's own message says what is wrong
    }
    const std::string className = ClassNameOf(value.begin()->get<std::string>());
    const auto& classes = NodeClasses();
    // Class names must match in case too, unlike member names: "effectnode" is reported, with
    // "EffectNode" as the nearest.
    const auto found = classes.find(className);
    if (found == classes.end()) {
      std::vector<std::string_view> names;
      for (const auto& [name, members] : classes) {
        names.push_back(name);
      }
      findings_.Error(where.file, where.event, where.node, "unknown-class",
                      "the node class \"" + className + "\" is unknown (nearest: \"" +
                          MemberRules::Nearest(className, names) +
                          "\"): the game cannot read this file and leaves out all of it");
      // Recorded so that the caller can leave out the loader's message on the same file. The
      // node's members stay unchecked, as there is no list to hold them against.
      unknownClassFiles_.insert(where.file);
      return;
    }
    WalkRecord(value, found->second, NodeBase(), "node of class " + className, where);
  }

  void WalkRecord(const core::Json& value, const Members& members, const Members& base,
                  const std::string& record, const Where& where) {
    if (!value.is_object()) {
      return;
    }
    // The base names come first, so on equal distance Nearest suggests one of them rather than a
    // name of the class.
    Members all = base;
    all.insert(all.end(), members.begin(), members.end());
    for (const auto& [name, member] : value.items()) {
      const auto known = std::find_if(
          all.begin(), all.end(), [&](const Member& m) { return Lower(m.name) == Lower(name); });
      if (known != all.end()) {
        // A known member's value is walked with its own shape but the same place; for Shape::None
        // that call returns at once.
        Walk(member, known->shape, where);
        continue;
      }
      std::vector<std::string_view> names;
      for (const auto& m : all) {
        names.push_back(m.name);
      }
      findings_.Warning(where.file, where.event, where.node, "unknown-member",
                        "the " + record + " has no member \"" + name +
                            "\", so the game ignores it (nearest known: \"" +
                            MemberRules::Nearest(name, names) + "\")");
    }
  }

  // Prefers the exact spelling and falls back to the first member equal without case. The pointer
  // leads into the given object and is valid only while that object lives unchanged.
  static const core::Json* Find(const core::Json& object, const std::string& name) {
    if (!object.is_object()) {
      return nullptr;
    }
    const auto exact = object.find(name);
    if (exact != object.end()) {
      return &*exact;
    }
    for (const auto& [key, member] : object.items()) {
      if (Lower(key) == Lower(name)) {
        return &member;
      }
    }
    return nullptr;
  }

  Findings& findings_;
  std::set<std::string>& unknownClassFiles_;
};

// The file's JSON, or nullptr when it is missing or no valid JSON (the load log says so).
core::Json ReadJson(const std::string& path) {
  try {
    // The test can throw as well, for instance when access is denied, so it stands inside the try.
    // The nullptr returned becomes a JSON null, which the walker passes over as it is no object.
    if (!std::filesystem::is_regular_file(path)) {
      return nullptr;
    }
    return core::ParseJson(core::LocalFiles::ReadAllText(path));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::string MemberRules::Nearest(std::string_view name,
                                 const std::vector<std::string_view>& known) {
  // An empty best marks that no candidate was taken yet, so bestDistance needs no large start
  // value. With no known names the result stays empty.
  std::string best;
  std::size_t bestDistance = 0;
  const std::string lower = Lower(name);
  for (const auto candidate : known) {
    const std::string other = Lower(candidate);
    // A name cut short ("IsKey" for "IsKeyCharacter") is as near as one letter off.
    const bool cutShort = std::min(lower.size(), other.size()) >= 3 &&
                          (other.rfind(lower, 0) == 0 || lower.rfind(other, 0) == 0);
    // "iskey" is 9 edits from "iskeycharacter" but counts as 1. Taking the minimum instead of a
    // plain 1 keeps an equal name at 0. Shorter names than three letters get no such help, since
    // they begin too many others.
    const std::size_t distance =
        cutShort ? std::min<std::size_t>(1, Distance(lower, other)) : Distance(lower, other);
    // Strictly less, so the earlier of two equally near names stays.
    if (best.empty() || distance < bestDistance) {
      best = std::string(candidate);
      bestDistance = distance;
    }
  }
  return best;
}

std::set<std::string> MemberRules::Check(const LoadedStory& story, Findings& findings) {
  std::set<std::string> unknownClassFiles;
  Walker walker(findings, unknownClassFiles);
  const std::string& root = story.ContentDir();
  // The parsed JSON is a temporary that lives until the whole call ends, which covers every
  // pointer Find hands out during the walk.
  walker.Walk(ReadJson(root + "/" + LoadedStory::kLoopEventsFile), Shape::LoopRoot,
              {LoadedStory::kLoopEventsFile, "", ""});
  walker.Walk(ReadJson(root + "/" + LoadedStory::kEndEventsFile), Shape::EndRoot,
              {LoadedStory::kEndEventsFile, "", ""});
  walker.Walk(ReadJson(root + "/character_list.json"), Shape::Manifest,
              {"character_list.json", "", ""});
  walker.Walk(ReadJson(root + "/collections.json"), Shape::Collections,
              {"collections.json", "", ""});
  // Files that could not be read as a character are in this list too, so a file spoilt by an
  // unknown node class still gets its precise finding.
  for (const auto& file : story.CharacterFiles()) {
    walker.Walk(ReadJson(root + "/" + file.file), Shape::Character, {file.file, "", ""});
  }
  return unknownClassFiles;
}

}  // namespace lv::story
