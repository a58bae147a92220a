#pragma once

#include "data/Character.h"
#include "plot/nodes/EffectNode.h"

namespace lv::data {

// The one rule by which an effect changes a status table, shared by Character and Player.
class StatueEffect {
 public:
  // Applies effect to statue when its kind is scope: IsEqual sets Name to Value, otherwise
  // Value is added (32-bit wrap-around) or set when the entry is absent. An effect without a Name
  // changes nothing and logs a warning naming its scope.
  static void Apply(StatueTable& statue, const plot::Effect& effect, plot::VarType scope);
};

}  // namespace lv::data
