/*
 * Checks that a write replaces a file as a whole or leaves the old one untouched, and that
 * temporaries abandoned by ended processes are cleaned up. The tests work in scratch folders and
 * compare the folder's full name list as well as the target's text, so a forgotten temporary shows
 * up as an extra name. FailingFileOps makes one chosen system call fail, while PausedWriteOps
 * holds a write open so that a second AtomicFile can look at the folder meanwhile. The cleanup
 * tests build names by hand, because the name alone carries the id of the process that made the
 * temporary.
 */
#include "core/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/files/FileError.h"
#include "support/FailingFileOps.h"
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
  // The second text is shorter than the first, so bytes surviving from the old file would show
  // after "{}".
  file.Write(path, "{}");
  EXPECT_EQ(ScratchFolder::Read(path), "{}");
  // One name means that neither of the two writes left its temporary behind.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"player_data.json"});
}

TEST(AtomicFile, EmptyTextGivesAnEmptyFile) {
  ScratchFolder folder;
  const std::string path = folder.Write("a.json", "old");
  AtomicFile().Write(path, "");
  EXPECT_EQ(ScratchFolder::Read(path), "");
}

// One failing step: `call` is refused with errno `error`, and the resulting FileError must name
// `operation`. `name` becomes part of the test's name, so it has to stay alphanumeric and unique.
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
    // FAIL() returns from the test instead of throwing, so the catch block below does not see it.
    FAIL() << "no error reported";
  } catch (const FileError& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test: the operation
    // may go on after the word "write", but must begin with it.
    EXPECT_EQ(e.Operation().rfind(c.operation, 0), 0u) << e.Operation();
    EXPECT_FALSE(std::string(e.what()).empty());
    // Only the folder is looked for, since the error may point to the temporary rather than to the
    // target.
    EXPECT_NE(e.Where().find(folder.Path()), std::string::npos) << e.Where();
  }
  EXPECT_EQ(ScratchFolder::Read(path), "old content");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"player_data.json"});
}

