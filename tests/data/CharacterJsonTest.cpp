/*
 * Checks how a character record is read from JSON and written back. Most tests start from kCat,
 * parse it and compare the record's fields, lists and event tables; the others feed small or
 * broken texts. Events live in tables keyed by id, while separate id lists fix their order and
 * count, so the two can disagree. Reading gives a shared pointer that is null for a JSON null, and
 * throws JsonError with the path of the bad value.
 */
#include "data/CharacterJson.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "plot/JsonMutations.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::data {
namespace {

using core::Json;
using core::JsonError;
using core::ParseJson;

// Irregular on purpose: "name" differs in case from the written "Name", "o2" and "JudgeEvents" are
// null, "Unknown" has no field to go to, and several members are absent. None of this may stop the
// read.
constexpr const char* kCat = R"({
  "ID": "cat0", "name": "小猫", "PartNumber": 1, "PlayerAppellation": "铲屎官",
  "IsKeyCharacter": true, "Statue": {"IsAlive": 1, "NumfindBug": 0},
  "IntroEvents": {"i1": {"ID": "i1", "StartNodeId": "n1", "Nodes": {
      "n1": {"$type": "PlotDialogueNode, loopverdict", "speakerName": "主角", "dialogueText": "喵"}}}},
  "ObserveEvents": {"o1": {"ID": "o1"}, "o2": null},
  "JudgeEvents": null,
  "HidenJudgeEventIds": ["h1"],
  "IntroEventIds": ["i1"], "ObserveEventIds": ["o1", "o2"], "Unknown": 5
})";

TEST(CharacterJson, ReadsEveryMember) {
  const auto character = CharacterJson::Read(ParseJson(kCat), "cat0.json");
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->ID, "cat0");
  EXPECT_EQ(character->Name, "小猫");
  EXPECT_EQ(character->PartNumber, 1);
  EXPECT_EQ(character->PlayerAppellation, "铲屎官");
  EXPECT_TRUE(character->IsKeyCharacter);
  EXPECT_EQ(character->Statue, (StatueTable{{"IsAlive", 1}, {"NumfindBug", 0}}));
  // Index 0 selects "i1" from IntroEventIds, which is then looked up in IntroEvents.
  const auto intro = character->GetIntroEventByIndex(0);
  ASSERT_NE(intro, nullptr);
  // The node's "$type" decides its class, so the cast succeeds only if that type was honoured.
  const auto line = std::dynamic_pointer_cast<plot::PlotDialogueNode>(intro->FindNode("n1"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->speakerName, "重黎");
  // A null event is left out of its table; its id stays listed and yields nothing.
  EXPECT_EQ(character->ObserveEvents.Keys(), std::vector<std::string>{"o1"});
  // The count comes from the id list, which has two entries, not from the table, which has one.
  EXPECT_EQ(character->GetObserveEventCount(), 2);
  EXPECT_EQ(character->GetObserveEventByIndex(1), nullptr);
  EXPECT_TRUE(character->JudgeEvents.empty());
  EXPECT_EQ(character->HidenJudgeEventIds, std::vector<std::string>{"h1"});
  EXPECT_TRUE(character->OtherEventIds.empty());
}

TEST(CharacterJson, AbsentMembersKeepTheDefaults) {
  const auto character = CharacterJson::Read(ParseJson("{}"), "c");
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(*character, Character{});
  EXPECT_EQ(character->ID, std::nullopt);
  EXPECT_EQ(character->PartNumber, 0);
  EXPECT_FALSE(character->IsKeyCharacter);
  // A JSON null gives no character at all, whereas an empty object gives one with defaults.
  EXPECT_EQ(CharacterJson::Read(Json(nullptr), "c"), nullptr);
}

