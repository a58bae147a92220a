#pragma once

#include <string_view>

namespace lv::core {

// The three levels of the debug log.
enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": the prefix word of the human form and the JSON form.
std::string_view LogLevelName(LogLevel level);

}  // namespace lv::core
