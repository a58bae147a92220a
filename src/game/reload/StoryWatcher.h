#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "flow/reload/ContentWatch.h"
#include "flow/reload/StoryReload.h"

namespace lv::data {
class DataManager;
}
namespace lv::flow {
class PlotScreen;
}

namespace lv::game {

class ReloadOverlay;

// The live reload of the running game (loopverdict --watch): a few times a second of game time
// it looks at the content folder's files; when one has changed it reads the whole story again,
// checks it, and, when every file could be read, puts it in the game's place and shows the line
// on screen again (flow::StoryReload). A story that cannot be read whole is never put in place,
// so no save is ever written from it; the game goes on with the story it had. The overlay and
// the debug log show what happened and check's findings for the changed files, errors first.
class StoryWatcher : public engine::Component {
 public:
  // Check's lines for the changed files ("error: FILE: EVENT/NODE: message [code]").
  using Checker = std::function<std::vector<std::string>(const std::string& contentDir,
                                                         const std::vector<std::string>& changed)>;

  struct Settings {
    std::string ContentDir;
    // The game's data manager and the plot screen on display (nullptr: none now).
    std::function<data::DataManager*()> Data;
    std::function<flow::PlotScreen*()> Screen;
    // Empty: the reload reports only what the loader says.
    Checker Check;
  };

  explicit StoryWatcher(Settings settings);

  // Seconds of game time between two looks at the files.
  float lookSeconds = 0.25f;

  ReloadOverlay* Overlay() const { return overlay_; }
  // Reloads now, as after a change of the given files.
  void Reload(const std::vector<std::string>& changed);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Settings settings_;
  std::unique_ptr<flow::ContentWatch> watch_;
  ReloadOverlay* overlay_ = nullptr;
  double nextLook_ = 0.0;
};

}  // namespace lv::game
