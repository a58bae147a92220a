/*
 * Checks that a log line reaches every attached sink with its level and text, also from several
 * threads at once. Sinks are attached to the global Log, either by hand or for a scope through
 * ScopedLogCapture.
 */
#include "core/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/log/ScopedLogCapture.h"

namespace lv::core {
namespace {

TEST(Log, EverySinkReceivesTheLevelAndText) {
  ScopedLogCapture first;
  ScopedLogCapture second;
  Log::Info("开始加载游戏数据...");
  Log::Warning("w");
  Log::Error("e");
  const std::vector<LogEntry> expected = {
      {LogLevel::Info, "开始加载游戏数据..."}, {LogLevel::Warning, "w"}, {LogLevel::Error, "e"}};
  EXPECT_EQ(first.Sink().Entries(), expected);
  EXPECT_EQ(second.Sink().Entries(), expected);
}

TEST(Log, DetachedSinkReceivesNothing) {
  auto sink = std::make_shared<MemoryLogSink>();
  Log::AddSink(sink);
  Log::Info("a");
  // The test keeps its own shared pointer, so the sink can still be read after it is detached.
  Log::RemoveSink(sink);
  Log::Info("b");
  EXPECT_EQ(sink->Messages(LogLevel::Info), std::vector<std::string>{"a"});
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
  ScopedLogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) {
        Log::Info("line");
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  // 4 threads times 200 lines. Lines run together would count once, and lost ones not at all, so
  // either would give fewer than 800.
  EXPECT_EQ(capture->CountStartingWith(LogLevel::Info, "line"), 800u);
}

TEST(Log, LevelNamesAreThePrefixWords) {
  EXPECT_EQ(LogLevelName(LogLevel::Info), "info");
  EXPECT_EQ(LogLevelName(LogLevel::Warning), "warning");
  EXPECT_EQ(LogLevelName(LogLevel::Error), "error");
}

}  // namespace
}  // namespace lv::core
