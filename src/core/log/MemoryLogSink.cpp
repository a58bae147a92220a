/*
 * Stores log lines in arrival order and answers queries about them. Writing, reading and clearing
 * take the same mutex, so a query sees a consistent list even while other threads log.
 */
#include "core/log/MemoryLogSink.h"

#include "core/log/Log.h"

namespace lv::core {

void MemoryLogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back(LogEntry{level, std::string(message)});
}

// Returns a copy, so the caller can walk it after the lock is released while new lines arrive.
std::vector<LogEntry> MemoryLogSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> MemoryLogSink::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const auto& entry : entries_) {
    if (entry.Level == level) {
      messages.push_back(entry.Message);
    }
  }
  return messages;
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view message) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (entry.Level == level && entry.Message == message) {
      return true;
    }
  }
  return false;
}

size_t MemoryLogSink::CountStartingWith(LogLevel level, std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  for (const auto& entry : entries_) {
    // substr shortens to the text's length, so a message shorter than the prefix simply compares
    // unequal; an empty prefix counts every line of the level.
    if (entry.Level == level &&
        std::string_view(entry.Message).substr(0, prefix.size()) == prefix) {
      ++count;
    }
  }
  return count;
}

void MemoryLogSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace lv::core
