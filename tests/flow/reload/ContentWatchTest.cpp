#include "flow/reload/ContentWatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScratchFolder.h"

namespace lv::flow {
namespace {

TEST(ContentWatchTest, ListsAddedChangedAndRemovedFilesOnceEachOnceTheyHaveSettled) {
  lv::testing::ScratchFolder folder;
  folder.Write("loop_events.json", "{}");
  folder.Write("Characters/a.json", "{}");
  folder.Write("Characters/b.json", "{}");
  ContentWatch watch(folder.Path());
  EXPECT_TRUE(watch.Changed().empty());

  folder.Write("Characters/a.json", R"({"ID": "a"})");  // another size
  folder.Write("Characters/c.json", "{}");
  std::filesystem::remove(folder.PathOf("Characters/b.json"));
  folder.Write("Characters/.a.json.swp", "x");  // an editor's own file
  // Seen once: maybe still being written.
  EXPECT_TRUE(watch.Changed().empty());
  EXPECT_EQ(watch.Changed(), (std::vector<std::string>{"Characters/a.json", "Characters/b.json",
                                                       "Characters/c.json"}));
  EXPECT_TRUE(watch.Changed().empty());

  // A file that is still changing waits until it stays the same.
  folder.Write("Characters/c.json", "{\"ID\"");
  EXPECT_TRUE(watch.Changed().empty());
  folder.Write("Characters/c.json", "{\"ID\": \"c\"}");
  EXPECT_TRUE(watch.Changed().empty());
  EXPECT_EQ(watch.Changed(), std::vector<std::string>{"Characters/c.json"});

  // The same size, a later change time.
  const auto path = folder.PathOf("loop_events.json");
  folder.Write("loop_events.json", "[]");
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_TRUE(watch.Changed().empty());
  EXPECT_EQ(watch.Changed(), std::vector<std::string>{"loop_events.json"});
}

TEST(ContentWatchTest, AFolderThatIsGoneIsNoCrash) {
  ContentWatch watch("/nonexistent/story");
  EXPECT_TRUE(watch.Changed().empty());
}

}  // namespace
}  // namespace lv::flow
