/*
 * Inspects the nodes of each event in the story index one record at a time, without following
 * where a node leads. The check picks the tests by the node's dynamic type, so a node of a type it
 * has no branch for passes without a finding. The helpers share no state: they get the event's
 * site and the node id passed down and append to the caller's findings, as warnings only.
 */
#include "NodeRules.h"

#include <string>

#include "NodeLinks.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/IfNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::story {
namespace {

// Reports a value of an enumeration whose names run from 0 to last.
template <typename Enum>
void CheckEnum(Enum value, std::int32_t last, const char* what, const char* consequence,
               const EventSite& site, const std::string& node, Findings& findings) {
  const auto number = static_cast<std::int32_t>(value);
  // The range is closed at both ends: with last = 2 the values 0, 1 and 2 pass, while -1 and 3 are
  // reported. A new enumerator needs a higher last at the calls that check its type.
  if (number < 0 || number > last) {
    findings.Warning(
        site.file, site.id, node, "bad-enum-value",
        std::string(what) + " " + std::to_string(number) + " has no name: " + consequence);
  }
}

void CheckConditions(const std::vector<plot::Condition>& conditions, const EventSite& site,
                     const std::string& node, Findings& findings) {
  for (const auto& c : conditions) {
    CheckEnum(c.Type, 2, "ConditionType", "the condition never passes", site, node, findings);
    CheckEnum(c.ValueType, 2, "VarType", "the variable never has a value", site, node, findings);
  }
}

void CheckOptionCount(std::size_t count, const EventSite& site, const std::string& node,
                      Findings& findings) {
  // Exactly five options pass; a sixth is the first to be reported. Null entries count too, since
  // the caller passes the size of the whole list.
  if (count > NodeRules::kOptionSlots) {
    findings.Warning(site.file, site.id, node, "too-many-options",
                     std::to_string(count) + " options, but only the first " +
                         std::to_string(NodeRules::kOptionSlots) + " are ever shown");
  }
}

void CheckNode(const plot::BaseNode& node, const EventSite& site, const std::string& id,
               Findings& findings) {
  if (const auto* action = dynamic_cast<const plot::ActionNode*>(&node)) {
    CheckEnum(action->actionType, 2, "ActionType", "the action does nothing", site, id, findings);
  } else if (const auto* change = dynamic_cast<const plot::ChraNode*>(&node)) {
    CheckEnum(change->changeType, 4, "ChangeTypes", "the change does nothing", site, id, findings);
  } else if (const auto* effects = dynamic_cast<const plot::EffectNode*>(&node)) {
    for (const auto& effect : effects->Effects) {
      CheckEnum(effect.ValueType, 2, "VarType", "the effect changes nothing", site, id, findings);
    }
  } else if (const auto* branch = dynamic_cast<const plot::IfNode*>(&node)) {
    CheckConditions(branch->Conditions, site, id, findings);
  } else if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(&node)) {
    CheckOptionCount(line->Choices.size(), site, id, findings);
    for (const auto& choice : line->Choices) {
      if (choice) {
        CheckConditions(choice->RequiredFlags, site, id, findings);
      }
    }
  } else if (const auto* options = NodeLinks::QuestionOptions(node)) {
    // Only the options under key 0 get here; a question without that key yields nullptr and ends
    // the chain with nothing to test.
    CheckOptionCount(options->size(), site, id, findings);
    for (const auto& option : *options) {
      if (option && !option->RequiredFlags.empty()) {
        findings.Warning(site.file, site.id, id, "flags-ignored",
                         "the option \"" + option->text.value_or("") +
                             "\" has RequiredFlags, but question options are offered by the "
                             "keyword or BUG alone");
      }
    }
  }
}

}  // namespace

void NodeRules::Check(const StoryIndex& index, Findings& findings) {
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      // A table entry may hold a null node, which has no record to test.
      if (node) {
        CheckNode(*node, site, id, findings);
      }
    }
  }
}

}  // namespace lv::story
