#pragma once

// core: the engine-free base of loopverdict.
// Holds the debug log, subscriber lists, the frame clock with its coroutine tasks, the JSON
// conventions shared by every content and save file, and file access (packaged read-only folder,
// per-user folder, atomic replace, background writer).
// Design: no SDL, no globals beyond the log's sink list; time only advances when the owner of a
// FrameClock ticks it, so everything above can be tested frame by frame.
// Depends on: the standard library and nlohmann/json.

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/LogLevel.h"
#include "core/LogSink.h"

namespace lv::core {

// The debug log. A message is plain text, already concatenated by the caller; every attached
// sink receives it. Safe to call from any thread (the background save writer logs too).
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);

 private:
  static std::mutex& Mutex();
  static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

}  // namespace lv::core
