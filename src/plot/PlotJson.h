#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "plot/Choice.h"
#include "plot/PlotUnit.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/IfNode.h"

namespace lv::plot {

// The file form of the story graph.
//
// Reading: members are matched without regard to case; a null member counts as absent; members a
// record does not have are ignored; enumerations come as integers or as their names. A node is
// built the way its constructor would be: constructor members first, then the field's own
// members, which win. Its class comes from the "$type" member, which must be the first member
// ("ClassName, Module": the name before the comma). Every Read* throws core::JsonError with the
// member's path (wrong types, numbers outside 32 bits, fractions, a node without or with an
// unknown "$type"); null entries of Choices and Bugs lists read as absent (nullptr).
//
// Writing: members in declaration order, absent texts left out, enumerations as integers, and
// "$type" first with "ClassName, loopverdict" on each node (held under the abstract base).
// What is written reads back into equal records.
class PlotJson {
 public:
  static constexpr const char* kModuleName = "loopverdict";
  static constexpr const char* kTypeMember = "$type";

  // JSON null gives nullptr.
  static std::shared_ptr<PlotUnit> ReadPlotUnit(const core::Json& json, std::string path);
  static core::Json WritePlotUnit(const PlotUnit& unit);

  // An object of events by id; null events are left out. JSON null gives an empty table.
  static EventTable ReadEventTable(const core::Json& json, std::string path);
  static core::Json WriteEventTable(const EventTable& events);

  // A node with its "$type"; JSON null gives nullptr.
  static std::shared_ptr<BaseNode> ReadNode(const core::Json& json, std::string path);
  static core::Json WriteNode(const BaseNode& node);

  // JSON null gives nullptr.
  static std::shared_ptr<Choice> ReadChoice(const core::Json& json, std::string path);
  static core::Json WriteChoice(const Choice& choice);

  static Condition ReadCondition(const core::Json& json, std::string path);
  static core::Json WriteCondition(const Condition& condition);

  static Effect ReadEffect(const core::Json& json, std::string path);
  static core::Json WriteEffect(const Effect& effect);

  // Puts an optional text under member; an absent text is left out (every writer's rule).
  static void WriteText(core::Json& json, const char* member,
                        const std::optional<std::string>& text);
};

}  // namespace lv::plot
