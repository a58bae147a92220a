#pragma once

#include <memory>

namespace lv::flow {

// A sprite as the game flow passes it from the sprite lookup to the presentation: opaque here.
// The lookup and the presentation that are used together agree on what it points to (the game
// scene's sprites, the terminal tool's sprite names). nullptr is "no sprite".
using SpriteHandle = std::shared_ptr<const void>;

}  // namespace lv::flow
