#pragma once

#include "engine/scene/Component.h"

namespace lv::platform {
class SdlBackend;
}

namespace lv::app {

// The window's own key, whichever scene is shown: f11 turns full screen on or off.
class WindowKeys : public engine::Component {
 public:
  explicit WindowKeys(platform::SdlBackend& backend) : backend_(backend) {}

 protected:
  void OnFrame() override;

 private:
  platform::SdlBackend& backend_;
};

}  // namespace lv::app
