/*
 * Checks the plain file helpers against real files: existence, reading, listing, deleting,
 * creating folders and write times. Most failures must surface as FileError carrying the path,
 * while the existence checks answer false and deleting a missing file is no error. FailingFileOps
 * stands in where a real disk would not fail on demand.
 */
#include "core/files/LocalFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/FailingFileOps.h"
#include "core/files/FileError.h"
#include "support/ScratchFolder.h"

namespace lv::core {
namespace {

using lv::testing::ScratchFolder;

TEST(LocalFiles, ExistenceTellsFilesFromFolders) {
  ScratchFolder folder;
  const std::string file = folder.Write("a.json", "x");
  folder.Write("sub/b.json", "y");
  EXPECT_TRUE(LocalFiles::FileExists(file));
  EXPECT_FALSE(LocalFiles::FileExists(folder.PathOf("sub")));
  EXPECT_FALSE(LocalFiles::FileExists(folder.PathOf("missing.json")));
  // An empty path is answered with false, not with an error.
  EXPECT_FALSE(LocalFiles::FileExists(""));
  EXPECT_TRUE(LocalFiles::DirectoryExists(folder.PathOf("sub")));
  EXPECT_FALSE(LocalFiles::DirectoryExists(file));
}

TEST(LocalFiles, ReadsBytesExactly) {
  ScratchFolder folder;
  // The explicit length is needed because the text holds a NUL: 3 bytes of byte order mark, 6 for
  // {"a":", 6 for the two characters, 2 for the closing quote and brace, 2 for the line end, 1 NUL
  // and 4 for "tail" make 24. Nothing may be stripped or translated.
  const std::string text = std::string("\xEF\xBB\xBF{\"a\":\"重黎\"}\r\n\0tail", 24);
  EXPECT_EQ(LocalFiles::ReadAllText(folder.Write("a.json", text)), text);
  EXPECT_EQ(LocalFiles::ReadAllText(folder.Write("empty.json", "")), "");
}

TEST(LocalFiles, UnreadablePathsAreFileErrors) {
  ScratchFolder folder;
  folder.Write("dir.json/inner", "x");
  // A folder is included because opening one for reading can succeed on POSIX systems, with only
  // the read itself failing.
  for (const std::string& path : {folder.PathOf("missing.json"), folder.PathOf("dir.json")}) {
    try {
      LocalFiles::ReadAllText(path);
      ADD_FAILURE() << "read " << path;
    } catch (const FileError& e) {
      EXPECT_EQ(e.Path(), path);
    }
  }
}

TEST(LocalFiles, HugeFileIsRefusedBeforeItIsRead) {
  ScratchFolder folder;
  const std::string path = folder.Write("huge.json", "");
  std::filesystem::resize_file(path, LocalFiles::kMaxFileSize + 1);  // sparse: no disk used
  EXPECT_THROW(LocalFiles::ReadAllText(path), FileError);
  // Shrinks the same file to three bytes of its hole, which read as zeros, so the refusal depended
  // on size alone.
  std::filesystem::resize_file(path, 3);
  EXPECT_EQ(LocalFiles::ReadAllText(path), std::string(3, '\0'));
}

TEST(LocalFiles, ReadFailureIsAFileError) {
  ScratchFolder folder;
  const std::string path = folder.Write("a.json", "{}");
  lv::testing::FailingFileOps ops(lv::testing::FailingFileOps::Call::Read, EIO);
  try {
    LocalFiles::ReadAllText(path, ops);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Operation(), "read");
    EXPECT_EQ(e.Path(), path);
  }
}

// Created out of order to make the sorting visible. "json" has no dot to match, folder.json is a
// folder despite its name, and deeper/d.json shows that the listing does not descend.
TEST(LocalFiles, ListsMatchingRegularFilesSortedByName) {
  ScratchFolder folder;
  folder.Write("Characters/c.json", "");
  folder.Write("Characters/a.json", "");
  folder.Write("Characters/b.txt", "");
  folder.Write("Characters/json", "");
  folder.Write("Characters/folder.json/x.json", "");
  folder.Write("Characters/deeper/d.json", "");
  const std::string characters = folder.PathOf("Characters");
  EXPECT_EQ(LocalFiles::ListFiles(characters, "*.json"),
            (std::vector<std::string>{characters + "/a.json", characters + "/c.json"}));
  EXPECT_THROW(LocalFiles::ListFiles(folder.PathOf("missing"), "*.json"), FileError);
}

TEST(LocalFiles, DeleteAndCreateFolders) {
  ScratchFolder folder;
  const std::string file = folder.Write("a.json", "x");
  LocalFiles::DeleteFile(file);
  EXPECT_FALSE(LocalFiles::FileExists(file));
  EXPECT_NO_THROW(LocalFiles::DeleteFile(file));  // already gone

  LocalFiles::CreateDirectories(folder.PathOf("x/y/z"));
  EXPECT_TRUE(LocalFiles::DirectoryExists(folder.PathOf("x/y/z")));
  // Creating folders that already exist is no error, so callers need not check first.
  EXPECT_NO_THROW(LocalFiles::CreateDirectories(folder.PathOf("x/y/z")));
  folder.Write("blocker", "a file where a folder should be");
  // A regular file in the way is an error both as a parent and as the last part of the path.
  EXPECT_THROW(LocalFiles::CreateDirectories(folder.PathOf("blocker/saves")), FileError);
  EXPECT_THROW(LocalFiles::CreateDirectories(folder.PathOf("blocker")), FileError);
}

TEST(LocalFiles, LastWriteTimeIsTheFilesChangeTime) {
  ScratchFolder folder;
  const std::string file = folder.Write("a.json", "x");
  // The first entry is the access time and the second the modification time. They differ so that
  // returning the wrong one fails, and the 250 ms show that fractions of a second are kept.
  struct timespec times[2] = {{1700000000, 0}, {1766470000, 250000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // The cast is needed because the clock's own tick length depends on the standard library.
  const auto expected = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(1766470000) + std::chrono::milliseconds(250)));
  EXPECT_EQ(LocalFiles::LastWriteTime(file), expected);
  EXPECT_THROW(LocalFiles::LastWriteTime(folder.PathOf("missing")), FileError);
}

}  // namespace
}  // namespace lv::core
