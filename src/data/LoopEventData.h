#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "plot/PlotUnit.h"

namespace lv::data {

// One entry of the loop event file: the event and the number it is stored under.
struct LoopEventEntry {
  std::int32_t LoopNumber = 0;
  std::shared_ptr<plot::PlotUnit> PlotUnit;
};

// The root of "/loop_events.json". The whole file is read before anything is stored, so a bad
// node anywhere is an error before the first event reaches a table.
class LoopEventData {
 public:
  // Absent when the member is absent or null; null elements are kept as nullptr.
  std::optional<std::vector<std::shared_ptr<LoopEventEntry>>> Events;

  // JSON null gives nullptr; throws core::JsonError.
  static std::shared_ptr<LoopEventData> Read(const core::Json& json);
};

}  // namespace lv::data
