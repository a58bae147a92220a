/*
 * Finds story variables that are read but not set, or set but not read, by comparing two maps.
 * Check lets CollectNodes gather the reads of branch and option conditions and the writes of
 * effects, then lets CollectInitial add the starting statuses as writes. The maps can be compared
 * only after both have run, since the matching use may sit in any event or character. Variables
 * match by scope and name alone, so a status set for one character answers a condition about
 * another.
 */
#include "VariableRules.h"

#include <map>
#include <utility>

#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/IfNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::story {
namespace {

using Variable = std::pair<plot::VarType, std::string>;

constexpr const char* kLoopNumber = "loopNumber";

// Separates the scopes that Check can match from those such as Global, where a read (other than of
// "loopNumber") is reported even if an effect writes the same name.
bool HoldsValues(plot::VarType scope) {
  return scope == plot::VarType::Player || scope == plot::VarType::Chracter;
}

// A condition on it always has a value: "loopNumber" reads the player's loop count in any scope,
// and the game itself sets the character's "IsAlive" of a condemned character.
bool GameAnswers(const Variable& v) {
  return v.second == kLoopNumber || (v.first == plot::VarType::Chracter && v.second == "IsAlive");
}

// The game reads the character's "IsAlive" and "NumfindBug" whatever the conditions do.
bool GameReads(const Variable& v) {
  return v.first == plot::VarType::Chracter && (v.second == "IsAlive" || v.second == "NumfindBug");
}

// The spot a finding points to. Event and node stay empty for an initial status, and for the
// player's the file does too.
struct Place {
  std::string file;
  std::string event;
  std::string node;
};

// Both maps keep the first place met for a variable, because emplace leaves an existing key alone.
// A variable read in ten nodes thus gives one finding, not ten.
struct Uses {
  std::map<Variable, Place> reads;
  std::map<Variable, Place> writes;
};

std::string Describe(const Variable& v) {
  return plot::VarTypeName(v.first) + " variable \"" + v.second + "\"";
}

void AddReads(const std::vector<plot::Condition>& conditions, const Place& place, Uses& uses) {
  for (const auto& condition : conditions) {
    // A missing name becomes the empty one. Effects with an empty name are not collected, so such
    // a condition can match only an initial status whose key is empty.
    uses.reads.emplace(Variable{condition.ValueType, condition.VarName.value_or("")}, place);
  }
}

void CollectNodes(const StoryIndex& index, Uses& uses) {
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      const Place place{site.file, site.id, id};
      // The casts are tried in turn. A null node or one of another type fails all three and adds
      // nothing.
      if (const auto* branch = dynamic_cast<const plot::IfNode*>(node.get())) {
        AddReads(branch->Conditions, place, uses);
      } else if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(node.get())) {
        for (const auto& choice : line->Choices) {
          if (choice) {
            AddReads(choice->RequiredFlags, place, uses);
          }
        }
      } else if (const auto* effects = dynamic_cast<const plot::EffectNode*>(node.get())) {
        for (const auto& effect : effects->Effects) {
          if (effect.Name && !effect.Name->empty()) {
            uses.writes.emplace(Variable{effect.ValueType, *effect.Name}, place);
          }
        }
      }
    }
  }
}

// Runs after CollectNodes so that an effect's place wins: where both set a variable, the finding
// then names a node and not just a file.
void CollectInitial(const StoryIndex& index, Uses& uses) {
  for (const auto& [id, character] : index.Story().Data().AllCharacters) {
    if (!character) {
      continue;
    }
    for (const auto& [name, value] : character->Statue) {
      uses.writes.emplace(Variable{plot::VarType::Chracter, name},
                          Place{index.Story().FileOf(id), "", ""});
    }
  }
  if (const auto& player = index.Story().Data().Player) {
    for (const auto& [name, value] : player->Statue) {
      uses.writes.emplace(Variable{plot::VarType::Player, name}, Place{"", "", ""});
    }
  }
}

}  // namespace

void VariableRules::Check(const StoryIndex& index, Findings& findings) {
  Uses uses;
  CollectNodes(index, uses);
  CollectInitial(index, uses);
  for (const auto& [variable, place] : uses.reads) {
    // Tested before the scope, because the loop number has a value in any scope: a Global
    // "loopNumber" is passed over here instead of being reported below.
    if (GameAnswers(variable)) {
      continue;
    }
    if (!HoldsValues(variable.first)) {
      findings.Warning(place.file, place.event, place.node, "var-never-set",
                       "the condition reads the " + Describe(variable) +
                           ", but only Player and Chracter variables hold values");
    } else if (!uses.writes.count(variable)) {
      findings.Warning(place.file, place.event, place.node, "var-never-set",
                       "the condition reads the " + Describe(variable) +
                           ", which no effect or initial status sets: it is always unknown");
    }
  }
  for (const auto& [variable, place] : uses.writes) {
    if (!HoldsValues(variable.first)) {
      // A scope without a name is reported with the node's values.
      if (variable.first == plot::VarType::Global) {
        findings.Warning(place.file, place.event, place.node, "var-never-read",
                         "the effect on the " + Describe(variable) +
                             " changes nothing: only Player and Chracter variables hold values");
      }
    } else if (variable.second == kLoopNumber) {
      // Tested before the reads map, since a condition on this name puts it into the reads and
      // would otherwise hide the useless write.
      findings.Warning(place.file, place.event, place.node, "var-never-read",
                       "the " + Describe(variable) +
                           " is set here, but conditions on \"loopNumber\" read the loop count, "
                           "never this status");
    } else if (!GameReads(variable) && !uses.reads.count(variable)) {
      // A character's "Trust" set by an effect and read by no condition ends here, while
      // "NumfindBug" does not, because GameReads answers for it.
      findings.Warning(place.file, place.event, place.node, "var-never-read",
                       "the " + Describe(variable) + " is set here, but no condition reads it");
    }
  }
}

}  // namespace lv::story
