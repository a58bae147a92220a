/*
 * Builds filled-in Condition and Choice records for the plot tests, so that a test names only the
 * values it is about.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/Choice.h"
#include "plot/nodes/IfNode.h"

namespace lv::plot::testing {

inline Condition MakeCondition(VarType scope, std::string name, ConditionType type,
                               std::int32_t value) {
  Condition condition;
  condition.ValueType = scope;
  condition.VarName = std::move(name);
  condition.Type = type;
  condition.Value = value;
  return condition;
}

inline std::shared_ptr<Choice> MakeChoice(std::string text, std::string next,
                                          std::vector<Condition> flags = {}) {
  auto choice = std::make_shared<Choice>();
  // The id must be built before text is moved from on the next line. The text "open" gives the id
  // "c_open".
  choice->id = "c_" + text;
  choice->text = std::move(text);
  choice->nextNodeId = std::move(next);
  choice->replaceText = "replaced";
  choice->RequiredFlags = std::move(flags);
  return choice;
}

}  // namespace lv::plot::testing
