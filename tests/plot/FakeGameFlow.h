/*
 * Lets plot code run without a game behind it. Tests fill the public tables, pass the object to
 * the code under test as an IGameFlow, then read Calls to see what was asked and in which order.
 * Queries answer from the tables, while commands just leave a record, so nothing the plot code
 * does through this interface changes a later answer.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plot/IGameFlow.h"
#include "plot/PlotUnit.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/IfNode.h"
#include "plot/nodes/NavigateNode.h"

namespace lv::plot::testing {

// A game flow that holds variables, keywords, BUGs and events in plain tables and records every
// call, in order, as one line ("GiveBug:咪咪咪").
class FakeGameFlow : public IGameFlow {
 public:
  // Keyed by scope and name, so one name can hold different values under Player and Chracter.
  std::map<std::pair<VarType, std::string>, std::int32_t> Variables;
  std::set<std::string> Keywords;
  std::set<std::string> Bugs;
  std::map<std::pair<NavigateType, std::string>, std::shared_ptr<PlotUnit>> Events;
  std::vector<std::string> Calls;
  std::vector<Effect> AppliedEffects;

  // Leaves no line in Calls, so a test's own setup does not disturb the sequence it expects.
  void SetVar(VarType scope, const std::string& name, std::int32_t value) {
    Variables[{scope, name}] = value;
  }

  std::int32_t GetVarValue(const std::string& varName, VarType valueType) override {
    Calls.push_back("GetVarValue:" + varName);
    const auto found = Variables.find({valueType, varName});
    return found == Variables.end() ? kUnknownValue : found->second;
  }
  void ApplyEffect(const Effect& effect) override {
    // An effect without a name is logged as "ApplyEffect:"; the whole effect is kept in
    // AppliedEffects, and Variables stays as it was.
    Calls.push_back("ApplyEffect:" + effect.Name.value_or(""));
    AppliedEffects.push_back(effect);
  }
  void PerformAction(ActionType actionType) override {
    Calls.push_back("PerformAction:" + std::to_string(static_cast<int>(actionType)));
  }
  void ChangeCharacter(const std::string& charId) override {
    Calls.push_back("ChangeCharacter:" + charId);
  }
  void ChangeBackground(const std::string& bgId) override {
    Calls.push_back("ChangeBackground:" + bgId);
  }
  void GiveBug(const std::string& bug) override { Calls.push_back("GiveBug:" + bug); }
  // Does not add to Keywords, so CheckKeyWord still answers false afterwards unless the test put
  // the word there.
  void GiveKeyWord(const std::string& keyword) override {
    Calls.push_back("GiveKeyWord:" + keyword);
  }
  bool CheckKeyWord(const std::string& keyword) override {
    Calls.push_back("CheckKeyWord:" + keyword);
    return Keywords.count(keyword) != 0;
  }
  bool CheckBug(const std::string& bug) override {
    Calls.push_back("CheckBug:" + bug);
    return Bugs.count(bug) != 0;
  }
  std::shared_ptr<PlotUnit> GetSpecificEvent(const std::string& id, NavigateType type) override {
    Calls.push_back("GetSpecificEvent:" + id);
    const auto found = Events.find({type, id});
    return found == Events.end() ? nullptr : found->second;
  }
};

}  // namespace lv::plot::testing
