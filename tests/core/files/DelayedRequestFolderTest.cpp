/*
 * Checks when file requests finish, counted in polls. FileSystemFolder answers at the first poll,
 * while DelayedRequestFolder holds its answer back for a number of frames, so callers can be
 * tested against slow loading. The outcome, whether text, a missing file or a forced error,
 * becomes visible only once Poll has returned true.
 */
#include "core/files/DelayedRequestFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/FileSystemFolder.h"
#include "support/ScratchFolder.h"

namespace lv::core {
namespace {

using lv::testing::ScratchFolder;

// Number of polls until the request reports finished.
int PollsUntilDone(FileRequest& request) {
  // Starts at 1 because the loop condition has already polled once before the first increment; a
  // request that finishes at once gives 1. The limit of 1000 stops a request that never finishes.
  int polls = 1;
  while (!request.Poll() && polls < 1000) {
    ++polls;
  }
  return polls;
}

TEST(FileSystemFolder, RequestsFinishAtTheFirstPoll) {
  ScratchFolder folder;
  folder.Write("loop_events.json", "{}");
  FileSystemFolder packaged(folder.Path());
  auto request = packaged.Request(packaged.Path() + "/loop_events.json");
  EXPECT_EQ(PollsUntilDone(*request), 1);
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Text(), "{}");
}

TEST(DelayedRequestFolder, RequestsFinishFramesLaterWithTheirOutcome) {
  ScratchFolder folder;
  folder.Write("character_list.json", "[1]");
  DelayedRequestFolder packaged(folder.Path(), 3);
  const std::string manifest = packaged.Path() + "/character_list.json";
  const std::string missing = packaged.Path() + "/Characters/cat0";
  const std::string refused = packaged.Path() + "/end_events.json";
  // Registered before the request is made; the file does not exist either, so the exact text
  // checked below shows that the forced error takes precedence.
  packaged.FailRequestsFor(refused, "HTTP/1.1 404 Not Found");

  auto good = packaged.Request(manifest);
  EXPECT_FALSE(good->IsDone());
  EXPECT_FALSE(good->Succeeded());
  // With a delay of 3, three polls return false and the fourth returns true.
  EXPECT_EQ(PollsUntilDone(*good), 4);
  EXPECT_TRUE(good->Succeeded());
  EXPECT_EQ(good->Text(), "[1]");
  EXPECT_TRUE(good->Poll());  // stays finished

  auto absent = packaged.Request(missing);
  EXPECT_EQ(PollsUntilDone(*absent), 4);
  EXPECT_FALSE(absent->Succeeded());
  EXPECT_NE(absent->ErrorText().find(missing), std::string::npos);

  auto failing = packaged.Request(refused);
  EXPECT_EQ(PollsUntilDone(*failing), 4);
  EXPECT_FALSE(failing->Succeeded());
  EXPECT_EQ(failing->ErrorText(), "HTTP/1.1 404 Not Found");
}

// A delay of 0 still costs one unfinished poll, so the count is 2 rather than 1. Code that wrongly
// expects an immediate answer fails even with the smallest delay.
TEST(DelayedRequestFolder, NeverFinishesInTheFrameItWasSent) {
  ScratchFolder folder;
  folder.Write("a.json", "");
  DelayedRequestFolder packaged(folder.Path(), 0);
  auto request = packaged.Request(folder.PathOf("a.json"));
  EXPECT_EQ(PollsUntilDone(*request), 2);
}

}  // namespace
}  // namespace lv::core
