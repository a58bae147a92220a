/*
 * Checks how a Player is read from JSON and written back. Text goes through ParseJson into
 * PlayerJson::Read, whose second argument is the name that error paths start with, and
 * PlayerJson::Write gives the JSON to compare or read again. Together the tests require that bad
 * input throws JsonError and that a written player reads back equal.
 */
#include "data/PlayerJson.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "plot/JsonMutations.h"

namespace lv::data {
namespace {

using core::Json;
using core::JsonError;
using core::ParseJson;

// The lowercase "bugs" still fills Bugs, and the unknown Extra is ignored.
TEST(PlayerJson, ReadsEveryMemberInFileOrder) {
  const auto player = PlayerJson::Read(ParseJson(R"({
    "Statue": {"trust": 2}, "bugs": {"咪咪咪": false, "自己": true},
    "Keywords": {"李老师": true, "喵喵喵": false}, "Ends": {"1": true},
    "Name": "重黎", "PartNumber": 2, "LoopNumber": 14, "Extra": [1]})"),
                                       "player_data.json");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Statue, (StatueTable{{"trust", 2}}));
  EXPECT_EQ(player->Bugs, (FoundTable{{"咪咪咪", false}, {"自己", true}}));
  EXPECT_EQ(player->Keywords.Keys(), (std::vector<std::string>{"李老师", "喵喵喵"}));
  EXPECT_EQ(player->Ends, (FoundTable{{"1", true}}));
  EXPECT_EQ(player->Name, "重黎");
  EXPECT_EQ(player->PartNumber, 2);
  EXPECT_EQ(player->LoopNumber, 14);
}

// Absent and null members keep the defaults of Player, and a null entry inside a table is dropped.
// A null root is no error but gives a null pointer.
TEST(PlayerJson, HoldsExactlyWhatTheFileHolds) {
  const auto named = PlayerJson::Read(ParseJson(R"({"Name": "某人"})"), "p");
  Player expected;
  expected.Name = "某人";
  EXPECT_EQ(*named, expected);
  const auto nulls = PlayerJson::Read(
      ParseJson(R"({"Name": null, "Bugs": null, "LoopNumber": null, "Keywords": {"a": null}})"),
      "p");
  EXPECT_EQ(*nulls, Player{});
  EXPECT_EQ(PlayerJson::Read(Json(nullptr), "p"), nullptr);
}

TEST(PlayerJson, BadInputIsAReadErrorNamingThePath) {
  // Paths grow from the given name by member, as in p.Bugs.a. The last number lies one below the
  // 32-bit minimum.
  const std::pair<const char*, const char*> cases[] = {
      {R"("player")", "p"},
      {R"({"Bugs": {"a": 1}})", "p.Bugs.a"},
      {R"({"Keywords": ["a"]})", "p.Keywords"},
      {R"({"Statue": {"x": "1"}})", "p.Statue.x"},
      {R"({"LoopNumber": 1e10})", "p.LoopNumber"},
      {R"({"PartNumber": -2147483649})", "p.PartNumber"},
      {R"({"Name": false})", "p.Name"},
  };
  for (const auto& [text, path] : cases) {
    try {
      PlayerJson::Read(ParseJson(text), "p");
      // Reached only when Read did not throw; the loop still goes on to the remaining cases.
      ADD_FAILURE() << "read without error: " << text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos)
          << text << " -> " << error.what();
    }
  }
}

TEST(PlayerJson, WritesTheSaveFormAndReadsBackEqual) {
  Player player;
  player.Statue.Set("trust", -1);
  player.Keywords.Set("在乎", true);
  player.Keywords.Set("理解", false);
  player.Bugs.Set("无意", true);
  player.Ends.Set("9", true);
  player.Name = "重黎";
  player.PartNumber = 1;
  player.LoopNumber = 3;
  const Json json = PlayerJson::Write(player);
  // Fixes the member order of the save, which does not follow the order of the calls above:
  // Keywords was set before Bugs.
  EXPECT_EQ(json.dump(),
            R"({"Statue":{"trust":-1},"Bugs":{"无意":true},"Keywords":{"在乎":true,"理解":false},)"
            R"("Ends":{"9":true},"Name":"重黎","PartNumber":1,"LoopNumber":3})");
  EXPECT_EQ(*PlayerJson::Read(ParseJson(core::WriteJson(json)), "p"), player);
  // Empty tables and default values are written out, not omitted.
  EXPECT_EQ(
      PlayerJson::Write(Player{}).dump(),
      R"({"Statue":{},"Bugs":{},"Keywords":{},"Ends":{},"Name":"","PartNumber":0,"LoopNumber":0})");
}

TEST(PlayerJson, AnyMistypedValueIsAReadErrorOrReadsBackEqual) {
  const Json valid =
      ParseJson(R"({"Statue":{"t":1},"Bugs":{"a":true},"Keywords":{"b":false},"Ends":{"1":true},)"
                R"("Name":"n","PartNumber":1,"LoopNumber":2})");
  plot::testing::ExpectEveryMutationReadOrRejected(
      valid, [](const Json& mutated) { return PlayerJson::Read(mutated, "p"); },
      [](const std::shared_ptr<Player>& player, const std::string& where) {
        // Null is a valid result here, since a root changed to null reads as no player.
        if (player != nullptr) {
          EXPECT_EQ(*PlayerJson::Read(PlayerJson::Write(*player), "again"), *player) << where;
        }
      });
}

}  // namespace
}  // namespace lv::data
