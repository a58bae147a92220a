#pragma once

#include <cstdint>
#include <string>

#include "flow/SpriteHandle.h"

namespace lv::plot {
enum class ChangeTypes : std::int32_t;
}

namespace lv::flow {

// The sprite lookup by name (the atlas manager of the game scene, the terminal tool's own).
class ISpriteLookup {
 public:
  virtual ~ISpriteLookup() = default;
  // The portrait (Character) or background (Background) of that name, or that atlas's fallback;
  // nullptr for the other kinds or when no lookup is available.
  virtual SpriteHandle GetIcon(plot::ChangeTypes type, const std::string& iconName) = 0;
};

}  // namespace lv::flow
