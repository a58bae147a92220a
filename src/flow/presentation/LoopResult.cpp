/*
 * Counts the finished loop on the player and words the result sentences from that number and the
 * game's counters.
 */
#include "flow/presentation/LoopResult.h"

#include "data/DataManager.h"
#include "data/Player.h"
#include "flow/GameManager.h"

namespace lv::flow {

LoopResult::Lines LoopResult::Show(GameManager& game) {
  int loopNumber = 0;
  if (data::Player* player = game.CurrentPlayer()) {
    // Raised before the save starts, and raised again by every call: 4 becomes 5, then 6. Without
    // a player the sentence shows 0 and nothing is saved.
    loopNumber = ++player->LoopNumber;
    game.DataManager.SaveAllDataAsync();
  }
  return Sentences(loopNumber, game.newBugsCount, game.newKeywordsCount, game.savedCharactersCount);
}

LoopResult::Lines LoopResult::Sentences(int loopNumber, int newBugs, int newKeywords,
                                        int savedCharacters) {
  return {
      "这是你的第" + std::to_string(loopNumber) + "次轮回。",
      "本轮你新发现了" + std::to_string(newBugs) + "个可能用上的BUG。",
      "本轮你新发现了" + std::to_string(newKeywords) + "个可以问的关键字。",
      "本轮你使" + std::to_string(savedCharacters) + "份判决书失效。",
  };
}

}  // namespace lv::flow
