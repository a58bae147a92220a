/*
 * Each public method wraps its event in a small JSON object, and Emit stamps it and writes it as
 * one line.
 */
#include "loopverdict/JsonLinesOutput.h"

#include <cmath>

#include "core/log/LogLevel.h"
#include "engine/Engine.h"

namespace lv::app {

JsonLinesOutput::JsonLinesOutput(std::ostream& out, const engine::Engine& engine)
    : out_(out), engine_(engine) {}

void JsonLinesOutput::Write(core::LogLevel level, std::string_view message) {
  Emit(core::Json{{"log", core::LogLevelName(level)}, {"message", message}});
}

void JsonLinesOutput::Music(const std::optional<std::string>& name) {
  Emit(core::Json{{"music", name ? core::Json(*name) : core::Json(nullptr)}});
}

void JsonLinesOutput::Effect(const std::string& name) {
  Emit(core::Json{{"sfx", name}});
}

void JsonLinesOutput::Shot(const std::string& path) {
  Emit(core::Json{{"shot", path}});
}

void JsonLinesOutput::Emit(core::Json fields) {
  // The engine is read only on the thread that constructed this object; others use the atomic
  // copies. A time of 1/60 s is stored as 0.017.
  if (std::this_thread::get_id() == frameThread_) {
    // Milliseconds are enough to read a timeline, and keep 1/60 s steps short.
    lastTime_ = std::round(engine_.Time() * 1000.0) / 1000.0;
    lastFrame_ = engine_.FrameIndex();
  }
  core::Json line{{"t", lastTime_.load()}, {"frame", lastFrame_.load()}};
  for (auto& [key, value] : fields.items()) {
    line[key] = value;
  }
  // The lock keeps lines from different threads from mixing, and the flush lets a reading program
  // see each line at once.
  std::lock_guard lock(mutex_);
  out_ << line.dump(-1, ' ', false, core::Json::error_handler_t::replace) << '\n';
  out_.flush();
}

}  // namespace lv::app
