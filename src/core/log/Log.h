#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/log/LogLevel.h"
#include "core/log/LogSink.h"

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
