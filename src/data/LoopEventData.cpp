/*
 * Turns the parsed loop events file into numbered entries in array order. Nothing is returned
 * until the whole array has converted, so an error leaves no partial list behind.
 */
#include "data/LoopEventData.h"

#include "core/json/JsonObjectReader.h"
#include "data/JsonList.h"
#include "plot/PlotJson.h"

namespace lv::data {

std::shared_ptr<LoopEventData> LoopEventData::Read(const core::Json& json) {
  if (json.is_null()) {
    return nullptr;
  }
  const core::JsonObjectReader root(json, "");
  auto data = std::make_shared<LoopEventData>();
  data->Events =
      JsonList::ReadMember(root, "Events", [](const core::Json& element, const std::string& path) {
        if (element.is_null()) {
          return std::shared_ptr<LoopEventEntry>();
        }
        const core::JsonObjectReader reader(element, path);
        auto entry = std::make_shared<LoopEventEntry>();
        // A missing number reads as 0, so it cannot be told apart from an entry that states 0.
        entry->LoopNumber = reader.Int32("LoopNumber").value_or(0);
        // An entry without this member stays in the list with a null PlotUnit.
        if (const core::Json* unit = reader.Find("PlotUnit")) {
          entry->PlotUnit = plot::PlotJson::ReadPlotUnit(*unit, reader.PathOf("PlotUnit"));
        }
        return entry;
      });
  return data;
}

}  // namespace lv::data
