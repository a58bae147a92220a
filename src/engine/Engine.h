#pragma once

// engine: our own platform layer of loopverdict, used by the game's components and built on by
// the platform backends.
// Holds scene objects with components and their moments, scenes built by registered builders,
// routines, tweens and sequences, the input model, box colliders and ray casts, the camera, and
// the rendering model's data (sprite displays, text labels with colour tags, UI rectangles,
// images and buttons, the draw list), plus the audio player and the interfaces backends fill in.
// Design: one frame thread and one clock; each frame runs input, updates, routines, tweens, late
// updates, late tweens, render, then destruction and scene replacement at its end.
// Depends on: core (log, frame clock, tasks, callbacks). No SDL: backends live in platform/.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock/FrameClock.h"
#include "engine/Backend.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/input/TapDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace lv::engine {

// The running application: the scene objects, the frame loop and the services components use.
//
// Each frame (Step):
//   1. input: the backend feeds events, the input model turns them into this frame's state,
//      taps on colliders and clicks on UI buttons are delivered;
//   2. per-frame updates: OnStart of components not started yet, then OnFrame of every active
//      component, in creation order;
//   3. routines: the core::FrameClock is ticked (engine routines and core tasks resume);
//   4. tweens; 5. late updates (OnLateFrame); 6. late tweens;
//   7. render: the draw list is built and presented;
//   8. end of frame: destroyed objects go (OnDeactivate, OnDestroy), then a pending scene load
//      replaces the scene.
class Engine {
 public:
  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Backend& GetBackend() const { return backend_; }
  SceneManager& Scenes() { return scenes_; }
  TweenManager& Tweens() { return tweens_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  // The one clock of the frame thread: the game flow and data loading wait on it too.
  core::FrameClock& Clock() { return clock_; }
  // The random source of components, and the seed of it and of the tweens' shakes.
  engine::Random& GetRandom() { return random_; }
  void SetSeed(std::uint32_t seed) {
    random_.Seed(seed);
    tweens_.SetSeed(seed);
  }

  // Time since the start at the beginning of this frame, the frame's time step, and the number
  // of the frame (1 for the first; 0 before it).
  double Time() const { return time_; }
  double DeltaTime() const { return deltaTime_; }
  std::uint64_t FrameIndex() const { return frameIndex_; }
  bool InFrame() const { return inFrame_; }

  // --- Objects ---
  // Makes an object in the current scene (or the scene being built), optionally as a child.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Destroys the object with its children at the end of the frame (outside a frame: at the end of
  // the next one). From the call on it is no longer found and its components get no more frame
  // moments; OnDeactivate and OnDestroy run at the end of the frame.
  void Destroy(SceneObject* object);
  // Keeps the object's root (and so the object) alive across scene loads.
  void KeepAlive(SceneObject* object);
  // The first object of that name in creation order (only active ones unless includeInactive);
  // objects being destroyed are not found.
  SceneObject* Find(std::string_view name, bool includeInactive = false) const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (!Findable(*object, includeInactive)) {
        continue;
      }
      if (T* found = object->GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> result;
    for (const auto& object : objects_) {
      if (!Findable(*object, includeInactive)) {
        continue;
      }
      for (const auto& component : object->Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
          result.push_back(typed);
        }
      }
    }
    return result;
  }
  // Every live object in creation order.
  const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return objects_; }

  // --- Frame loop ---
  // Runs one frame; false once the application should end.
  bool Step();
  // Runs frames until n have run or the application should end.
  void RunFrames(int n);
  // Runs frames until `condition` holds (checked after each frame), at most maxFrames; true when
  // it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Runs until the application should end.
  void Run();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The draw list of the last rendered frame.
  const DrawList& LastDrawList() const { return lastDrawList_; }

 private:
  friend class Component;
  friend class SceneObject;
  friend class SceneManager;

  // For scene objects, components and the scene manager.
  void RegisterComponent(Component& component);
  // Brings the moments of every component in the object's subtree up to date with its state.
  void RefreshActivity(SceneObject& object);
  void BeginBuild(int sceneId);
  void EndBuild();
  // Destroys at once every object of the scene that is not kept alive.
  void UnloadScene(int sceneId);

  static bool Findable(const SceneObject& object, bool includeInactive);
  void RunInputPhase();
  void RunUpdates(bool late);
  void RunEndOfFrame();
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void DestroyMoments(SceneObject& object);
  void SyncComponent(Component& component);

  Backend& backend_;
  core::FrameClock clock_;
  Input input_;
  TweenManager tweens_;
  engine::Random random_;
  SceneManager scenes_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  std::vector<SceneObject*> pendingDestroy_;
  int building_ = 0;
  int buildingSceneId_ = -1;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  std::uint64_t frameIndex_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  DrawList lastDrawList_;
  TapDispatcher taps_;
};

}  // namespace lv::engine
