/*
 * Turns a clock instant into local calendar fields and formats them as text.
 */
#include "core/files/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace lv::core {

LocalDateTime LocalDateTime::FromTimePoint(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) {
    // A failed conversion gives the default value, 1970-01-01 00:00:00, rather than an error.
    return LocalDateTime{};
  }
  // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string LocalDateTime::ToString() const {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute,
                Second);
  return text;
}

}  // namespace lv::core
