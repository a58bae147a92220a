/*
 * Checks how a Character finds its events, tells whether more follow a given index, draws a random
 * intro and keeps its status numbers. Each event kind has a table keyed by id and a separate
 * ordered id list; the tests fill the two independently, so a result shows which of them was
 * consulted. Each test builds its own Character, but the random seed is set through the class and
 * not through an object. Status effects run through one parameterised test that compares the entry
 * before and after.
 */
#include "data/Character.h"

#include <gtest/gtest.h>

#include <set>

#include "core/log/ScopedLogCapture.h"

namespace lv::data {
namespace {

using plot::Effect;
using plot::PlotUnit;
using plot::VarType;

std::shared_ptr<PlotUnit> Event(const std::string& id) {
  auto unit = std::make_shared<PlotUnit>();
  unit->ID = id;
  return unit;
}

// Observe: ids o1, o2, ghost (ghost missing from the table), table also holds hidden.
Character WithObservations() {
  Character character;
  character.ObserveEvents.Set("o1", Event("o1"));
  character.ObserveEvents.Set("o2", Event("o2"));
  character.ObserveEvents.Set("hidden", Event("hidden"));
  character.ObserveEventIds = {"o1", "o2", "ghost"};
  return character;
}

// An id lookup goes to the table alone: hidden is found although the list omits it, and ghost
// gives null although the list names it.
TEST(Character, FetchByIdUsesTheTable) {
  const Character character = WithObservations();
  EXPECT_EQ(character.GetObserveEventById("o2")->ID, "o2");
  EXPECT_EQ(character.GetObserveEventById("hidden")->ID, "hidden");
  EXPECT_EQ(character.GetObserveEventById("ghost"), nullptr);
  EXPECT_EQ(character.GetObserveEventById(""), nullptr);
  EXPECT_EQ(character.GetObserveEventById(std::nullopt), nullptr);
  // Other kinds look in their own tables.
  EXPECT_EQ(character.GetIntroEventById("o1"), nullptr);
  EXPECT_EQ(character.GetJudgeEventById("o1"), nullptr);
}

// An index picks an id from the list, and that id is then looked up in the table. The count is the
// length of the list, so ghost is counted even though it has no event.
TEST(Character, FetchByIndexCountAndIdsUseTheList) {
  const Character character = WithObservations();
  // Index 2 lies inside the list but names ghost, so it gives null; 3 is one past the end, and the
  // negative and largest 32-bit values are out of range as well.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "o1"}, {1, "o2"}, {2, nullptr}, {3, nullptr}, {-1, nullptr}, {2147483647, nullptr}};
  for (const auto& [index, id] : cases) {
    const auto event = character.GetObserveEventByIndex(index);
    if (id == nullptr) {
      EXPECT_EQ(event, nullptr) << index;
    } else {
      // The assertion ends the test on null, because the next line dereferences the event.
      ASSERT_NE(event, nullptr) << index;
      EXPECT_EQ(event->ID, id);
    }
  }
  EXPECT_EQ(character.GetObserveEventCount(), 3);
  auto ids = character.GetAllObserveEventIds();
  EXPECT_EQ(ids, (std::vector<std::string>{"o1", "o2", "ghost"}));
  ids.clear();
  EXPECT_EQ(character.GetObserveEventCount(), 3);
}

TEST(Character, EveryKindHasItsOwnPair) {
  Character character;
  character.IntroEvents.Set("i", Event("i"));
  character.IntroEventIds = {"i"};
  character.JudgeEvents.Set("j", Event("j"));
  // A repeated id is kept as two entries, so the count is 2 and index 1 still finds j.
  character.JudgeEventIds = {"j", "j"};
  character.HidenJudgeEvents.Set("h", Event("h"));
  character.HidenJudgeEventIds = {"h"};
  character.OtherEvents.Set("x", Event("x"));
  // Only x has an event: y and z add to the count of 3, yet index 1 gives null.
  character.OtherEventIds = {"x", "y", "z"};
  EXPECT_EQ(character.GetIntroEventByIndex(0)->ID, "i");
  EXPECT_EQ(character.GetJudgeEventByIndex(1)->ID, "j");
  EXPECT_EQ(character.GetHidenJudgeEventById("h")->ID, "h");
  EXPECT_EQ(character.GetOtherEventById("x")->ID, "x");
  EXPECT_EQ(character.GetOtherEventByIndex(1), nullptr);
  EXPECT_EQ(character.GetIntroEventCount(), 1);
  EXPECT_EQ(character.GetJudgeEventCount(), 2);
  EXPECT_EQ(character.GetHidenJudgeEventCount(), 1);
  EXPECT_EQ(character.GetOtherEventCount(), 3);
  EXPECT_EQ(character.GetAllOtherEventIds(), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(character.GetAllIntroEventIds(), std::vector<std::string>{"i"});
  EXPECT_EQ(character.GetAllJudgeEventIds().size(), 2u);
  EXPECT_EQ(character.GetAllHidenJudgeEventIds(), std::vector<std::string>{"h"});
}

// The answer is whether another id follows the given index. With one id, index 0 is the last,
// while -1 still has index 0 ahead of it.
TEST(Character, StillMoreAfterThisOne) {
  Character character;
  character.ObserveEventIds = {"o1"};
  character.JudgeEventIds = {"j1", "j2"};
  character.HidenJudgeEventIds = {};
  EXPECT_FALSE(character.IsStillQuestionableAfterAction(0));
  EXPECT_TRUE(character.IsStillQuestionableAfterAction(-1));
  EXPECT_TRUE(character.IsStillJudgableAfterAction(0));
  EXPECT_FALSE(character.IsStillJudgableAfterAction(1));
  // Adding one to this index in 32 bits would overflow, and a wrapped negative result would look
  // like a valid earlier position.
  EXPECT_FALSE(character.IsStillJudgableAfterAction(2147483647));
  EXPECT_FALSE(character.IsStillHidenJudgableAfterAction(0));
  // The list is consulted at each call, so adding an id turns the earlier answer for index 0
  // around.
  character.ObserveEventIds.push_back("o2");
  EXPECT_TRUE(character.IsStillQuestionableAfterAction(0));
}

TEST(Character, RandomIntroComesFromTheListAndRepeatsWithTheSeed) {
  Character character;
  for (const char* id : {"a", "b", "c"}) {
    character.IntroEvents.Set(id, Event(id));
    character.IntroEventIds.push_back(id);
  }
  auto draw = [&character] {
    std::vector<std::string> ids;
    for (int i = 0; i < 40; ++i) {
      ids.push_back(*character.GetRandomIntroEvent()->ID);
    }
    return ids;
  };
  // Seeding again with the same number restarts the sequence, so the second 40 draws must equal
  // the first. The fixed seed also keeps the check on all three ids from varying between runs.
  Character::SeedRandom(17);
  const auto first = draw();
  Character::SeedRandom(17);
  EXPECT_EQ(draw(), first);
  // 40 uniform draws from three ids reach every one of them.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            (std::set<std::string>{"a", "b", "c"}));
}

TEST(Character, RandomIntroWithoutUsableIds) {
  Character character;
  EXPECT_EQ(character.GetRandomIntroEvent(), nullptr);
  // The list is no longer empty, but its only id has no table entry, so each draw finds nothing.
  character.IntroEventIds = {"ghost"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(character.GetRandomIntroEvent(), nullptr);
  }
}

TEST(Character, StatusLookupGivesTheSentinelForMissingNames) {
  Character character;
  // A stored 0 has to stay distinct from a missing name, which is why the sentinel is not 0. Names
  // match by exact case.
  character.Statue.Set("IsAlive", 0);
  EXPECT_EQ(character.GetStatueValue("IsAlive"), 0);
  EXPECT_EQ(character.GetStatueValue("isalive"), plot::kUnknownValue);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an int
  // literal.
  EXPECT_EQ(character.GetStatueValue("Missing"), -2147483647 - 1);
}

// An empty before means that v is not in the table at the start, and an empty after means that it
// must still be absent.
struct EffectCase {
  const char* name;
  std::optional<std::int32_t> before;
  Effect effect;
  std::optional<std::int32_t> after;
};

class CharacterEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(CharacterEffectTest, ChangesOnlyItsOwnKind) {
  Character character;
  if (GetParam().before.has_value()) {
    character.Statue.Set("v", *GetParam().before);
  }
  character.ApplyEffect(GetParam().effect);
  // Find gives null for a missing name, which keeps an absent entry apart from any stored number.
  const std::int32_t* value = character.Statue.Find("v");
  EXPECT_EQ(value != nullptr ? std::optional<std::int32_t>(*value) : std::nullopt,
            GetParam().after);
}

// With true the number replaces the entry, with false it is added, and an absent entry counts as
// 0. So 5 with -2 gives 3, absent with -2 gives -2, and 2147483647 with 1 wraps to the lowest
// value.
INSTANTIATE_TEST_SUITE_P(
    Effects, CharacterEffectTest,
    ::testing::Values(
        EffectCase{"setAbsent", std::nullopt, Effect("v", VarType::Chracter, true, 4), 4},
        EffectCase{"setPresent", 9, Effect("v", VarType::Chracter, true, 4), 4},
        EffectCase{"addAbsentOne", std::nullopt, Effect("v", VarType::Chracter, false, 1), 1},
        EffectCase{"addAbsentMinusTwo", std::nullopt, Effect("v", VarType::Chracter, false, -2),
                   -2},
        EffectCase{"addPresent", 5, Effect("v", VarType::Chracter, false, -2), 3},
        EffectCase{"addWrapsAround", 2147483647, Effect("v", VarType::Chracter, false, 1),
                   -2147483647 - 1},
        EffectCase{"playerKindIgnored", 5, Effect("v", VarType::Player, true, 1), 5},
        EffectCase{"globalKindIgnored", std::nullopt, Effect("v", VarType::Global, true, 1),
                   std::nullopt},
        EffectCase{"otherNameUntouched", 5, Effect("w", VarType::Chracter, true, 1), 5}),
    [](const auto& param) { return std::string(param.param.name); });

// Two calls give exactly one warning. It names the variable kind, which only the first effect has,
// so the null pointer passes silently.
TEST(Character, EffectWithoutNameChangesNothingAndWarns) {
  core::ScopedLogCapture log;
  Character character;
  character.Statue.Set("v", 1);
  character.ApplyEffect(Effect(std::nullopt, VarType::Chracter, true, 3));
  character.ApplyEffect(static_cast<const Effect*>(nullptr));
  EXPECT_EQ(character.Statue, (StatueTable{{"v", 1}}));
  const auto warnings = log->Messages(core::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Chracter"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace lv::data
