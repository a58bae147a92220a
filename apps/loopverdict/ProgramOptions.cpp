/*
 * Turns the command line into options, starting from defaults that later arguments overwrite. Each
 * argument is offered to the shared run arguments first, and only those they do not take are
 * matched here. Any failure returns no options and leaves the problem, followed by the usage text,
 * in the error.
 */
#include "loopverdict/ProgramOptions.h"

#include <charconv>
#include <limits>

namespace lv::app {
namespace {

// Parsing into 64 bits lets 4294967296 be seen as too large instead of wrapping to 0. The end
// check refuses "12x", and empty or signed text fails to parse.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() ||
      value > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

std::string ProgramOptions::DefaultContent() {
  return std::string(LV_GAME_ASSETS_DIR) + "/story";
}

std::optional<ProgramOptions> ProgramOptions::Parse(int argc, char** argv, std::string& error) {
  ProgramOptions options;
  options.Content = DefaultContent();
  options.Run.Backend.AssetsFolder = LV_GAME_ASSETS_DIR;
  options.Run.Backend.Title = "轮回判词";
  auto fail = [&error](const std::string& problem) {
    error = problem + "\n" + kUsage;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string problem;
    const auto taken = options.Run.Take(argc, argv, i, problem);
    if (taken == platform::RunArguments::Taken::Bad) {
      return fail(problem);
    }
    if (taken == platform::RunArguments::Taken::Yes) {
      continue;
    }
    const bool hasValue = i + 1 < argc;
    if (arg == "--log") {
      options.Log = true;
    } else if (arg == "--json") {
      options.Json = true;
    } else if (arg == "--watch") {
      // Tested before the branches that read a value, so their ++i stays within the arguments.
      options.Watch = true;
    } else if ((arg == "--content" || arg == "--saves" || arg == "--seed") && !hasValue) {
      return fail(arg + " wants a value");
    } else if (arg == "--content") {
      options.Content = argv[++i];
    } else if (arg == "--saves") {
      options.Saves = argv[++i];
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      if (!ParseSeed(argv[++i], seed)) {
        return fail("--seed wants a whole number from 0 to 4294967295");
      }
      options.Seed = seed;
    } else {
      return fail("unknown argument " + arg);
    }
  }
  std::string problem;
  // Runs after the loop, once all the arguments have been taken, and can still reject them.
  if (!options.Run.Finish({kWindowWidth, kWindowHeight}, problem)) {
    return fail(problem);
  }
  return options;
}

}  // namespace lv::app
