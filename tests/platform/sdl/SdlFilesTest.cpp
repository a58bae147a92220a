/*
 * Checks reading packaged files by relative name, the rule for which names are allowed, the folder
 * for user data, and a second reader that takes full paths. Tests write real files into a scratch
 * folder and read them back. Failure has several forms here: SdlFiles returns an empty optional or
 * list, ReadAllText throws, and a request finishes unsuccessfully with an error text.
 */
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SdlPackagedFolder.h"

#include "core/files/FileError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/ScratchFolder.h"
#include "platform/sdl/TestMedia.h"

namespace lv::platform {
namespace {

TEST(SdlFiles, RefusesNamesThatLeaveThePackage) {
  // Names are judged by their text alone, so none of these files has to exist. Two dots count only
  // as a whole path segment: "a..b/c" passes, but "a/.." fails even though it would end inside the
  // package. Backslashes and drive letters are refused on every platform.
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"loop_events.json", true},
      {"Characters/cat0.json", true},
      {"a..b/c", true},
      {"..", false},
      {"../secret", false},
      {"Characters/../../x", false},
      {"/etc/passwd", false},
      {"\\windows", false},
      {"C:/x", false},
      {"", false},
      {"a/..", false},
      {"a\\..\\b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SdlFiles::IsSafeRelativeName(c.name), c.safe) << c.name;
  }
}

TEST(SdlFiles, ReadsExistsAndListsInsideThePackagedFolder) {
  lv::testing::ScratchFolder folder;
  folder.Write("loop_events.json", std::string("{\"a\":1}"));
  folder.Write("Characters/b.json", std::string("{}"));
  folder.Write("Characters/a.json", std::string("[]"));
  folder.Write("Characters/notes.txt", std::string("x"));
  const SdlFiles files(folder.Path());

  EXPECT_EQ(files.ReadText("loop_events.json"), "{\"a\":1}");
  EXPECT_TRUE(files.Exists("Characters/a.json"));
  EXPECT_FALSE(files.Exists("missing.json"));
  EXPECT_FALSE(files.ReadBytes("missing.json").has_value());
  // This name leads out of the folder and straight back to a file that does exist. The read
  // therefore fails because of the name, not because the file is absent.
  EXPECT_FALSE(files
                   .ReadBytes("../" + std::filesystem::path(folder.Path()).filename().string() +
                              "/loop_events.json")
                   .has_value());
  // b.json was written first, so this order shows that the list is sorted. The names come back
  // without the folder.
  EXPECT_EQ(files.List("Characters", ".json"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(files.List("nowhere", ".json").empty());
}

TEST(SdlFiles, RefusesFilesAboveTheSizeLimit) {
  lv::testing::ScratchFolder folder;
  folder.Write("big.bin", std::string(100, 'x'));
  const SdlFiles files(folder.Path());
  // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
  EXPECT_FALSE(files.ReadBytes("big.bin", 99).has_value());
  EXPECT_EQ(files.ReadBytes("big.bin", 100)->size(), 100u);
}

TEST(SdlFiles, EmptyFileReadsAsEmptyText) {
  lv::testing::ScratchFolder folder;
  folder.Write("empty.json", std::string());
  EXPECT_EQ(SdlFiles(folder.Path()).ReadText("empty.json"), "");
}

TEST(SdlFiles, TheUserFolderIsMadeUnderTheSystemsPlaceForUserData) {
  lv::testing::ScratchFolder home;
  const char* before = std::getenv("XDG_DATA_HOME");
  // The value is copied before setenv runs, because that call may invalidate the pointer from
  // getenv. Afterwards the pointer is only compared with null.
  const std::string saved = before != nullptr ? before : "";
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string folder = SdlFiles::UserFolder("lv", "loopverdict");
  // The variable is put back before the assertions, since a failed ASSERT leaves the test at once.
  // An unset variable is unset again, as an empty one is not the same thing.
  if (before != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  ASSERT_FALSE(folder.empty());
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(folder.rfind(home.Path(), 0), 0u) << folder;
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(SdlPackagedFolder, ReadsTheContentFilesByFullPathAndByRequest) {
  lv::testing::ScratchFolder folder;
  folder.Write("loop_events.json", std::string("[1, 2]"));
  folder.Write("Characters/cat0.json", std::string("{}"));
  folder.Write("Characters/limingzhi0.json", std::string("{}"));
  folder.Write("Characters/readme.txt", std::string(""));
  const SdlPackagedFolder packaged(folder.Path());
  const std::string root = packaged.Path();

  EXPECT_TRUE(packaged.FileExists(root + "/loop_events.json"));
  EXPECT_FALSE(packaged.FileExists(root + "/end_events.json"));
  EXPECT_TRUE(packaged.DirectoryExists(root + "/Characters"));
  EXPECT_EQ(packaged.ReadAllText(root + "/loop_events.json"), "[1, 2]");
  EXPECT_THROW(packaged.ReadAllText(root + "/end_events.json"), core::FileError);
  // Unlike SdlFiles::List, this takes a wildcard pattern and returns full paths.
  EXPECT_EQ(packaged.ListFiles(root + "/Characters", "*.json"),
            (std::vector<std::string>{root + "/Characters/cat0.json",
                                      root + "/Characters/limingzhi0.json"}));

  auto found = packaged.Request(root + "/loop_events.json");
  // One Poll is enough for a request to finish, whether or not the file exists, so no waiting loop
  // is needed.
  EXPECT_TRUE(found->Poll());
  EXPECT_TRUE(found->Succeeded());
  EXPECT_EQ(found->Text(), "[1, 2]");
  auto missing = packaged.Request(root + "/end_events.json");
  EXPECT_TRUE(missing->Poll());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_NE(missing->ErrorText().find("end_events.json"), std::string::npos);
}

}  // namespace
}  // namespace lv::platform
