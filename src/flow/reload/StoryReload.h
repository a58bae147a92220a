#pragma once

#include <string>

namespace lv::data {
class DataManager;
}

namespace lv::flow {

class PlotScreen;
class StandaloneStory;

// Puts a reloaded story in the running game's place and shows again what was on screen.
//
// The data manager's tables take the reloaded content: loop and ending events, the part lists,
// the story's collections, and the characters, each one the game already holds updated in place
// (its events, names and flags anew, its status as the play has left it), so that the game
// flow's references to the loop's characters stay good. The player and the saves are not
// touched. Then the line on screen is shown again: the same node of the same event with its new
// text; where the node is gone, the event starts again from its start node; where the event is
// gone, nothing changes on screen and a notice says why.
class StoryReload {
 public:
  enum class Shown {
    Nothing,         // nothing of the story was on screen (the menu, the loop result)
    LineAgain,       // the same node, with the reloaded text
    EventRestarted,  // the node is gone: the event from its start node
    Kept,            // the event is gone: the screen stays as it was
  };

  struct Result {
    Shown shown = Shown::Nothing;
    std::string event;
    std::string node;
    // A short line for the writer: what happened on screen and why.
    std::string notice;
  };

  // story must be whole (StandaloneStory::Whole); screen may be null (no game scene).
  static Result Apply(StandaloneStory& story, data::DataManager& live, PlotScreen* screen);

 private:
  static void ReplaceContent(data::DataManager& fresh, data::DataManager& live);
};

}  // namespace lv::flow
