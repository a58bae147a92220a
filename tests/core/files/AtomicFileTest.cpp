#include "core/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FailingFileOps.h"
#include "core/files/FileError.h"
#include "support/ScratchFolder.h"

namespace lv::core {
namespace {

using lv::testing::FailingFileOps;
using lv::testing::ScratchFolder;
using Call = FailingFileOps::Call;

TEST(AtomicFile, CreatesAndReplacesTheWholeFile) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("player_data.json");
  FailingFileOps ops;  // short writes: the text still arrives whole
  AtomicFile file(ops);
  file.Write(path, "{\n  \"Name\": \"重黎\"\n}");
  EXPECT_EQ(ScratchFolder::Read(path), "{\n  \"Name\": \"重黎\"\n}");
  file.Write(path, "{}");
  EXPECT_EQ(ScratchFolder::Read(path), "{}");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"player_data.json"});
}

TEST(AtomicFile, EmptyTextGivesAnEmptyFile) {
  ScratchFolder folder;
  const std::string path = folder.Write("a.json", "old");
  AtomicFile().Write(path, "");
  EXPECT_EQ(ScratchFolder::Read(path), "");
}

struct FailureCase {
  const char* name;
  Call call;
  int error;
  const char* operation;  // the start of FileError::Operation()
};

class AtomicFileFailure : public ::testing::TestWithParam<FailureCase> {};

// Whatever step fails before the rename, the old file stays whole and no temporary is left.
TEST_P(AtomicFileFailure, LeavesTheOldFileWholeAndNoTemporary) {
  const FailureCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.Write("player_data.json", "old content");
  FailingFileOps ops(c.call, c.error);
  AtomicFile file(ops);
  try {
    file.Write(path, "new content that will not arrive");
    FAIL() << "no error reported";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Operation().rfind(c.operation, 0), 0u) << e.Operation();
    EXPECT_FALSE(std::string(e.what()).empty());
    EXPECT_NE(e.Where().find(folder.Path()), std::string::npos) << e.Where();
  }
  EXPECT_EQ(ScratchFolder::Read(path), "old content");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"player_data.json"});
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, AtomicFileFailure,
    ::testing::Values(FailureCase{"openDenied", Call::OpenFile, EACCES, "open"},
                      FailureCase{"diskFull", Call::Write, ENOSPC, "write"},
                      FailureCase{"writeMakesNoProgress", Call::WriteNothing, 0, "write"},
                      FailureCase{"fsync", Call::Fsync, EIO, "fsync"},
                      FailureCase{"close", Call::Close, EIO, "close"},
                      FailureCase{"rename", Call::Rename, EACCES, "rename"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AtomicFile, FolderSyncFailureIsReportedAfterTheReplace) {
  ScratchFolder folder;
  const std::string path = folder.Write("a.json", "old");
  FailingFileOps ops(Call::FsyncFolder, EIO);
  EXPECT_THROW(AtomicFile(ops).Write(path, "new"), FileError);
  // The rename had happened: the file holds one whole version, the new one.
  EXPECT_EQ(ScratchFolder::Read(path), "new");
}

TEST(AtomicFile, MissingFolderIsAnError) {
  ScratchFolder folder;
  EXPECT_THROW(AtomicFile().Write(folder.PathOf("missing/a.json"), "x"), FileError);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace lv::core