TEST(CharacterJson, BadInputIsAReadErrorNamingThePath) {
  // Each text is paired with the path its error must contain: members are joined with dots and
  // list entries take an index in brackets, counted from 0. 2147483648 is one more than a 32-bit
  // integer holds.
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "c"},
      {R"({"ID": 7})", "c.ID"},
      {R"({"PartNumber": 2147483648})", "c.PartNumber"},
      {R"({"PartNumber": 0.5})", "c.PartNumber"},
      {R"({"IsKeyCharacter": "yes"})", "c.IsKeyCharacter"},
      {R"({"Statue": {"IsAlive": 1.5}})", "c.Statue.IsAlive"},
      {R"({"Statue": [1]})", "c.Statue"},
      {R"({"IntroEventIds": ["a", null]})", "c.IntroEventIds[1]"},
      {R"({"OtherEventIds": "a"})", "c.OtherEventIds"},
      {R"({"IntroEvents": []})", "c.IntroEvents"},
      {R"({"JudgeEvents": {"j": {"Nodes": {"n": {"Id": "n"}}}}})", "c.JudgeEvents.j.Nodes.n"},
  };
  for (const auto& [text, path] : cases) {
    try {
      CharacterJson::Read(ParseJson(text), "c");
      ADD_FAILURE() << "read without error: " << text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos)
          << text << " -> " << error.what();
    }
  }
}

TEST(CharacterJson, WritesMembersInRecordOrderAndReadsBackEqual) {
  auto character = CharacterJson::Read(ParseJson(kCat), "cat0.json");
  // kCat leaves this list empty; filling it lets the round trip cover it as well.
  character->OtherEventIds = {"x"};
  const Json json = CharacterJson::Write(*character);
  std::vector<std::string> members;
  for (auto it = json.begin(); it != json.end(); ++it) {
    members.push_back(it.key());
  }
  // The order is fixed by the writer, not taken from the input. Tables that were null or absent in
  // kCat are written too, and "Unknown" is gone.
  EXPECT_EQ(members, (std::vector<std::string>{
                         "ID", "Name", "PartNumber", "PlayerAppellation", "IsKeyCharacter",
                         "Statue", "IntroEvents", "ObserveEvents", "JudgeEvents",
                         "HidenJudgeEvents", "OtherEvents", "IntroEventIds", "ObserveEventIds",
                         "JudgeEventIds", "HidenJudgeEventIds", "OtherEventIds"}));
  const auto reread = CharacterJson::Read(ParseJson(core::WriteJson(json)), "again");
  EXPECT_EQ(*reread, *character);
  // Changes one nested value to show that equality looks inside the table and the comparison above
  // could have failed.
  reread->Statue.Set("IsAlive", 0);
  EXPECT_FALSE(*reread == *character);
}

TEST(CharacterJson, StatueKeepsFileOrderAndSkipsNulls) {
  const StatueTable statue =
      CharacterJson::ReadStatue(ParseJson(R"({"b": 2, "a": null, "c": -3})"), "s");
  EXPECT_EQ(statue.Keys(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(CharacterJson::WriteStatue(statue).dump(), R"({"b":2,"c":-3})");
}

// Hands over two callbacks: one reads a mutated kCat, the other states what must hold for a record
// that was accepted. Such a record has to withstand use, not merely be returned.
TEST(CharacterJson, AnyMistypedValueIsAReadErrorOrUsable) {
  plot::testing::ExpectEveryMutationReadOrRejected(
      ParseJson(kCat), [](const Json& mutated) { return CharacterJson::Read(mutated, "c"); },
      [](const std::shared_ptr<Character>& character, const std::string& where) {
        // Null is a valid outcome, for example when the whole text was replaced by null.
        if (character == nullptr) {
          return;
        }
        // Runs from one below the first index to one past the last, which is -1 to 2 for two ids,
        // so out-of-range access is covered too.
        for (std::int32_t i = -1; i <= character->GetObserveEventCount(); ++i) {
          character->GetObserveEventByIndex(i);
        }
        character->GetRandomIntroEvent();
        // Whatever the reader accepts, the writer must be able to store without loss.
        EXPECT_EQ(*CharacterJson::Read(CharacterJson::Write(*character), "again"), *character)
            << where;
      });
}

}  // namespace
}  // namespace lv::data
