/*
 * Passes each log message to the attached sinks. The sink list and its mutex are shared by the
 * whole process, and both are created on first use, so logging also works during static
 * initialisation.
 */
#include "core/log/Log.h"

#include <algorithm>

namespace lv::core {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

std::mutex& Log::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::shared_ptr<LogSink>>& Log::Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}

void Log::Write(LogLevel level, std::string_view message) {
  // Copy the list so that a sink may attach or detach sinks while it writes.
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard lock(Mutex());
    sinks = Sinks();
  }
  // Runs without the lock, as std::mutex is not recursive and a sink calling AddSink would
  // deadlock. The copied pointers keep a sink alive if it is removed meanwhile; it may still
  // receive this message.
  for (const auto& sink : sinks) {
    sink->Write(level, message);
  }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) {
    return;
  }
  std::lock_guard lock(Mutex());
  Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(Mutex());
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace lv::core
