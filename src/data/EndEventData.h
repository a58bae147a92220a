#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "plot/PlotUnit.h"

namespace lv::data {

// One entry of the ending event file: the event and the ending id it is stored under.
struct EndEventEntry {
  std::optional<std::string> EndId;
  std::shared_ptr<plot::PlotUnit> PlotUnit;
};

// The root of "/end_events.json", read whole before anything is stored.
class EndEventData {
 public:
  // Absent when the member is absent or null; null elements are kept as nullptr.
  std::optional<std::vector<std::shared_ptr<EndEventEntry>>> EndEvents;

  // JSON null gives nullptr; throws core::JsonError.
  static std::shared_ptr<EndEventData> Read(const core::Json& json);
};

}  // namespace lv::data
