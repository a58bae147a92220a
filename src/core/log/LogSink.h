#pragma once

#include <string_view>

#include "core/log/LogLevel.h"

namespace lv::core {

// A destination of debug log lines. Write may be called from any thread; implementations
// serialise their own output.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

}  // namespace lv::core
