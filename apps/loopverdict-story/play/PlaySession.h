#pragma once

// The terminal player of loopverdict: a play session runs the real content loading, saves and
// game flow on a content folder and a saves folder, with a presentation that turns what the game
// scene would show into JSON objects (the JSON Lines of `loopverdict-story play --json`).
// Design: commands are the game's controls (continue, OK, dropping the token on an option, the
// ending card, the loop result's controls, abandoning the loop, the menu's start button); after
// each one the session runs frames until the game waits for the player again.
// Depends on: flow, data, plot, core.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlayOptions.h"
#include "core/clock/FrameClock.h"
#include "core/files/FileSystemFolder.h"
#include "core/json/Json.h"
#include "data/preferences/ReadLines.h"
#include "flow/ShuffleRandom.h"

namespace lv::data {
class DataManager;
}
namespace lv::flow {
class GameManager;
class PlotScreen;
class SkipControl;
}  // namespace lv::flow

namespace lv::story {

class TerminalPresentation;

// One run of the game from the moment the menu's start button has been pressed.
//
// Construction loads the content and saves and starts the first loop; every output is collected
// as JSON objects (TakeEvents). One session at a time per process: the game flow controller is a
// single instance.
//
// Commands (one a line; blank lines and lines starting with '#' do nothing):
//   next, ok, pick N, hover N, skip, history, card, new, menu, start, stop, quit.
// "skip" continues through lines read in an earlier run (kept in read_lines.json beside the
// saves) up to the first thing the player must see or answer; "history" lists the loop so far.
// AvailableCommands lists those that fit now. "stop" (abandon the loop) and "quit" fit nearly
// always; a state in which nothing else fits is one where the story leaves the player stuck.
class PlaySession {
 public:
  explicit PlaySession(PlayOptions options);
  // Finishes pending saves.
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // The commands that fit what is on screen now, in a fixed order: next, ok, pick 1…, hover 1…,
  // skip, history, card, new, menu, start, stop, quit.
  std::vector<std::string> AvailableCommands() const;
  // The commands that move the story on (AvailableCommands without skip, history, stop, menu
  // and quit).
  std::vector<std::string> ProgressCommands() const;

  // Executes one command line. A command that does not fit is refused: a {"refused":…} event,
  // nothing else changes, and the result is false.
  bool Execute(const std::string& line);

  // The events since the last call, in order.
  std::vector<core::Json> TakeEvents();

  // True after "quit".
  bool Finished() const { return finished_; }
  // Writes every pending save (also done by quit and by the destructor).
  void Finish();

  // Reads the story again after a change of the given files, as the game's live reload does:
  // when every file could be read the story takes the old one's place and the line on screen is
  // shown again; otherwise the session goes on with the story it had. Emits what is shown again,
  // then one {"reload":{"files":[…],"applied":…,"notice":"…","findings":[…]}} object.
  void Reload(const std::vector<std::string>& changed);

  // Read access for tools that drive the session.
  const flow::GameManager& Game() const { return *game_; }
  const data::DataManager& Data() const { return *data_; }
  const core::FrameClock& Clock() const { return clock_; }
  // The game scene's screen; nullptr while the menu is shown.
  const flow::PlotScreen* Screen() const;
  bool InMenu() const { return Screen() == nullptr; }
  // Every (event id, node id) the plot runner has stepped on so far.
  const std::set<std::pair<std::string, std::string>>& VisitedNodes() const { return visited_; }

 private:
  class EventSink;

  void Emit(core::Json event);
  // A step of the plot runner (from its "Current Node ID: " log line).
  void NoteStep(const std::string& nodeId);
  // Runs frames until nothing is scheduled any more (bounded).
  void RunUntilIdle();
  void SyncState();
  void EnterGameScene();
  void ReturnToMenu();
  bool Refuse(const std::string& line, const std::string& why);
  void Skip();
  void EmitHistory();

  PlayOptions options_;
  core::FrameClock clock_;
  core::FileSystemFolder content_;
  flow::ShuffleRandom random_;
  std::unique_ptr<TerminalPresentation> presentation_;
  std::unique_ptr<data::DataManager> data_;
  std::unique_ptr<flow::GameManager> game_;
  data::ReadLines readLines_;
  // The skip control of the game scene's current visit.
  std::unique_ptr<flow::SkipControl> skip_;
  std::shared_ptr<EventSink> sink_;
  mutable std::mutex eventsMutex_;
  std::vector<core::Json> events_;
  std::set<std::pair<std::string, std::string>> visited_;
  std::int32_t lastState_ = -1;
  std::thread::id frameThread_ = std::this_thread::get_id();
  bool finished_ = false;
};

}  // namespace lv::story
