#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lv::plot {

class PlotUnit;
struct Effect;
enum class VarType : std::int32_t;
enum class ActionType : std::int32_t;
enum class NavigateType : std::int32_t;

// The unknown-value sentinel: what a status lookup gives for a name it does not hold.
inline constexpr std::int32_t kUnknownValue = -2147483647 - 1;

// What story nodes and the plot runner ask of the game flow controller. The game flow
// implements it; tests of the story graph use a fake that records the calls.
class IGameFlow {
 public:
  virtual ~IGameFlow() = default;

  // The variable's value, or kUnknownValue.
  virtual std::int32_t GetVarValue(const std::string& varName, VarType valueType) = 0;
  // Applied when the call returns.
  virtual void ApplyEffect(const Effect& effect) = 0;
  // Start a scene action, a portrait or a background change; each returns at once.
  virtual void PerformAction(ActionType actionType) = 0;
  virtual void ChangeCharacter(const std::string& charId) = 0;
  virtual void ChangeBackground(const std::string& bgId) = 0;
  // Grant a BUG or a keyword; the grant has taken effect when the call returns. A failure inside
  // GiveBug is swallowed by the game flow, as the node ignores the operation's outcome.
  virtual void GiveBug(const std::string& bug) = 0;
  virtual void GiveKeyWord(const std::string& keyword) = 0;
  // Whether the player holds that keyword or BUG.
  virtual bool CheckKeyWord(const std::string& keyword) = 0;
  virtual bool CheckBug(const std::string& bug) = 0;
  // The event of that id in the family the navigation names, or nullptr.
  virtual std::shared_ptr<PlotUnit> GetSpecificEvent(const std::string& id, NavigateType type) = 0;
};

}  // namespace lv::plot
