#include "data/StatueEffect.h"

#include "core/log/Log.h"

namespace lv::data {

void StatueEffect::Apply(StatueTable& statue, const plot::Effect& effect, plot::VarType scope) {
  if (effect.ValueType != scope) {
    return;
  }
  if (!effect.Name.has_value()) {
    // Content without a variable name has no place in the table; say which scope it aimed at.
    core::Log::Warning("效果缺少变量名，已忽略：" + plot::VarTypeName(scope));
    return;
  }
  std::int32_t* entry = statue.Find(*effect.Name);
  if (effect.IsEqual || entry == nullptr) {
    statue.Set(*effect.Name, effect.Value);
    return;
  }
  // Plain 32-bit addition that wraps around instead of overflowing.
  *entry = static_cast<std::int32_t>(static_cast<std::uint32_t>(*entry) +
                                     static_cast<std::uint32_t>(effect.Value));
}

}  // namespace lv::data
