#pragma once

#include <memory>
#include <string>

namespace lv::engine {

// A piece of sound as the engine sees it: a name, a length in seconds (0 when unknown) and the
// backend's decoded data, which the engine never looks into.
struct AudioClip {
  std::string Name;
  double Length = 0.0;
  std::shared_ptr<void> BackendData;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lv::engine
