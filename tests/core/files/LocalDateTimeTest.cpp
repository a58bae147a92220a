/*
 * Converts one fixed instant under two time zones and compares the calendar fields, switching the
 * process-wide TZ variable for the length of a scope.
 */
#include "core/files/LocalDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace lv::core {
namespace {

// Sets the process's time zone for one test and restores it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      // Copied into a string, because the setenv below may invalidate the pointer that getenv
      // returned.
      old_ = old;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocalDateTime, ConvertsToTheLocalZone) {
  // 2026-12-23 06:23:47 UTC.
  const auto instant = std::chrono::system_clock::from_time_t(1798007027);
  {
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(LocalDateTime::FromTimePoint(instant), (LocalDateTime{2026, 12, 23, 6, 23, 47}));
    EXPECT_EQ(LocalDateTime::FromTimePoint(instant).ToString(), "2026-12-23 06:23:47");
  }
  {
    // POSIX zone strings count hours west of Greenwich, so "CST-8" lies eight hours ahead of UTC:
    // 06:23:47 becomes 14:23:47.
    ScopedTimeZone china("CST-8");
    EXPECT_EQ(LocalDateTime::FromTimePoint(instant), (LocalDateTime{2026, 12, 23, 14, 23, 47}));
  }
}

}  // namespace
}  // namespace lv::core
