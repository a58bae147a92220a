#pragma once

// flow: the game flow of loopverdict.
// GameManager runs the loop state machine (loop event, then per character its introduction,
// observations, judgements and hidden judgements, then the ending rules) and answers the story
// nodes (variables, effects, rewards, navigation). It shows nothing itself: it hands events to a
// presentation behind IPlotPresentation, found through a locator at the start of every loop.
// Design: engine-free; "next frame" goes through core::FrameClock; errors never leave as
// exceptions. Depends on: data (DataManager, Character, Player), plot, core.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/clock/Callback.h"
#include "core/clock/FrameClock.h"
#include "core/clock/Task.h"
#include "flow/GameServices.h"
#include "flow/GameState.h"
#include "flow/IPlotPresentation.h"
#include "flow/ShuffleRandom.h"
#include "plot/IGameFlow.h"

namespace lv::data {
class DataManager;
class Character;
class Player;
}  // namespace lv::data

namespace lv::flow {

// The game flow controller, a single instance.
//
// The first GameManager created becomes Instance() and starts loading the game data
// (InitializeGame). One created while another lives does not become the instance and loads
// nothing: its owner checks IsInstance() after construction and destroys it at once, as the game
// destroys a second controller's scene object. Destroying the instance clears Instance().
//
// Names: the fields and operations the game's design gives keep its names (bare lower camel
// case, a leading underscore for its private fields); the private data of our own ends in an
// underscore.
class GameManager : public plot::IGameFlow {
 public:
  using CharacterPtr = std::shared_ptr<data::Character>;
  using Event = std::shared_ptr<plot::PlotUnit>;

  GameManager(data::DataManager& dataManager, core::FrameClock& clock, GameServices services = {});
  ~GameManager() override;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The single instance, or nullptr.
  static GameManager* Instance() { return instance_; }
  bool IsInstance() const { return instance_ == this; }

  // --- Fields of the controller (the loop's counters live from StartNewLoop to ResetValue).
  data::DataManager& DataManager;
  GameState CurrentGameState = GameState::LoopEvent;
  static constexpr std::int32_t MaxDangerLevel = 10;
  std::int32_t handledQuestionsCount = 0;
  std::int32_t handledJudgeCount = 0;
  std::int32_t handledHiddenJudgeCount = 0;
  std::int32_t dangerLevel = 0;
  std::int32_t newBugsCount = 0;
  std::int32_t JudgeCount = 0;
  std::int32_t newKeywordsCount = 0;
  std::int32_t savedCharactersCount = 0;
  bool isCharAlive = true;
  // Declared by the game's design for the scene to subscribe to; nothing invokes it.
  core::Callback<std::int32_t> ChangeCharacterAlive;
  // The presentation of the current game scene; expires with its scene.
  std::weak_ptr<IPlotPresentation> plotManager;
  // The characters still to be played; the last entry is the current one.
  std::vector<CharacterPtr> currentLoopChar;
  CharacterPtr currentCharacter;
  // The key characters whose status decides the ending of this loop.
  std::vector<CharacterPtr> keyChar;

  // RunState does nothing while blocked; nothing raises _blockCount, so this stays false.
  bool IsBlocked() const { return _blockCount > 0; }
  // True while InitializeGame still waits for the load.
  bool IsLoading() const { return loading_; }

  // --- The loop.
  // Starts a loop; while the game data is still loading, the loop starts when the load is over.
  void StartNewLoop();
  // Declared by the game's design for a control to bind; nothing calls it.
  void Restart() { StartNewLoop(); }
  void RunState();
  void ChangeGameState(GameState newState);
  void RestartRunStateNextFrame();
  void ResetValue();
  void StartFirstLoop();
  void PrepareCharacters(std::int32_t partNum);
  void AddCharacterToCurrentLoop(const std::string& id);
  void ShowLoopEvent(std::int32_t cur);
  void ShowCharacterIntro();
  void ShowObserveEvent();
  void ShowJudgeEvent();
  void ShowHiddenJudgeEvent();
  void DetermineEnding();
  void ShowEnd();
  // Declared by the game's design; does nothing and nothing calls it.
  void BrokeUI() {}

  // --- What the story nodes call.
  std::int32_t GetVarValue(const std::string& varName, plot::VarType valueType) override;
  void ApplyEffect(const plot::Effect& effect) override;
  void IncreaseDangerlevel();
  void PerformAction(plot::ActionType actionType) override;
  void ChangeCharacter(const std::string& charId) override;
  void ChangeBackground(const std::string& bgId) override;
  // Declared by the game's design; does nothing and nothing calls it.
  void ChangeObject(const std::string& /*text*/) {}
  void GiveBug(const std::string& bug) override;
  void GiveKeyWord(const std::string& keyword) override;
  bool CheckBug(const std::string& keyword) override;
  bool CheckKeyWord(const std::string& keyword) override;
  Event GetSpecificEvent(const std::string& id, plot::NavigateType type) override;

  // --- What the presentation reports.
  // An ending card of shownEvent is on screen: when the event is one of the ending events, the
  // player's Ends records its ending id as reached, so that the save the loop result starts
  // carries it. An ending card in any other event records nothing.
  void RecordEnding(const Event& shownEvent);

  // The presentation held in plotManager, or nullptr.
  std::shared_ptr<IPlotPresentation> Presentation() const { return plotManager.lock(); }
  // The player of the data manager, or nullptr before a load has made one.
  data::Player* CurrentPlayer() const;

  // How a loop went after a character, as the ending rules tell the cases apart: every key
  // character lives on, the danger level reached its ceiling, or the characters ran out.
  enum class LoopOutcome : std::int32_t { Won, Danger, Lost };

 private:
  core::Task<> InitializeGame();
  void EnsurePlotManager();
  // ChangeGameState, then RunState one frame later: the steps that show nothing.
  void MoveOnNextFrame(GameState newState);
  // The presentation, or nullptr after logging the step's warning.
  std::shared_ptr<IPlotPresentation> PresentationOrWarn(const char* warning) const;
  // The loop has nothing to play (no character, an ending the content lacks): the player goes
  // straight to the loop result, from where the next loop or the menu can be chosen.
  void LeadToLoopResult();
  // The steps of DetermineEnding.
  void ShowJudgeResultOfCurrentCharacter();
  bool AllKeyCharactersAlive() const;
  void MoveToNextCharacter();
  // The ending of the player's part for the outcome, with the part change; none for a part or
  // outcome the ending rules do not list.
  void StartEndingOf(LoopOutcome outcome);
  void StartEnding(const std::string& endingId);
  void CondemnCurrentCharacter();
  std::string CurrentCharacterName() const;

  static GameManager* instance_;

  core::FrameClock& clock_;
  GameServices services_;
  ShuffleRandom ownRandom_;
  bool _isJudging = false;          // declared by the game's design; unused
  bool _isResolvingEnding = false;  // declared by the game's design; unused
  std::int32_t _blockCount = 0;     // declared by the game's design; nothing raises it
  bool _runStateScheduled = false;  // declared by the game's design; unused
  bool loading_ = false;
  bool startWhenLoaded_ = false;
  // Cleared on destruction, so that scheduled steps of a destroyed controller do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lv::flow
