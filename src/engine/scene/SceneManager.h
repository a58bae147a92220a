#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneLoad.h"

namespace lv::engine {

class Engine;

// Scenes by name. A scene is built by a registered builder function that creates its objects,
// sets their fields and wires their references; the creation moments of those objects run after
// the builder returns. Loading a scene replaces the current one: every object of the current
// scene that is not kept alive is destroyed, then the builder runs.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;

  // Loads the scene: inside a frame, at the end of that frame; outside a frame (before the first
  // one, between frames in tests) at once. An unknown name writes an error to the log and changes
  // nothing.
  void LoadScene(std::string_view name);
  // Starts an asynchronous load: it prepares for AsyncPrepareFrames() frames, then replaces the
  // current scene at the end of the next frame. A later load (of either kind) supersedes an
  // asynchronous one that has not replaced the scene yet; the superseded one never becomes done.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  // The name of the scene on screen ("" before the first load) and its id (objects kept alive
  // belong to id 0).
  const std::string& CurrentSceneName() const { return currentName_; }
  int CurrentSceneId() const { return currentId_; }
  bool IsBuilding() const { return building_ > 0; }

  int AsyncPrepareFrames() const { return asyncPrepareFrames_; }
  void SetAsyncPrepareFrames(int frames) { asyncPrepareFrames_ = frames < 0 ? 0 : frames; }

  // A load asked for and not finished yet.
  bool LoadPending() const { return pending_ || pendingAsync_ != nullptr; }
  // Called by the engine at the end of each frame: runs a pending load or advances the async one.
  void EndOfFrame();

 private:
  void Replace(const std::string& name);

  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string currentName_;
  int currentId_ = 1;  // objects made before the first load belong to an untitled scene 1
  int nextId_ = 2;
  int building_ = 0;
  int asyncPrepareFrames_ = 2;
  std::string pendingName_;
  bool pending_ = false;
  std::shared_ptr<SceneLoad> pendingAsync_;
};

}  // namespace lv::engine
