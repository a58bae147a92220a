#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  // Reload the story when one of its files changes (play --watch).
  bool Watch = false;
  // Check's lines for the changed files of a reload ("error: FILE: EVENT/NODE: message
  // [code]"); empty: a reload reports what the loader says only.
  std::function<std::vector<std::string>(const std::string& content,
                                         const std::vector<std::string>& changed)>
      CheckReloaded;
};

}  // namespace lv::story
