#include "core/files/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/files/FileError.h"
#include "support/FailingFileOps.h"
#include "support/ScratchFolder.h"

namespace lv::core {
namespace {

using lv::testing::FailingFileOps;
using lv::testing::ScratchFolder;

// Ticks until the task has finished, letting the background write finish before each tick.
void TickUntilDone(FrameClock& clock, BackgroundWriter& writer, const Task<>& task) {
  // The limit of 1000 frames turns a task that never finishes into a failed check instead of a
  // hang.
  for (int i = 0; i < 1000 && !task.IsDone(); ++i) {
    writer.WaitForPendingWrites();
    clock.Tick(1.0 / 60.0);
  }
}

TEST(BackgroundWriter, TaskFinishesOnATickAfterTheWrite) {
  ScratchFolder folder;
  FrameClock clock;
  BackgroundWriter writer(clock);
  const std::string path = folder.PathOf("a.json");
  Task<> task = writer.WriteAsync(path, "text");
  writer.WaitForPendingWrites();
  EXPECT_EQ(ScratchFolder::Read(path), "text");
  // Written, but the outcome is only picked up by the frame loop.
  EXPECT_FALSE(task.IsDone());
  // A tick of zero seconds is enough: completion depends on a frame passing, not on time.
  clock.Tick(0.0);
  EXPECT_TRUE(task.IsDone());
  EXPECT_FALSE(task.IsFaulted());
}

// The threads of this process, as the system counts them.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) {
      return std::stoi(line.substr(8));
    }
  }
  return -1;
}

// A writer that never writes (the start check's story) starts no thread: the process stays
// single-threaded until something is written, and stdio reads without a lock per character.
TEST(BackgroundWriter, StartsItsThreadWithTheFirstWrite) {
  ScratchFolder folder;
  FrameClock clock;
  const int before = ThreadCount();
  ASSERT_GT(before, 0);
  {
    BackgroundWriter idle(clock);
    EXPECT_EQ(ThreadCount(), before) << "no thread for a writer that has written nothing";
  }
  BackgroundWriter writer(clock);
  Task<> first = writer.WriteAsync(folder.PathOf("a.json"), "one");
  Task<> second = writer.WriteAsync(folder.PathOf("b.json"), "two");
  EXPECT_EQ(ThreadCount(), before + 1) << "one thread, from the first write on";
  TickUntilDone(clock, writer, first);
  TickUntilDone(clock, writer, second);
  EXPECT_EQ(ScratchFolder::Read(folder.PathOf("a.json")), "one");
  EXPECT_EQ(ScratchFolder::Read(folder.PathOf("b.json")), "two");
}

// Writes to one path may overlap, but the last one requested must win. Two paths are mixed to show
// that neither disturbs the other.
TEST(BackgroundWriter, ManyOverlappingWritesEndAsTheLatest) {
  ScratchFolder folder;
  FrameClock clock;
  BackgroundWriter writer(clock);
  const std::string path = folder.PathOf("player_data.json");
  const std::string other = folder.PathOf("other.json");
  std::vector<Task<>> tasks;
  for (int i = 0; i < 200; ++i) {
    tasks.push_back(writer.WriteAsync(path, "save " + std::to_string(i)));
    if (i % 3 == 0) {
      // Runs for i = 0, 3, 6 and so on; the last multiple of 3 below 200 is 198, hence "other 198"
      // below.
      tasks.push_back(writer.WriteAsync(other, "other " + std::to_string(i)));
    }
    if (i % 50 == 0) {
      // Ticks now and then, so that some tasks complete while later writes are still being queued.
      clock.Tick(0.0);
    }
  }
  writer.WaitForPendingWrites();
  EXPECT_EQ(writer.PendingCount(), 0u);
  EXPECT_EQ(ScratchFolder::Read(path), "save 199");
  EXPECT_EQ(ScratchFolder::Read(other), "other 198");
  clock.Tick(0.0);
  // Tasks of earlier writes must finish without error too, even if a newer text for the same path
  // has overtaken them.
  for (const auto& task : tasks) {
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsFaulted());
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.json", "player_data.json"}));
}

TEST(BackgroundWriter, FailureReachesTheAwaiterAndKeepsTheOldFile) {
  ScratchFolder folder;
  FrameClock clock;
  FailingFileOps ops(FailingFileOps::Call::Write, ENOSPC);
  BackgroundWriter writer(clock, ops);
  const std::string path = folder.Write("a.json", "old");
  Task<> task = writer.WriteAsync(path, "new");
  TickUntilDone(clock, writer, task);
  ASSERT_TRUE(task.IsFaulted());
  // Result() rethrows the error from the writing thread on the thread that asks for it.
  EXPECT_THROW(task.Result(), FileError);
  EXPECT_EQ(ScratchFolder::Read(path), "old");
}

TEST(BackgroundWriter, DestructorFinishesPendingWrites) {
  ScratchFolder folder;
  FrameClock clock;
  const std::string path = folder.PathOf("a.json");
  {
    // The inner scope destroys the writer before the clock, which has to outlive it, and before
    // the file is read.
    BackgroundWriter writer(clock);
    for (int i = 0; i < 20; ++i) {
      writer.WriteAsync(path, "v" + std::to_string(i));
    }
  }
  EXPECT_EQ(ScratchFolder::Read(path), "v19");
  // The dropped tasks still wait on the clock; they finish without the writer.
  clock.Tick(0.0);
  EXPECT_EQ(clock.PendingCount(), 0u);
}

}  // namespace
}  // namespace lv::core
