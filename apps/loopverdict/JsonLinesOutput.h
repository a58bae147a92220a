#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "core/json/Json.h"
#include "core/log/LogSink.h"

namespace lv::engine {
class Engine;
}

namespace lv::app {

// The JSON Lines of a run with --json: one object for each debug log line, each music or
// effect request and each screenshot, stamped with the time since start ("t", seconds, the
// virtual clock when headless) and the frame number ("frame"):
//   {"t":1.25,"frame":75,"log":"info","message":"…"}   {"t":…,"frame":…,"music":"DailyBgm"}
//   {"t":…,"frame":…,"music":null}   {"t":…,"frame":…,"sfx":"Hover"}
//   {"t":…,"frame":…,"shot":"a.png"}
// Log lines may come from the save writer's thread: they take the stamp of the last line
// written on the frame thread.
class JsonLinesOutput : public core::LogSink {
 public:
  JsonLinesOutput(std::ostream& out, const engine::Engine& engine);

  void Write(core::LogLevel level, std::string_view message) override;
  void Music(const std::optional<std::string>& name);
  void Effect(const std::string& name);
  void Shot(const std::string& path);

 private:
  void Emit(core::Json fields);

  std::ostream& out_;
  const engine::Engine& engine_;
  std::thread::id frameThread_ = std::this_thread::get_id();
  std::atomic<double> lastTime_{0.0};
  std::atomic<std::uint64_t> lastFrame_{0};
  std::mutex mutex_;
};

}  // namespace lv::app
