/*
 * Checks the set of lines already read, kept as pairs of a group and a node and stored in
 * read_lines.json. Add changes only the set in memory, and Save writes it out for a later object
 * to Load. The tests cover a restart, damaged files, and a write that fails and is then repeated.
 */
#include "data/preferences/ReadLines.h"

#include <gtest/gtest.h>

#include "core/log/ScopedLogCapture.h"
#include "support/FailingFileOps.h"
#include "support/ScratchFolder.h"

namespace lv::data {
namespace {

TEST(ReadLinesTest, TheReadSetSurvivesARestart) {
  testing::ScratchFolder folder;
  {
    ReadLines lines(folder.Path());
    lines.Load();
    EXPECT_TRUE(lines.Add("loop1", "node3"));
    // Add returns whether the pair was new, so the repeat gives false and the four calls leave
    // three entries.
    EXPECT_FALSE(lines.Add("loop1", "node3"));
    lines.Add("loop1", "node1");
    lines.Add("end2", "node1");
    ASSERT_TRUE(lines.Save());
  }
  ReadLines again(folder.Path());
  again.Load();
  EXPECT_EQ(again.Size(), 3u);
  EXPECT_TRUE(again.Contains("loop1", "node3"));
  EXPECT_TRUE(again.Contains("end2", "node1"));
  // Both parts make the key: node3 was read in loop1, which says nothing about end2.
  EXPECT_FALSE(again.Contains("end2", "node3"));
  const core::Json file =
      core::ParseJson(testing::ScratchFolder::Read(folder.PathOf("read_lines.json")));
  // The file lists nodes in sorted order, although node3 was added before node1.
  EXPECT_EQ(file["lines"]["loop1"], (core::Json{"node1", "node3"}));
}

TEST(ReadLinesTest, MissingOrBrokenFilesReadAsNothingRead) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    std::size_t lines;
  };
  const Case cases[] = {
      {"missing", nullptr, 0},
      {"not JSON", "{\"lines\": {\"a\": [\"n1\"", 0},
      {"wrong root", "[1, 2]", 0},
      {"wrong entries kept out", R"({"lines": {"a": ["n1", 7, null], "b": "n2", "c": ["n3"]}})", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchFolder folder;
    if (c.text != nullptr) {
      folder.Write("read_lines.json", c.text);
    }
    core::ScopedLogCapture log;
    ReadLines lines(folder.Path());
    lines.Load();
    // In the last case n1 and n3 survive, giving 2. The 7, the null and the whole of "b", which is
    // not an array, are skipped without a warning.
    EXPECT_EQ(lines.Size(), c.lines);
    // Before the first write the file is only missing: nothing to warn of.
    const bool broken = c.name == std::string("not JSON");
    EXPECT_EQ(log->Messages(core::LogLevel::Warning).size(), broken ? 1u : 0u);
  }
}

TEST(ReadLinesTest, AFailedWriteKeepsTheOldFileAndIsRetriedLater) {
  testing::ScratchFolder folder;
  // Declared before the ReadLines that uses it, so it is destroyed after it. Later FailOn calls
  // change what that object's writes do.
  testing::FailingFileOps ops;
  ReadLines lines(folder.Path(), ops);
  lines.Load();
  lines.Add("loop1", "node1");
  ASSERT_TRUE(lines.Save());
  const std::string before = testing::ScratchFolder::Read(folder.PathOf("read_lines.json"));

  lines.Add("loop1", "node2");
  ops.FailOn(testing::FailingFileOps::Call::Write);
  core::ScopedLogCapture log;
  EXPECT_FALSE(lines.Save());
  EXPECT_EQ(testing::ScratchFolder::Read(folder.PathOf("read_lines.json")), before);
  EXPECT_EQ(log->Messages(core::LogLevel::Error).size(), 1u);

  ops.FailOn(testing::FailingFileOps::Call::None);
  // Nothing is added between the two saves, so node2 can reach the file only if the failed one
  // left it pending.
  EXPECT_TRUE(lines.Save());
  ReadLines again(folder.Path());
  again.Load();
  EXPECT_TRUE(again.Contains("loop1", "node2"));
}

}  // namespace
}  // namespace lv::data