// The cases follow a write from open to rename. WriteNothing has error 0 because the call does not
// fail, it just accepts no bytes; the write must end in an error there instead of retrying
// forever.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, AtomicFileFailure,
    ::testing::Values(FailureCase{"openDenied", Call::OpenFile, EACCES, "open"},
                      FailureCase{"diskFull", Call::Write, ENOSPC, "write"},
                      FailureCase{"writeMakesNoProgress", Call::WriteNothing, 0, "write"},
                      FailureCase{"fsync", Call::Fsync, EIO, "fsync"},
                      FailureCase{"close", Call::Close, EIO, "close"},
                      FailureCase{"rename", Call::Rename, EACCES, "rename"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The one failure that comes too late to keep the old file. A FileError from Write therefore does
// not prove that the old content is still in place.
TEST(AtomicFile, FolderSyncFailureIsReportedAfterTheReplace) {
  ScratchFolder folder;
  const std::string path = folder.Write("a.json", "old");
  FailingFileOps ops(Call::FsyncFolder, EIO);
  EXPECT_THROW(AtomicFile(ops).Write(path, "new"), FileError);
  // The rename had happened: the file holds one whole version, the new one.
  EXPECT_EQ(ScratchFolder::Read(path), "new");
}

// Write does not create parent folders, and the empty name list shows that it did not make
// "missing" on the way to failing.
TEST(AtomicFile, MissingFolderIsAnError) {
  ScratchFolder folder;
  EXPECT_THROW(AtomicFile().Write(folder.PathOf("missing/a.json"), "x"), FileError);
  EXPECT_TRUE(folder.Names().empty());
}

// ---- Stale temporaries ----

// The id of a process that has ended (a child that exits at once, reaped).
pid_t EndedProcess() {
  // The child leaves through _exit, which skips exit handlers and stdio flushing, so it cannot
  // print the parent's buffered test output again. Until waitpid reaps it, the child stays a
  // zombie whose id still counts as existing.
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  return child;
}

// Builds a name such as ".a.json.tmp.4242.7.123": a leading dot, the target, ".tmp." and three
// numeric fields, the first being the owner's process id. `rest` supplies the other two, so a test
// can pass a malformed tail.
std::string TemporaryOf(const std::string& file, pid_t owner, const std::string& rest = "7.123") {
  return "." + file + ".tmp." + std::to_string(owner) + "." + rest;
}

TEST(AtomicFileStaleTemporaries, RemovesOnlyTheTargetsTemporariesOfEndedProcesses) {
  ScratchFolder folder;
  const pid_t ended = EndedProcess();
  const std::string stale = TemporaryOf("player_data.json", ended);
  // This process's own name, but no write of it uses the file: left by an earlier process that
  // had the same id.
  const std::string ownUnused = TemporaryOf("player_data.json", ::getpid(), "999999.1");
  // Each entry breaks one condition for removal, so a check dropped from the cleanup makes its
  // entry disappear. The target itself is in the list too.
  const std::vector<std::string> kept = {
      "player_data.json",
      TemporaryOf("character_status.json", ended),               // another target's
      TemporaryOf("player_data.json", ::getppid()),              // its process runs
      TemporaryOf("player_data.json", ended, "7"),               // not the naming: two fields
      TemporaryOf("player_data.json", ended, "7.1x"),            // not digits
      TemporaryOf("player_data.json", ended, "7.1."),            // a fourth, empty field
      ".player_data.json.tmp.0.1.1",                             // no process has id 0
      "player_data.json.tmp." + std::to_string(ended) + ".1.1",  // no leading dot
      ".player_data.json.tmp.",
      "notes.txt",
  };
  for (const std::string& name : kept) {
    folder.Write(name, "x");
  }
  // Half a JSON text, as a process killed during a write would leave it; the other stale file is
  // empty.
  folder.Write(stale, "{\"Name\": \"half");
  folder.Write(ownUnused, "");
  // A folder and a link of the naming are not temporaries this class made.
  const std::string folderLike = TemporaryOf("player_data.json", ended, "8.1");
  std::filesystem::create_directory(folder.PathOf(folderLike));
  const std::string linkLike = TemporaryOf("player_data.json", ended, "9.1");
  // The link points to an existing file, so a check that follows links would take it for a regular
  // file.
  std::filesystem::create_symlink(folder.PathOf("notes.txt"), folder.PathOf(linkLike));

  std::vector<std::string> removed =
      AtomicFile().RemoveStaleTemporaries(folder.PathOf("player_data.json"));
  // Folder listings come in no fixed order, so both sides are sorted before they are compared.
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected = {folder.PathOf(stale), folder.PathOf(ownUnused)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);

  std::vector<std::string> left = kept;
  left.push_back(folderLike);
  left.push_back(linkLike);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(folder.Names(), left);
}

// Cleanup is best effort: unlike Write, it does not throw for a missing folder, and a file it
// could not unlink is absent from the returned list.
TEST(AtomicFileStaleTemporaries, MissingFolderOrRefusedUnlinkRemovesNothing) {
  ScratchFolder folder;
  EXPECT_TRUE(AtomicFile().RemoveStaleTemporaries(folder.PathOf("missing/a.json")).empty());
  const std::string stale = TemporaryOf("a.json", EndedProcess());
  folder.Write(stale, "x");
  FailingFileOps ops(Call::Unlink, EACCES);
  EXPECT_TRUE(AtomicFile(ops).RemoveStaleTemporaries(folder.PathOf("a.json")).empty());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{stale});
}

// Holds the first write until released, so a temporary is in use while the test looks.
class PausedWriteOps : public FileOps {
 public:
  // Runs on the writer thread. The wait gives up the mutex, which lets WaitUntilWriting and
  // Release in. `released_` stays true, so later writes, such as the rest of a short one, pass
  // without stopping.
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    std::unique_lock<std::mutex> lock(mutex_);
    writing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    return FileOps::Write(fd, data, size);
  }
  void WaitUntilWriting() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return writing_; });
  }
  void Release() {
    const std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // Both flags are guarded by mutex_ and only go from false to true, so a notification sent before
  // the other side waits is not lost.
  bool writing_ = false;
  bool released_ = false;
};

TEST(AtomicFileStaleTemporaries, LeavesATemporaryThatAWriteOfThisProcessIsUsing) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("player_data.json");
  PausedWriteOps paused;
  std::thread writer([&] { AtomicFile(paused).Write(path, "new"); });
  paused.WaitUntilWriting();
  ASSERT_EQ(folder.Names().size(), 1u);
  // The target does not exist yet, so the only name in the folder is the temporary.
  const std::string inUse = folder.Names()[0];
  EXPECT_EQ(inUse.rfind(".player_data.json.tmp." + std::to_string(::getpid()) + ".", 0), 0u);

  // A different AtomicFile object does the cleanup, so knowledge of names in use has to reach
  // beyond a single instance.
  EXPECT_TRUE(AtomicFile().RemoveStaleTemporaries(path).empty());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{inUse});

  paused.Release();
  writer.join();
  // The rename can succeed only if the cleanup left the temporary alone.
  EXPECT_EQ(ScratchFolder::Read(path), "new");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"player_data.json"});
}

}  // namespace
}  // namespace lv::core
