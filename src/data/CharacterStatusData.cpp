/*
 * Reads and writes the list of saved statuses, leaving each status table to CharacterJson. A
 * missing list, a null element and a missing member each keep their own form in memory, so a
 * record that is read and written again keeps these differences.
 */
#include "data/CharacterStatusData.h"

#include "core/json/JsonObjectReader.h"
#include "data/CharacterJson.h"
#include "data/JsonList.h"

namespace lv::data {

std::shared_ptr<CharacterStatusData> CharacterStatusData::Read(const core::Json& json) {
  if (json.is_null()) {
    return nullptr;
  }
  const core::JsonObjectReader root(json, "");
  auto data = std::make_shared<CharacterStatusData>();
  data->CharacterStatuses = JsonList::ReadMember(
      root, "CharacterStatuses", [](const core::Json& element, const std::string& path) {
        if (element.is_null()) {
          // The null keeps its slot, so indexes still match the file when
          // DataManager::ApplyCharacterStatus names a bad element.
          return std::shared_ptr<CharacterStatus>();
        }
        const core::JsonObjectReader reader(element, path);
        auto status = std::make_shared<CharacterStatus>();
        status->CharacterID = reader.String("CharacterID");
        if (const core::Json* statue = reader.Find("Statue")) {
          status->Statue = CharacterJson::ReadStatue(*statue, reader.PathOf("Statue"));
        }
        return status;
      });
  return data;
}

core::Json CharacterStatusData::Write(const CharacterStatusData& data) {
  core::Json root = core::Json::object();
  // A missing list gives an empty object, whereas an empty list is written as an empty array.
  if (!data.CharacterStatuses) {
    return root;
  }
  core::Json list = core::Json::array();
  for (const auto& status : *data.CharacterStatuses) {
    if (!status) {
      list.push_back(nullptr);
      continue;
    }
    core::Json element = core::Json::object();
    if (status->CharacterID) {
      element["CharacterID"] = *status->CharacterID;
    }
    if (status->Statue) {
      element["Statue"] = CharacterJson::WriteStatue(*status->Statue);
    }
    list.push_back(std::move(element));
  }
  root["CharacterStatuses"] = std::move(list);
  return root;
}

}  // namespace lv::data
