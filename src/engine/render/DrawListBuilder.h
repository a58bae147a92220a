#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace lv::engine {

class Engine;

// Collects the draw list of the current frame from the active sprite displays, text labels and
// UI images of every scene object.
class DrawListBuilder {
 public:
  static DrawList Build(Engine& engine, const TextMetrics& metrics);
};

}  // namespace lv::engine
