#pragma once

#include <mutex>

#include "core/log/LogSink.h"

namespace lv::core {

// Writes each line to standard error as "[info] …", "[warning] …" or "[error] …".
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;

 private:
  std::mutex mutex_;
};

}  // namespace lv::core
