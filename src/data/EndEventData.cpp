/*
 * Turns the parsed ending events file into entries, keeping array order and null elements. Any bad
 * node throws, so the caller gets either the full list or nothing.
 */
#include "data/EndEventData.h"

#include "core/json/JsonObjectReader.h"
#include "data/JsonList.h"
#include "plot/PlotJson.h"

namespace lv::data {

std::shared_ptr<EndEventData> EndEventData::Read(const core::Json& json) {
  if (json.is_null()) {
    return nullptr;
  }
  const core::JsonObjectReader root(json, "");
  auto data = std::make_shared<EndEventData>();
  data->EndEvents = JsonList::ReadMember(
      root, "EndEvents", [](const core::Json& element, const std::string& path) {
        if (element.is_null()) {
          // Typed rather than plain nullptr, because both returns of the lambda must deduce the
          // same type.
          return std::shared_ptr<EndEventEntry>();
        }
        const core::JsonObjectReader reader(element, path);
        auto entry = std::make_shared<EndEventEntry>();
        entry->EndId = reader.String("EndId");
        // Without this member the entry is still kept, with a null PlotUnit.
        if (const core::Json* unit = reader.Find("PlotUnit")) {
          entry->PlotUnit = plot::PlotJson::ReadPlotUnit(*unit, reader.PathOf("PlotUnit"));
        }
        return entry;
      });
  return data;
}

}  // namespace lv::data
