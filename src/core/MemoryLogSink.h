#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/LogSink.h"

namespace lv::core {

// One line of the debug log as a MemoryLogSink keeps it.
struct LogEntry {
  LogLevel Level = LogLevel::Info;
  std::string Message;
  bool operator==(const LogEntry&) const = default;
};

// Keeps every line in memory, for tests and for tools that report the log afterwards.
// Attach() makes one that is attached to the log for as long as the returned pointer's owner
// keeps the Attachment alive.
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

// Attaches a MemoryLogSink to the log for its own lifetime (the usual test fixture).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  MemoryLogSink& Sink() { return *sink_; }
  const MemoryLogSink& Sink() const { return *sink_; }
  MemoryLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<MemoryLogSink> sink_;
};

}  // namespace lv::core
