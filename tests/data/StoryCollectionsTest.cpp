/*
 * Checks where a new player's keyword and bug tables come from when a story is loaded. Each test
 * copies a story, may write a collections.json beside it, then switches to the file system and
 * loads. A readable file supplies the tables, while a missing or malformed one leaves Collections
 * null and the built-in tables in use.
 */
#include "data/StoryCollections.h"

#include <gtest/gtest.h>

#include "data/DataManagerFixture.h"

namespace lv::testing {
namespace {

using core::LogLevel;

class StoryCollectionsTest : public DataManagerFixture {};

TEST_F(StoryCollectionsTest, WithoutTheFileANewPlayerHasTheFixedTables) {
  CopyStory();
  UseFileSystem();
  Load();
  EXPECT_EQ(manager->Collections, nullptr);
  // These are the sizes of the built-in tables, so they must change along with those tables.
  EXPECT_EQ(manager->Player->Keywords.size(), 42u);
  EXPECT_EQ(manager->Player->Bugs.size(), 61u);
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "加载了收集列表"), 0u);
}

TEST_F(StoryCollectionsTest, AStorysOwnListsMakeTheNewPlayersTablesInTheirOrder) {
  CopyStory();
  content.Write("collections.json",
                R"({"Keywords": {"星": false, "月": true, "云": false}, "Bugs": {"雨": true}})");
  UseFileSystem();
  Load();
  ASSERT_NE(manager->Collections, nullptr);
  EXPECT_EQ(manager->Player->Keywords.Keys(), (std::vector<std::string>{"星", "月", "云"}));
  // The flags in the file carry over as well: an entry listed as true is already found in a new
  // player.
  EXPECT_TRUE(manager->Player->HasKey("月"));
  EXPECT_FALSE(manager->Player->HasKey("星"));
  EXPECT_EQ(manager->Player->Bugs.Keys(), std::vector<std::string>{"雨"});
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了收集列表 - 关键词: 3个, BUG: 1个"));
  // A reset makes the same new player.
  manager->ResetGameData();
  EXPECT_EQ(manager->Player->Keywords.Keys(), (std::vector<std::string>{"星", "月", "云"}));
}

TEST_F(StoryCollectionsTest, AnUnreadableFileIsAnErrorAndTheFixedTablesStay) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"Keywords": ["星"]})", "加载收集列表失败: Keywords"},
      {R"({"Bugs": {"雨": 1}})", "加载收集列表失败: Bugs.雨"},
      {"{", "加载收集列表失败: "},
  };
  for (const auto& c : cases) {
    CopyStory();
    content.Write("collections.json", c.text);
    UseFileSystem();
    Load();
    EXPECT_EQ(manager->Collections, nullptr) << c.text;
    EXPECT_EQ(manager->Player->Keywords.size(), 42u) << c.text;
    EXPECT_EQ(CountStartingWith(LogLevel::Error, c.message), 1u) << c.text;
    // The rest of the story loads as ever.
    EXPECT_TRUE(manager->IsReady());
    // The log lives as long as the test. Without clearing it, the last case's short prefix would
    // also match the two earlier errors and count 3 instead of 1.
    log.Sink().Clear();
  }
}

}  // namespace
}  // namespace lv::testing
