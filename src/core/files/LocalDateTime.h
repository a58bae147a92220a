#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lv::core {

// A date and time of day in the device's local time zone, as the save summary shows it.
struct LocalDateTime {
  std::int32_t Year = 1970;
  std::int32_t Month = 1;  // 1 to 12
  std::int32_t Day = 1;    // 1 to 31
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t Second = 0;

  // The instant in local time (the time zone of the process's environment).
  static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point time);
  // "2026-12-23 06:23:47".
  std::string ToString() const;

  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace lv::core
