#pragma once

#include <string>

namespace lv::engine {

// An asynchronous scene load as its requester sees it. The load first prepares over a few frames
// (Progress rises from 0 towards 0.9), then replaces the current scene at the end of a frame;
// from then on IsDone is true and Progress is 1.
class SceneLoad {
 public:
  explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& SceneName() const { return sceneName_; }
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }
  // False when the scene name is not registered (the load is then done at once, having loaded
  // nothing).
  bool Succeeded() const { return succeeded_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  bool done_ = false;
  bool succeeded_ = true;
  float progress_ = 0.0f;
  int framesPrepared_ = 0;
};

}  // namespace lv::engine
