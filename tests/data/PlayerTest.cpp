/*
 * Checks how Player keeps its three collections and how it applies effects. The bug, keyword and
 * ending tables are tested through one list of member pointers, so a single loop puts each of them
 * through the same steps on a fresh Player. The remaining tests look at a record nobody has
 * touched and at effects, where the kind decides whether the player takes them.
 */
#include "data/Player.h"

#include <gtest/gtest.h>

#include "core/log/ScopedLogCapture.h"

namespace lv::data {
namespace {

using plot::Effect;
using plot::VarType;

// The three collections share one rule; each case runs on every table.
struct Collection {
  const char* name;
  // Member pointers name the table and its methods without a Player, so each loop can bind them to
  // its own object with .* and no state passes from one row to the next.
  FoundTable Player::*table;
  bool (Player::*isNew)(const std::string&);
  void (Player::*add)(const std::string&);
  bool (Player::*has)(const std::string&) const;  // nullptr: Ends has no Has
};

const Collection kCollections[] = {
    {"Bugs", &Player::Bugs, &Player::IsNewBug, &Player::AddBug, &Player::HasBug},
    {"Keywords", &Player::Keywords, &Player::IsNewKey, &Player::AddKey, &Player::HasKey},
    {"Ends", &Player::Ends, &Player::IsNewEnd, &Player::AddEnd, nullptr},
};

TEST(Player, IsNewRecordsOnceForEveryCollection) {
  for (const auto& c : kCollections) {
    Player player;
    (player.*c.table).Set("known", false);
    (player.*c.table).Set("found", true);
    // The Ends row holds nullptr here, and calling through a null member pointer is undefined, so
    // the check has to come first.
    if (c.has != nullptr) {
      EXPECT_FALSE((player.*c.has)("known")) << c.name;
      EXPECT_TRUE((player.*c.has)("found")) << c.name;
    }
    // Asking is also recording: the first call turns "known" from false to true, so the same
    // question then gets false. An unlisted name is inserted as found, while an empty one adds no
    // entry.
    EXPECT_TRUE((player.*c.isNew)("known")) << c.name;
    EXPECT_FALSE((player.*c.isNew)("known")) << c.name;
    EXPECT_FALSE((player.*c.isNew)("found")) << c.name;
    EXPECT_TRUE((player.*c.isNew)("unlisted")) << c.name;
    EXPECT_FALSE((player.*c.isNew)("")) << c.name;
    EXPECT_EQ(player.*c.table, (FoundTable{{"known", true}, {"found", true}, {"unlisted", true}}))
        << c.name;
  }
}

TEST(Player, AddSetsFoundAndIgnoresEmptyNames) {
  for (const auto& c : kCollections) {
    Player player;
    (player.*c.table).Set("known", false);
    (player.*c.add)("known");
    (player.*c.add)("new");
    (player.*c.add)("");
    EXPECT_EQ(player.*c.table, (FoundTable{{"known", true}, {"new", true}})) << c.name;
    if (c.has != nullptr) {
      EXPECT_TRUE((player.*c.has)("new")) << c.name;
      EXPECT_FALSE((player.*c.has)("")) << c.name;
    }
  }
}

TEST(Player, BareRecordDefaults) {
  const Player player;
  EXPECT_TRUE(player.Statue.empty());
  EXPECT_TRUE(player.Bugs.empty());
  EXPECT_TRUE(player.Keywords.empty());
  EXPECT_TRUE(player.Ends.empty());
  EXPECT_EQ(player.Name, "");
  EXPECT_EQ(player.PartNumber, 0);
  EXPECT_EQ(player.LoopNumber, 0);
}

TEST(Player, EffectsOfKindPlayerOnly) {
  core::ScopedLogCapture log;
  Player player;
  player.ApplyEffect(Effect("trust", VarType::Player, false, 2));
  // The amounts add up, 2 + 3 = 5. The 100 that follows has another kind and leaves the sum alone.
  player.ApplyEffect(Effect("trust", VarType::Player, false, 3));
  player.ApplyEffect(Effect("trust", VarType::Chracter, true, 100));
  player.ApplyEffect(Effect("loopNumber", VarType::Player, true, 7));
  player.ApplyEffect(Effect(std::nullopt, VarType::Player, true, 1));
  player.ApplyEffect(Effect(std::nullopt, VarType::Chracter, true, 1));
  EXPECT_EQ(player.Statue, (StatueTable{{"trust", 5}, {"loopNumber", 7}}));
  // An effect named loopNumber lands in the Statue table and does not touch the field of that
  // name.
  EXPECT_EQ(player.LoopNumber, 0);
  // Only the unnamed effect of the player's own kind is reported.
  const auto warnings = log->Messages(core::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Player"), std::string::npos);
}

}  // namespace
}  // namespace lv::data
