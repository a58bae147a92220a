/*
 * Turns unusable input into one printable line, or gives nullopt when the run may go on. The story
 * is judged by loading it and looking at what came out, the save folder by making it, the font by
 * opening it. The three checks share no state; GameProgram::Run calls them one after another and
 * stops at the first refusal.
 */
#include "loopverdict/StartChecks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/log/MemoryLogSink.h"
#include "data/DataManager.h"
#include "flow/reload/StandaloneStory.h"
#include "platform/sdl/FontLocator.h"

namespace lv::app {
namespace {

// Without a line break `find` gives npos and the whole text is kept. The result goes into one-line
// messages, and StoryCheckNote::Text turns down faults that hold a line break.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

std::string CheckHint(const std::string& contentFolder) {
  return "; `loopverdict-story check --content " + contentFolder + "` lists every fault";
}

}  // namespace

std::optional<std::string> StartChecks::Story(const std::string& contentFolder,
                                              std::string* faults) {
  if (!std::filesystem::is_directory(contentFolder)) {
    return "no story folder at " + contentFolder;
  }
  // The same loader the game runs, on its own: the game reads the story again once it starts,
  // but nothing of it is shown before this reading has found it playable.
  const flow::StandaloneStory story(contentFolder);
  const auto& problems = story.Problems();
  // Entries below Error are passed over, so a warning logged earlier is not given as the reason.
  const auto error = std::find_if(problems.begin(), problems.end(), [](const auto& entry) {
    return entry.Level == core::LogLevel::Error;
  });
  const std::string why = error != problems.end() ? FirstLine(error->Message) : "it did not load";
  const std::string unreadable =
      "the story at " + contentFolder + " cannot be read: " + why + CheckHint(contentFolder);
  if (!story.Data().IsReady()) {
    return unreadable;
  }
  if (story.Data().AllCharacters.size() == 0) {
    return "the story at " + contentFolder + " has no character to play (its Characters folder " +
           "is missing or empty)" + CheckHint(contentFolder);
  }
  if (story.Data().LoopEvent.size() == 0) {
    // A logged error is the likelier cause of an empty loop list, so it is told first; without
    // one, the list itself is reported as empty.
    return error != problems.end() ? unreadable
                                   : "the story at " + contentFolder +
                                         " has no loop to play (its loop_events.json holds none)" +
                                         CheckHint(contentFolder);
  }
  if (!story.Whole() && faults != nullptr) {
    *faults = "the story at " + contentFolder +
              " is played without what could not be read: " + why + CheckHint(contentFolder);
  }
  return std::nullopt;
}

std::optional<std::string> StartChecks::Saves(const std::string& savesFolder) {
  std::error_code error;
  // Makes missing parents too. A folder that already exists is no error but returns false, so the
  // error code is looked at and not the return value.
  std::filesystem::create_directories(savesFolder, error);
  if (!error && std::filesystem::is_directory(savesFolder, error)) {
    return std::nullopt;
  }
  const std::string why = error ? error.message() : "a file of that name is in the way";
  return "cannot make the save folder " + savesFolder + ": " + why +
         "; give another with --saves DIR";
}

std::optional<std::string> StartChecks::Font(const std::string& assetsFolder,
                                             std::unique_ptr<platform::TtfFont>* font) {
  std::string problem;
  if (platform::FontLocator::Check(assetsFolder, &problem, font)) {
    return std::nullopt;
  }
  return "no font for the game's text: " + problem +
         "; put the game's font back there (it comes with the game, in assets/" +
         platform::FontLocator::kFontsFolder + " of its sources)";
}

}  // namespace lv::app
