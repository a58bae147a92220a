#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/LogSink.h"

namespace lv::core {

// One line of the debug log as a MemoryLogSink keeps it.
struct LogEntry {
  LogLevel Level = LogLevel::Info;
  std::string Message;
  bool operator==(const LogEntry&) const = default;
};

// Keeps every line in memory, for tests and for tools that report the log afterwards.
// ScopedLogCapture attaches one to the log for the length of a scope.
class MemoryLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  // Number of lines of that level whose text starts with prefix.
  size_t CountStartingWith(LogLevel level, std::string_view prefix) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace lv::core
