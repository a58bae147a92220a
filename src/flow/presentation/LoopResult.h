#pragma once

#include <array>
#include <string>

namespace lv::flow {

class GameManager;

// The loop result panel's content, the same for every presentation.
//
// Show raises the player's loop number by one, builds the four sentences of the panel from it
// and from the loop's counters, and starts a save of the player file, so that the story part set
// by the ending and the raised loop number survive a player who quits at the loop result.
class LoopResult {
 public:
  using Lines = std::array<std::string, 4>;

  // Raises the loop number, starts the save (not awaited) and gives the four sentences in panel
  // order: loop number, new BUGs, new keywords, saved characters.
  static Lines Show(GameManager& game);

  // The four sentences for the given numbers.
  static Lines Sentences(int loopNumber, int newBugs, int newKeywords, int savedCharacters);
};

}  // namespace lv::flow
