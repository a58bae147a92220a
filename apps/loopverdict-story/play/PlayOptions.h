#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lv::story {

// How a play session is set up (the options of `loopverdict-story play`).
struct PlayOptions {
  // The packaged content folder (loop_events.json, end_events.json, Characters/ …).
  std::string Content;
  // The per-user folder of player_data.json and character_status.json.
  std::string Saves;
  // Seeds the character order and the random introductions; none: unpredictable.
  std::optional<std::uint64_t> Seed;
  // Also collect the debug log as {"log":…} events.
  bool Log = false;
};

}  // namespace lv::story
