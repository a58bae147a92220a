/*
 * Converts a Character to and from its JSON object, one member at a time. Read wraps the object in
 * a reader that knows its path, so one member name serves both the lookup and the path handed to
 * nested readers. Event tables go through plot::PlotJson and the status table through JsonTable,
 * while id lists are checked here element by element. The member names in Read and Write must stay
 * in step: a name changed on one side alone is not found again when a written file is read.
 */
#include "data/CharacterJson.h"

#include <utility>

#include "core/json/JsonObjectReader.h"
#include "data/JsonTable.h"
#include "plot/PlotJson.h"

namespace lv::data {

namespace {

using core::Json;
using Reader = core::JsonObjectReader;

// Events of one kind: absent or null gives an empty table.
plot::EventTable ReadEvents(const Reader& r, std::string_view member) {
  const Json* events = r.Find(member);
  if (events == nullptr) {
    return {};
  }
  return plot::PlotJson::ReadEventTable(*events, r.PathOf(member));
}

// Absent, null and an empty array all give an empty list, so callers cannot tell them apart.
std::vector<std::string> ReadIds(const Reader& r, std::string_view member) {
  std::vector<std::string> ids;
  const Json* array = r.Find(member);
  if (array == nullptr) {
    return ids;
  }
  const std::string path = r.PathOf(member);
  Reader::RequireArray(*array, path);
  for (std::size_t i = 0; i < array->size(); ++i) {
    // The index becomes part of the path, so an error in the third id points at element 2 of the
    // member.
    ids.push_back(Reader::ToString((*array)[i], Reader::Join(path, i)));
  }
  return ids;
}

}  // namespace

std::shared_ptr<Character> CharacterJson::Read(const Json& json, std::string path) {
  // Null means no record at all, unlike an empty object, which gives a Character with default
  // values.
  if (json.is_null()) {
    return nullptr;
  }
  // path is moved away here, so later paths have to come from r.
  const Reader r(json, std::move(path));
  auto character = std::make_shared<Character>();
  character->ID = r.String("ID");
  character->Name = r.String("Name");
  // A file without a PartNumber counts as part 0, which DataManager::StoreCharacter accepts as a
  // real part.
  character->PartNumber = r.Int32("PartNumber").value_or(0);
  character->PlayerAppellation = r.String("PlayerAppellation");
  character->IsKeyCharacter = r.Bool("IsKeyCharacter").value_or(false);
  if (const Json* statue = r.Find("Statue")) {
    character->Statue = ReadStatue(*statue, r.PathOf("Statue"));
  }
  character->IntroEvents = ReadEvents(r, "IntroEvents");
  character->ObserveEvents = ReadEvents(r, "ObserveEvents");
  character->JudgeEvents = ReadEvents(r, "JudgeEvents");
  character->HidenJudgeEvents = ReadEvents(r, "HidenJudgeEvents");
  character->OtherEvents = ReadEvents(r, "OtherEvents");
  character->IntroEventIds = ReadIds(r, "IntroEventIds");
  character->ObserveEventIds = ReadIds(r, "ObserveEventIds");
  character->JudgeEventIds = ReadIds(r, "JudgeEventIds");
  character->HidenJudgeEventIds = ReadIds(r, "HidenJudgeEventIds");
  character->OtherEventIds = ReadIds(r, "OtherEventIds");
  return character;
}

Json CharacterJson::Write(const Character& character) {
  Json json = Json::object();
  plot::PlotJson::WriteText(json, "ID", character.ID);
  plot::PlotJson::WriteText(json, "Name", character.Name);
  json["PartNumber"] = character.PartNumber;
  plot::PlotJson::WriteText(json, "PlayerAppellation", character.PlayerAppellation);
  json["IsKeyCharacter"] = character.IsKeyCharacter;
  // The table is written even when it is empty.
  json["Statue"] = WriteStatue(character.Statue);
  json["IntroEvents"] = plot::PlotJson::WriteEventTable(character.IntroEvents);
  json["ObserveEvents"] = plot::PlotJson::WriteEventTable(character.ObserveEvents);
  json["JudgeEvents"] = plot::PlotJson::WriteEventTable(character.JudgeEvents);
  json["HidenJudgeEvents"] = plot::PlotJson::WriteEventTable(character.HidenJudgeEvents);
  json["OtherEvents"] = plot::PlotJson::WriteEventTable(character.OtherEvents);
  json["IntroEventIds"] = character.IntroEventIds;
  json["ObserveEventIds"] = character.ObserveEventIds;
  json["JudgeEventIds"] = character.JudgeEventIds;
  json["HidenJudgeEventIds"] = character.HidenJudgeEventIds;
  json["OtherEventIds"] = character.OtherEventIds;
  return json;
}

StatueTable CharacterJson::ReadStatue(const Json& json, std::string path) {
  return JsonTable::Read<std::int32_t>(json, path, &Reader::ToInt32);
}

Json CharacterJson::WriteStatue(const StatueTable& statue) {
  return JsonTable::Write(statue);
}

}  // namespace lv::data
