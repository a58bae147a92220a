/*
 * Formats a line before taking the lock, then writes and flushes it whole so that threads sharing
 * this sink don't interleave.
 */
#include "core/log/StderrLogSink.h"

#include <cstdio>
#include <string>

namespace lv::core {

void StderrLogSink::Write(LogLevel level, std::string_view message) {
  std::string line = "[";
  line += LogLevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace lv::core
