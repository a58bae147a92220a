/*
 * Runs a game loop as a state machine: RunState picks the step for CurrentGameState, and the step
 * either hands an event to the presentation or, when it is skipped, schedules RunState for the
 * next frame. A step that hands over an event sets up the following state or index first and
 * leaves the next RunState call to the outside. DetermineEnding closes a character's turn and
 * chooses an ending or the next character. Between steps, story nodes change the shared
 * isCharAlive and dangerLevel through ApplyEffect, and the later judgement and ending steps read
 * them.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "core/log/Log.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "flow/IBanner.h"
#include "flow/IMusicPlayer.h"
#include "flow/IPlotPresentationLocator.h"
#include "flow/ISpriteLookup.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/NavigateNode.h"

namespace lv::flow {

namespace {

// The character status that decides the endings: 1 counts as alive, and condemning a character
// sets it to 0.
constexpr const char* kIsAlive = "IsAlive";

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The ending of a loop by its part and how the loop went, and the part the player plays next.
// A part and outcome without a row has no ending: the loop stops in End with nothing to start.
struct EndingRule {
  std::int32_t Part;
  GameManager::LoopOutcome Outcome;
  const char* EndingId;
  std::int32_t PartAfter;
};

using Outcome = GameManager::LoopOutcome;
// clang-format off
constexpr std::array kEndingRules{
    //         part  outcome          ending  part after
    EndingRule{0,    Outcome::Won,    "1",    1},
    EndingRule{0,    Outcome::Lost,   "2",    1},
    EndingRule{1,    Outcome::Won,    "3",    2},
    EndingRule{1,    Outcome::Danger, "8",    1},
    EndingRule{1,    Outcome::Lost,   "9",    1},
    EndingRule{2,    Outcome::Won,    "1",    2},
    EndingRule{2,    Outcome::Lost,   "2",    2},
};
// clang-format on

const EndingRule* FindEndingRule(std::int32_t part, Outcome outcome) {
  // The result points into the constant table, so it stays valid after the player's part changes.
  const auto* rule =
      std::find_if(kEndingRules.begin(), kEndingRules.end(),
                   [&](const EndingRule& r) { return r.Part == part && r.Outcome == outcome; });
  return rule != kEndingRules.end() ? rule : nullptr;
}

}  // namespace

GameManager* GameManager::instance_ = nullptr;

// The data manager and the clock are held by reference, so both must outlive the controller.
GameManager::GameManager(data::DataManager& dataManager, core::FrameClock& clock,
                         GameServices services)
    : DataManager(dataManager), clock_(clock), services_(services) {
  if (instance_ != nullptr) {
    return;  // a second controller: the owner destroys it (IsInstance() is false)
  }
  instance_ = this;
  InitializeGame();
}

GameManager::~GameManager() {
  *alive_ = false;
  // Only the registered controller clears the pointer; destroying a rejected second one must leave
  // the first in place.
  if (instance_ == this) {
    instance_ = nullptr;
  }
}

// The pointer is owned by the data manager. The methods here fetch it when they need it instead of
// storing it, and check it for null.
data::Player* GameManager::CurrentPlayer() const {
  return DataManager.Player.get();
}

// ---------------------------------------------------------------------------------------------
// Loading

core::Task<> GameManager::InitializeGame() {
  // Set before the load begins, so that a start request made meanwhile is deferred.
  loading_ = true;
  // Copied into the coroutine's own frame because the controller may be destroyed during the wait;
  // after that no member may be touched, not even alive_.
  std::weak_ptr<bool> alive = alive_;
  core::Task<> load = DataManager.LoadAllJsonAsync();
  try {
    co_await load;
  } catch (const std::exception& error) {
    // The load reports its own failures; nothing may escape into the frame loop.
    core::Log::Error(std::string("加载数据时出错: ") + error.what());
  }
  if (alive.expired()) {
    co_return;
  }
  // Must be cleared before the deferred start below, or StartNewLoop would only record the request
  // again. It is cleared after a failed load too.
  loading_ = false;
  if (DataManager.IsReady()) {
    core::Log::Info("数据加载完成，可以开始游戏");
  }
  // The exchange consumes the request, so several presses during the load start one loop. It runs
  // even if the load failed; StartNewLoop then reports a missing player.
  if (std::exchange(startWhenLoaded_, false)) {
    StartNewLoop();
  }
}

// ---------------------------------------------------------------------------------------------
// The loop

void GameManager::StartNewLoop() {
  if (loading_) {
    // The shell may press start before the data has loaded; the loop waits for the load.
    startWhenLoaded_ = true;
    return;
  }
  // The character lists must be emptied first, because StartFirstLoop and
  // AddCharacterToCurrentLoop append to them.
  ResetValue();
  CurrentGameState = GameState::LoopEvent;
  EnsurePlotManager();
  if (auto presentation = Presentation()) {
    // The whole-number quotient, on purpose: the level was just reset, so the gauge starts empty.
    presentation->ShowIncreaseDangerAnimation(static_cast<float>(dangerLevel / 10));
  }
  data::Player* player = CurrentPlayer();
  if (player == nullptr) {
    core::Log::Error("没有玩家数据，无法开始轮回");
    return;
  }
  core::Log::Info("当前章节：" + std::to_string(player->PartNumber));
  if (player->PartNumber <= 0) {
    StartFirstLoop();
  } else {
    PrepareCharacters(player->PartNumber);
  }
  RunState();
}

// Keeps a presentation that is still alive and otherwise searches by component, then by name. Only
// a weak pointer is kept, so the presentation must be owned elsewhere.
void GameManager::EnsurePlotManager() {
  if (Presentation()) {
    return;
  }
  if (services_.PresentationLocator != nullptr) {
    std::shared_ptr<IPlotPresentation> found = services_.PresentationLocator->FindPlotManager();
    if (!found) {
      found = services_.PresentationLocator->FindPlotManagerByName();
    }
    if (found) {
      plotManager = found;
      return;
    }
  }
  core::Log::Warning(
      "找不到场景中的 PlotManager（名字为 'PlotManager' 的对象或 PlotManager 组件）。");
}

void GameManager::RunState() {
  core::Log::Info("运行游戏状态：" + GameStateName(CurrentGameState));
  if (IsBlocked()) {
    return;
  }
  // LoopEvent and End work without a character. The other steps dereference currentCharacter
  // unchecked and rely on this guard, so calling them directly requires a character.
  const bool needsCharacter =
      CurrentGameState != GameState::LoopEvent && CurrentGameState != GameState::End;
  if (needsCharacter && !currentCharacter) {
    core::Log::Error("当前轮回没有可播放的角色，直接显示轮回结果");
    LeadToLoopResult();
    return;
  }
  switch (CurrentGameState) {
    case GameState::LoopEvent: {
      data::Player* player = CurrentPlayer();
      ShowLoopEvent(player != nullptr ? player->PartNumber : 0);
      break;
    }
    case GameState::CharacterIntro:
      ShowCharacterIntro();
      break;
    case GameState::CharacterObserve:
      ShowObserveEvent();
      break;
    case GameState::CharacterJudge:
      ShowJudgeEvent();
      break;
    case GameState::CharacterHidenJudge:
      ShowHiddenJudgeEvent();
      break;
    case GameState::IsEnding:
      DetermineEnding();
      break;
    case GameState::End:
      ShowEnd();
      break;
  }
}

// Clears the three event indexes with each change of state. A step must therefore read its index
// before calling this.
void GameManager::ChangeGameState(GameState newState) {
  CurrentGameState = newState;
  handledQuestionsCount = 0;
  handledJudgeCount = 0;
  handledHiddenJudgeCount = 0;
}

// Each call schedules its own run, and the run uses whatever CurrentGameState holds by then, not
// the state at the time of the call.
void GameManager::RestartRunStateNextFrame() {
  std::weak_ptr<bool> alive = alive_;
  clock_.CallNextFrame([this, alive] {
    if (!alive.expired()) {
      RunState();
    }
  });
}

// The state changes at once and only the run waits. Going through the clock also keeps skipped
// steps from nesting RunState calls inside each other.
void GameManager::MoveOnNextFrame(GameState newState) {
  ChangeGameState(newState);
  RestartRunStateNextFrame();
}

std::shared_ptr<IPlotPresentation> GameManager::PresentationOrWarn(const char* warning) const {
  std::shared_ptr<IPlotPresentation> presentation = Presentation();
  if (!presentation) {
    core::Log::Warning(warning);
  }
  return presentation;
}

// Leaves currentCharacter, isCharAlive and CurrentGameState as they are; the starting steps set
// those.
void GameManager::ResetValue() {
  handledQuestionsCount = 0;
  handledJudgeCount = 0;
  handledHiddenJudgeCount = 0;
  dangerLevel = 0;
  newBugsCount = 0;
  JudgeCount = 0;
  newKeywordsCount = 0;
  savedCharactersCount = 0;
  currentLoopChar.clear();
  keyChar.clear();
}

void GameManager::StartFirstLoop() {
  // The first part always plays these two; content without them plays what it has.
  CharacterPtr cat = DataManager.GetCharacterById("cat0");
  CharacterPtr limingzhi = DataManager.GetCharacterById("limingzhi0");
  for (const auto& [id, character] : {std::pair{"cat0", cat}, std::pair{"limingzhi0", limingzhi}}) {
    if (!character) {
      core::Log::Warning(std::string("找不到第一章的角色：") + id);
    }
  }
  // The last entry plays first, so limingzhi0 comes before cat0. Only cat0 is a key character, so
  // its status alone decides whether this part is won.
  if (cat) {
    currentLoopChar.push_back(cat);
    keyChar.push_back(cat);
  }
  if (limingzhi) {
    currentLoopChar.push_back(limingzhi);
  }
  if (!currentLoopChar.empty()) {
    currentCharacter = currentLoopChar.back();
  }
}

void GameManager::PrepareCharacters(std::int32_t partNum) {
  const std::vector<std::string>& ids = DataManager.GetCharacterIDsByPart(partNum);
  if (ids.empty()) {
    return;
  }
  // Shuffles a copy, because ids refers to the data manager's own list.
  std::vector<std::string> shuffled = ids;
  if (services_.Random != nullptr) {
    services_.Random->ShuffleList(shuffled);
  } else {
    ownRandom_.ShuffleList(shuffled);
  }
  keyChar = DataManager.GetAllKeyCharacter(partNum);
  for (const std::string& id : shuffled) {
    AddCharacterToCurrentLoop(id);
  }
  // Play goes from the back of the list to the front, so the last shuffled id that was found opens
  // the loop.
  if (!currentLoopChar.empty()) {
    currentCharacter = currentLoopChar.back();
  }
}

void GameManager::AddCharacterToCurrentLoop(const std::string& id) {
  // An id without a character is dropped silently and the loop is shorter by one.
  if (CharacterPtr character = DataManager.GetCharacterById(id)) {
    currentLoopChar.push_back(std::move(character));
  }
}

void GameManager::ShowLoopEvent(std::int32_t cur) {
  data::Player* player = CurrentPlayer();
  // The event belongs to early loops of part 1. A player with LoopNumber 0 who finishes part 0
  // arrives with LoopNumber 1 and sees it; one loop later LoopNumber is 2 and it is skipped.
  if (player == nullptr || player->LoopNumber > 1 || player->PartNumber != 1) {
    MoveOnNextFrame(GameState::CharacterIntro);
    return;
  }
  core::Log::Info("显示轮回事件，章节：" + std::to_string(cur));
  Event loopEvent = DataManager.GetLoopEventByPart(cur);
  if (!loopEvent) {
    MoveOnNextFrame(GameState::CharacterIntro);
    return;
  }
  auto presentation = PresentationOrWarn("plotManager 为空，无法播放轮回事件");
  if (!presentation) {
    return;
  }
  // The state moves on before the hand-over, so a RunState call made during or after the event
  // continues with the introduction instead of replaying this step.
  ChangeGameState(GameState::CharacterIntro);
  presentation->StartLoopEvent(loopEvent);
}

void GameManager::ShowCharacterIntro() {
  handledQuestionsCount = 0;
  handledJudgeCount = 0;
  handledHiddenJudgeCount = 0;
  // Needed for the first character of a loop, since ResetValue does not restore the flag after an
  // earlier condemnation.
  isCharAlive = true;
  if (services_.Music != nullptr) {
    services_.Music->PlayBGM("DailyBgm");
  }
  Event intro = currentCharacter->GetRandomIntroEvent();
  if (!intro) {
    MoveOnNextFrame(GameState::CharacterObserve);
    return;
  }
  auto presentation = PresentationOrWarn("plotManager 为空，无法播放角色介绍事件");
  if (!presentation) {
    return;
  }
  ChangeGameState(GameState::CharacterObserve);
  presentation->StartDailyEvent(intro);
}

void GameManager::ShowObserveEvent() {
  core::Log::Info("显示观察事件，处理数量：" + CurrentCharacterName() +
                  std::to_string(handledQuestionsCount));
  Event observe = currentCharacter->GetObserveEventByIndex(handledQuestionsCount);
  if (!observe) {
    core::Log::Warning("当前角色无观察事件可播放");
    return;
  }
  auto presentation = Presentation();
  // The observation part is set up once per character, before its first event.
  if (handledQuestionsCount == 0 && presentation) {
    presentation->InitObervePart();
  }
  // The event was fetched above with the old index, because this change of state sets the index to
  // 0. If index 1 is the last, the second event still plays, the state is already CharacterJudge
  // and the increment below leaves the index at 1, which the judge step does not read.
  if (!currentCharacter->IsStillQuestionableAfterAction(handledQuestionsCount)) {
    ChangeGameState(GameState::CharacterJudge);
  }
  if (!presentation) {
    core::Log::Warning("plotManager 为空，无法播放观察事件");
    return;
  }
  ++handledQuestionsCount;
  core::Log::Info("播放观察事件：" + std::to_string(handledQuestionsCount));
  presentation->StartEvent(observe);
}

void GameManager::ShowJudgeEvent() {
  core::Log::Info("显示判决事件，已处理数量：" + CurrentCharacterName() +
                  std::to_string(currentCharacter->JudgeEvents.size()));
  Event judge = currentCharacter->GetJudgeEventByIndex(handledJudgeCount);
  if (!judge) {
    return;
  }
  auto presentation = Presentation();
  if (handledJudgeCount == 0 && presentation) {
    presentation->InitJudgePart();
  }
  if (!currentCharacter->IsStillJudgableAfterAction(handledJudgeCount)) {
    ChangeGameState(GameState::CharacterHidenJudge);
    // isCharAlive was cleared by an effect in an earlier event. The status is written before the
    // last judgement event plays, so that event already finds the character condemned.
    if (!isCharAlive) {
      CondemnCurrentCharacter();
    }
  }
  if (!presentation) {
    core::Log::Warning("plotManager 为空，无法播放判决事件");
    return;
  }
  ++handledJudgeCount;
  presentation->StartJudgeEvent(judge);
}

void GameManager::ShowHiddenJudgeEvent() {
  // Hidden judgements are only for characters that have some and are still alive, both by status
  // and by this turn's verdict; otherwise the turn goes straight to the ending rules.
  if (currentCharacter->GetHidenJudgeEventCount() < 1 ||
      currentCharacter->GetStatueValue(kIsAlive) < 1 || !isCharAlive) {
    MoveOnNextFrame(GameState::IsEnding);
    return;
  }
  Event hidden = currentCharacter->GetHidenJudgeEventByIndex(handledHiddenJudgeCount);
  if (!hidden) {
    return;
  }
  if (!currentCharacter->IsStillHidenJudgableAfterAction(handledHiddenJudgeCount)) {
    ChangeGameState(GameState::IsEnding);
  }
  auto presentation = PresentationOrWarn("plotManager 为空，无法播放隐藏判决事件");
  if (!presentation) {
    return;
  }
  ++handledHiddenJudgeCount;
  presentation->StartHiddenJudgeEvent(hidden);
}

// The order of the checks matters. The result step comes first because it may set IsAlive to 0,
// which the key character check then reads. A win is tested after each character, so it can end
// the loop with others still waiting, and it takes precedence over a full danger level. The list
// still holds the current character, hence more than 1 for a next one. End is only provisional:
// MoveToNextCharacter replaces it with CharacterIntro.
void GameManager::DetermineEnding() {
  CurrentGameState = GameState::End;
  ShowJudgeResultOfCurrentCharacter();
  if (AllKeyCharactersAlive()) {
    StartEndingOf(LoopOutcome::Won);
  } else if (dangerLevel >= MaxDangerLevel) {
    StartEndingOf(LoopOutcome::Danger);
  } else if (currentLoopChar.size() > 1) {
    MoveToNextCharacter();
  } else {
    StartEndingOf(LoopOutcome::Lost);
  }
}

void GameManager::ShowJudgeResultOfCurrentCharacter() {
  auto presentation = Presentation();
  const std::int32_t status = currentCharacter->GetStatueValue(kIsAlive);
  // Either sign of condemnation is enough for the second branch: a status of 0, or the flag
  // cleared during this turn.
  if (status == 1 && isCharAlive) {
    if (presentation) {
      presentation->ShowJudgeResult(true);
    }
  } else if (status == 0 || !isCharAlive) {
    CondemnCurrentCharacter();
    if (presentation) {
      presentation->ShowJudgeResult(false);
    }
  }
  // A status that is neither 0 nor 1 for a character not condemned shows no result.
}

bool GameManager::AllKeyCharactersAlive() const {
  // One key character whose status is not 1 is enough to fail. With an empty list nothing fails,
  // and the result is true.
  for (const CharacterPtr& key : keyChar) {
    const std::int32_t keyStatus = key ? key->GetStatueValue(kIsAlive) : plot::kUnknownValue;
    core::Log::Info("关键角色状态检查：" + (key && key->Name ? *key->Name : std::string()) +
                    std::to_string(keyStatus));
    if (keyStatus != 1) {
      return false;
    }
  }
  return true;
}

void GameManager::MoveToNextCharacter() {
  // Read again: a character condemned in the loop has just been set to 0.
  if (currentCharacter->GetStatueValue(kIsAlive) == 1) {
    // DetermineEnding comes here only below MaxDangerLevel, so this reaches 10 at most: a level of
    // 9 becomes 10, and the next DetermineEnding picks the danger ending unless the loop is won.
    ++dangerLevel;
    ++savedCharactersCount;
  }
  // The caller has checked that at least two characters are left; with fewer, back() would read an
  // empty list.
  currentLoopChar.pop_back();
  currentCharacter = currentLoopChar.back();
  core::Log::Info("当前局剩余角色数：" + std::to_string(currentLoopChar.size()) + "当前角色：" +
                  CurrentCharacterName());
  isCharAlive = true;
  ++JudgeCount;
  MoveOnNextFrame(GameState::CharacterIntro);
}

void GameManager::StartEndingOf(LoopOutcome outcome) {
  data::Player* player = CurrentPlayer();
  if (player == nullptr) {
    return;
  }
  const EndingRule* rule = FindEndingRule(player->PartNumber, outcome);
  if (rule == nullptr) {
    return;  // this part has no ending for the outcome: the loop stops in End
  }
  // Written only after the rule was looked up with the old part. For example, part 1 won gives
  // ending 3 and part 2, while part 1 lost gives ending 9 and stays at part 1.
  player->PartNumber = rule->PartAfter;
  StartEnding(rule->EndingId);
}

void GameManager::StartEnding(const std::string& endingId) {
  auto presentation = Presentation();
  if (!presentation) {
    return;
  }
  Event ending = DataManager.GetEndEventById(endingId);
  if (!ending) {
    core::Log::Warning("找不到结局事件：" + endingId + "，直接显示轮回结果");
  }
  // Also without the event: the ending's own steps (music, option group, judgement panel,
  // progress flags) close the loop's questioning; the presentation then shows the loop result.
  presentation->StartEndEvent(ending);
}

void GameManager::ShowEnd() {
  if (data::Player* player = CurrentPlayer()) {
    // Counted before the save starts, so that the saved player carries the new number. The reset
    // afterwards touches only the controller's own counters and lists.
    ++player->LoopNumber;
  }
  DataManager.SaveAllDataAsync();
  ResetValue();
}

void GameManager::RecordEnding(const Event& shownEvent) {
  data::Player* player = CurrentPlayer();
  if (player == nullptr || !shownEvent) {
    return;
  }
  for (const auto& [endId, ending] : DataManager.EndEvents) {
    // Compares pointers, not content: the shown event must be the same object that EndEvents
    // holds, as GetEndEventById hands it out.
    if (ending == shownEvent) {
      player->AddEnd(endId);
      return;
    }
  }
}

void GameManager::LeadToLoopResult() {
  CurrentGameState = GameState::End;
  if (auto presentation = Presentation()) {
    presentation->EndLoop();
  }
}

void GameManager::CondemnCurrentCharacter() {
  // Straight to the character: none of ApplyEffect's own "IsAlive" handling runs.
  currentCharacter->ApplyEffect(plot::Effect(kIsAlive, plot::VarType::Chracter, true, 0));
}

std::string GameManager::CurrentCharacterName() const {
  return currentCharacter && currentCharacter->Name ? *currentCharacter->Name : std::string();
}

// ---------------------------------------------------------------------------------------------
// Variables, effects and rewards

std::int32_t GameManager::GetVarValue(const std::string& varName, plot::VarType valueType) {
  data::Player* player = CurrentPlayer();
  // Answered before the type is looked at, so this name gives the player's loop count for every
  // valueType and hides a character or player variable of the same name.
  if (varName == "loopNumber") {
    return player != nullptr ? player->LoopNumber : plot::kUnknownValue;
  }
  switch (valueType) {
    case plot::VarType::Chracter:
      return currentCharacter ? currentCharacter->GetStatueValue(varName) : plot::kUnknownValue;
    case plot::VarType::Player: {
      const std::int32_t* value = player != nullptr ? player->Statue.Find(varName) : nullptr;
      return value != nullptr ? *value : plot::kUnknownValue;
    }
    default:
      return plot::kUnknownValue;
  }
}

void GameManager::ApplyEffect(const plot::Effect& effect) {
  core::Log::Info("应用效果到 " + plot::VarTypeName(effect.ValueType) + " 变量：" +
                  effect.Name.value_or("") + " 改变值：" + std::to_string(effect.Value));
  // Only a character's IsAlive has consequences for the flow; an effect on the player ends here
  // even when it has that name.
  switch (effect.ValueType) {
    case plot::VarType::Player:
      if (data::Player* player = CurrentPlayer()) {
        player->ApplyEffect(effect);
      }
      return;
    case plot::VarType::Chracter:
      break;
    default:
      return;
  }
  if (!currentCharacter) {
    return;
  }
  currentCharacter->ApplyEffect(effect);
  // An effect without a name compares as different and also stops here.
  if (effect.Name != kIsAlive) {
    return;
  }
  // A value of 1 or more spares the character and raises the danger level at once. Anything lower
  // clears the flag that ShowJudgeEvent, ShowHiddenJudgeEvent and the result step read later.
  if (effect.Value >= 1) {
    IncreaseDangerlevel();
  } else {
    isCharAlive = false;
  }
  if (auto presentation = Presentation()) {
    presentation->ShowChangeJudgeAnimation(effect.Value);
  }
}

void GameManager::IncreaseDangerlevel() {
  // At the ceiling the level stays at 10, but the animation is still requested. The casts keep the
  // fraction: level 4 gives 0.4, where whole-number division would give 0.
  dangerLevel = std::clamp(dangerLevel + 1, 0, MaxDangerLevel);
  if (auto presentation = Presentation()) {
    presentation->ShowIncreaseDangerAnimation(static_cast<float>(dangerLevel) /
                                              static_cast<float>(MaxDangerLevel));
  }
}

void GameManager::PerformAction(plot::ActionType actionType) {
  if (auto presentation = Presentation()) {
    presentation->PerformAction(actionType);
  }
}

void GameManager::ChangeCharacter(const std::string& charId) {
  // Without a sprite lookup the presentation is still called, with a null sprite.
  SpriteHandle sprite = services_.Sprites != nullptr
                            ? services_.Sprites->GetIcon(plot::ChangeTypes::Character, charId)
                            : nullptr;
  if (auto presentation = Presentation()) {
    presentation->ChangeCharacter(sprite);
  }
}

void GameManager::ChangeBackground(const std::string& bgId) {
  SpriteHandle sprite = services_.Sprites != nullptr
                            ? services_.Sprites->GetIcon(plot::ChangeTypes::Background, bgId)
                            : nullptr;
  if (auto presentation = Presentation()) {
    presentation->ChangeBackground(sprite);
  }
}

void GameManager::GiveBug(const std::string& bug) {
  // A failure here is held by the operation and ignored by its caller: the node goes on.
  try {
    data::Player* player = CurrentPlayer();
    // A bug the player already has changes nothing: no count, no banner and no save.
    if (player == nullptr || !player->IsNewBug(bug)) {
      return;
    }
    ++newBugsCount;
    // Added before the log line, so the check printed there sees the new bug.
    player->AddBug(bug);
    core::Log::Info("获得新bug：" + bug + TrueFalse(CheckBug(bug)));
    if (auto presentation = Presentation()) {
      if (IBanner* banner = presentation->newBUG()) {
        banner->PlayAnimation(bug);
      }
    }
    DataManager.SaveAllDataAsync();
  } catch (const std::exception&) {
  }
}

void GameManager::GiveKeyWord(const std::string& keyword) {
  data::Player* player = CurrentPlayer();
  if (player == nullptr || !player->IsNewKey(keyword)) {
    return;
  }
  ++newKeywordsCount;
  // Logged before AddKey, so the check printed here shows the state before the reward.
  core::Log::Info("获得新关键词：" + keyword + TrueFalse(CheckKeyWord(keyword)));
  player->AddKey(keyword);
  if (auto presentation = Presentation()) {
    if (IBanner* banner = presentation->newKEY()) {
      banner->PlayAnimation(keyword);
    }
  }
  DataManager.SaveAllDataAsync();
}

bool GameManager::CheckKeyWord(const std::string& keyword) {
  data::Player* player = CurrentPlayer();
  return player != nullptr && player->HasKey(keyword);
}

bool GameManager::CheckBug(const std::string& keyword) {
  data::Player* player = CurrentPlayer();
  return player != nullptr && player->HasBug(keyword);
}

GameManager::Event GameManager::GetSpecificEvent(const std::string& id, plot::NavigateType type) {
  // Ends the loop from within a story, without DetermineEnding and its change of part. It needs no
  // current character, and the next RunState goes to ShowEnd.
  if (type == plot::NavigateType::EndLoopEvent) {
    ChangeGameState(GameState::End);
    return DataManager.GetEndEventById(id);
  }
  if (!currentCharacter) {
    return nullptr;
  }
  // The remaining types are looked up in the current character only and leave the state and the
  // indexes unchanged.
  switch (type) {
    case plot::NavigateType::IntroEvent:
      return currentCharacter->GetIntroEventById(id);
    case plot::NavigateType::ObserveEvent:
      return currentCharacter->GetObserveEventById(id);
    case plot::NavigateType::JudgeEvent:
      return currentCharacter->GetJudgeEventById(id);
    case plot::NavigateType::HidenJudgeEvent:
      return currentCharacter->GetHidenJudgeEventById(id);
    case plot::NavigateType::OtherEvent:
      return currentCharacter->GetOtherEventById(id);
    default:
      return nullptr;
  }
}

}  // namespace lv::flow
