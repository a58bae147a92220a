/*
 * Converts the player record to and from its JSON form. Read fills a fresh record member by
 * member, and Write emits the same members, with both going through the same found-table format. A
 * conversion error throws before the record is returned, so callers never see a half-read player.
 */
#include "data/PlayerJson.h"

#include <utility>

#include "core/json/JsonObjectReader.h"
#include "data/CharacterJson.h"
#include "data/JsonTable.h"

namespace lv::data {

namespace {

using core::Json;
using Reader = core::JsonObjectReader;

FoundTable ReadFoundMember(const Reader& r, std::string_view member) {
  const Json* table = r.Find(member);
  // An absent table becomes an empty one, which means nothing found yet.
  return table == nullptr ? FoundTable{} : PlayerJson::ReadFound(*table, r.PathOf(member));
}

}  // namespace

std::shared_ptr<Player> PlayerJson::Read(const Json& json, std::string path) {
  if (json.is_null()) {
    return nullptr;
  }
  // The path is moved into the reader, so later code must ask r for paths.
  const Reader r(json, std::move(path));
  auto player = std::make_shared<Player>();
  if (const Json* statue = r.Find("Statue")) {
    player->Statue = CharacterJson::ReadStatue(*statue, r.PathOf("Statue"));
  }
  player->Bugs = ReadFoundMember(r, "Bugs");
  player->Keywords = ReadFoundMember(r, "Keywords");
  player->Ends = ReadFoundMember(r, "Ends");
  player->Name = r.String("Name").value_or("");
  player->PartNumber = r.Int32("PartNumber").value_or(0);
  player->LoopNumber = r.Int32("LoopNumber").value_or(0);
  return player;
}

Json PlayerJson::Write(const Player& player) {
  // The order of these assignments is the member order of the save file.
  Json json = Json::object();
  json["Statue"] = CharacterJson::WriteStatue(player.Statue);
  json["Bugs"] = WriteFound(player.Bugs);
  json["Keywords"] = WriteFound(player.Keywords);
  json["Ends"] = WriteFound(player.Ends);
  json["Name"] = player.Name;
  json["PartNumber"] = player.PartNumber;
  json["LoopNumber"] = player.LoopNumber;
  return json;
}

FoundTable PlayerJson::ReadFound(const Json& json, std::string path) {
  // False entries are kept and null ones dropped: {"a": false, "b": null} gives one entry, a.
  return JsonTable::Read<bool>(json, path, &Reader::ToBool);
}

Json PlayerJson::WriteFound(const FoundTable& table) {
  return JsonTable::Write(table);
}

}  // namespace lv::data
