/*
 * Owns the scene objects and carries them through frames, from creation to removal. objects_ holds
 * the owning pointers in creation order, while components_ and pendingDestroy_ hold raw pointers
 * that DestroyNow clears before it releases the objects. SyncComponent runs the creation and
 * activation moments, reached on registration, from RefreshActivity and at the end of a build;
 * RunUpdates gives OnStart and the frame moments. Destroy only marks and queues, leaving removal
 * to RunEndOfFrame, whereas UnloadScene and the destructor remove objects at once.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include "core/log/Log.h"
#include "engine/render/DrawListBuilder.h"

namespace lv::engine {

Engine::Engine(Backend& backend) : backend_(backend), scenes_(*this), taps_(*this) {}

Engine::~Engine() {
  tweens_.KillAll(false);
  // Everything goes, with its moments, parents before children.
  std::vector<SceneObject*> roots;
  // The roots are gathered first because DestroyNow erases from objects_, which would break a loop
  // running over it.
  for (const auto& object : objects_) {
    if (object->Parent() == nullptr) {
      roots.push_back(object.get());
    }
  }
  for (SceneObject* root : roots) {
    DestroyNow(*root);
  }
  objects_.clear();
  components_.clear();
}

// --- Objects ---

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  const int sceneId = building_ > 0 ? buildingSceneId_ : scenes_.CurrentSceneId();
  auto object = std::make_shared<SceneObject>(*this, std::move(name), sceneId);
  SceneObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent != nullptr) {
    raw->SetParent(parent);
  }
  return raw;
}

void Engine::Destroy(SceneObject* object) {
  if (object == nullptr || object->destroyRequested_) {
    return;
  }
  // Mark the subtree at once, so that nothing finds or activates it any more.
  std::function<void(SceneObject&)> mark = [&mark](SceneObject& o) {
    o.destroyRequested_ = true;
    for (SceneObject* child : o.children_) {
      mark(*child);
    }
  };
  mark(*object);
  pendingDestroy_.push_back(object);
}

void Engine::KeepAlive(SceneObject* object) {
  if (object != nullptr) {
    // UnloadScene picks roots by scene id and takes their children along unchecked, so it is the
    // root's id that has to change, not the object's own.
    object->Root()->SetSceneId(0);
  }
}

bool Engine::Findable(const SceneObject& object, bool includeInactive) {
  return !object.IsDestroyRequested() && (includeInactive || object.ActiveInHierarchy());
}

SceneObject* Engine::Find(std::string_view name, bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->Name() == name && Findable(*object, includeInactive)) {
      return object.get();
    }
  }
  return nullptr;
}

// --- Component moments ---

void Engine::RegisterComponent(Component& component) {
  components_.push_back(&component);
  SyncComponent(component);
}

// Compares the state the component should have with its created_ and active_ flags and runs only
// the moments that are due, so a repeated call with nothing changed runs none.
void Engine::SyncComponent(Component& c) {
  SceneObject* object = c.object_;
  if (object == nullptr || c.destroyed_ || object->destroyRequested_) {
    return;  // destruction runs the last moments itself
  }
  if (building_ > 0 && object->SceneId() == buildingSceneId_) {
    return;  // the builder is still setting fields; EndBuild catches up
  }
  const bool objectActive = object->ActiveInHierarchy();
  const bool wanted = c.enabled_ && objectActive;
  if (wanted) {
    if (!c.created_) {
      // Set before OnCreate runs, so that a sync started from inside it does not create the
      // component a second time; active_ below follows the same order.
      c.created_ = true;
      c.OnCreate();
      if (!c.IsActiveAndEnabled()) {
        return;  // OnCreate turned it off or destroyed it
      }
    }
    if (!c.active_) {
      c.active_ = true;
      c.OnActivate();
    }
  } else if (c.active_) {
    c.active_ = false;
    c.OnDeactivate();
  }
  // Routines stop when the object becomes inactive; turning off only the component leaves them
  // running.
  if (!objectActive) {
    c.routines_.StopAll();
  }
}

void Engine::RefreshActivity(SceneObject& object) {
  // Work on copies: moments may add components or children.
  std::vector<std::shared_ptr<Component>> components = object.components_;
  for (const auto& component : components) {
    SyncComponent(*component);
  }
  std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) {
    RefreshActivity(*child);
  }
}

void Engine::BeginBuild(int sceneId) {
  // Builds may nest: only the EndBuild that brings this count back to 0 runs the held-back
  // moments.
  ++building_;
  buildingSceneId_ = sceneId;
}

void Engine::EndBuild() {
  if (--building_ > 0) {
    return;
  }
  const int built = buildingSceneId_;
  buildingSceneId_ = -1;
  // Creation moments in creation order, now that every field has been set.
  std::vector<std::shared_ptr<Component>> pending;
  for (const auto& object : objects_) {
    if (object->SceneId() == built) {
      pending.insert(pending.end(), object->components_.begin(), object->components_.end());
    }
  }
  // building_ is 0 by now, so these calls get past the build check in SyncComponent. The list is a
  // copy holding shared pointers, so a moment may create objects without disturbing the loop.
  for (const auto& component : pending) {
    SyncComponent(*component);
  }
}

// --- Destruction ---

void Engine::DestroyMoments(SceneObject& object) {
  // Also needed for roots that come from UnloadScene without a Destroy call: with the mark set,
  // SyncComponent returns early and no moment can activate the component again.
  object.destroyRequested_ = true;
  std::vector<std::shared_ptr<Component>> components = object.components_;
  for (const auto& c : components) {
    if (c->destroyed_) {
      continue;
    }
    if (c->active_) {
      c->active_ = false;
      c->OnDeactivate();
    }
    c->routines_.StopAll();
    // OnDestroy pairs with OnCreate, so a component that was never active, and so never created,
    // gets neither.
    if (c->created_) {
      c->OnDestroy();
    }
    c->destroyed_ = true;
    c->routines_.StopAll();  // OnDestroy may have started none, but be sure
  }
  std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) {
    DestroyMoments(*child);
  }
}

void Engine::DestroyNow(SceneObject& object) {
  if (std::find_if(objects_.begin(), objects_.end(),
                   [&object](const auto& o) { return o.get() == &object; }) == objects_.end()) {
    return;  // already gone
  }
  DestroyMoments(object);
  // Collect the subtree, then drop it from the parent and from the engine.
  std::vector<SceneObject*> subtree;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    subtree.push_back(&o);
    for (SceneObject* child : o.children_) {
      collect(*child);
    }
  };
  // Runs after the moments, so the subtree is taken as they left it.
  collect(object);
  for (SceneObject* o : subtree) {
    tweens_.OnObjectDestroyed(o);
  }
  if (object.parent_ != nullptr) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  }
  // Has to come before the release below, since it reads object_ through the raw component
  // pointers.
  std::erase_if(components_, [&subtree](Component* c) {
    return std::find(subtree.begin(), subtree.end(), c->object_) != subtree.end();
  });
  // A queued object can be removed early, through UnloadScene or along with its parent; its entry
  // must go too, or FlushDestroyed would follow a dangling pointer.
  std::erase_if(pendingDestroy_, [&subtree](SceneObject* o) {
    return std::find(subtree.begin(), subtree.end(), o) != subtree.end();
  });
  // Release the objects last: their shared pointers keep them alive until here.
  std::vector<std::shared_ptr<SceneObject>> released;
  std::erase_if(objects_, [&](const std::shared_ptr<SceneObject>& o) {
    if (std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end()) {
      released.push_back(o);
      return true;
    }
    return false;
  });
}

void Engine::FlushDestroyed() {
  // The queue is read afresh on each turn, so objects that an OnDestroy passes to Destroy go in
  // the same flush. The entry is taken out before DestroyNow, which edits this vector itself.
  while (!pendingDestroy_.empty()) {
    SceneObject* next = pendingDestroy_.front();
    pendingDestroy_.erase(pendingDestroy_.begin());
    DestroyNow(*next);
  }
}

void Engine::UnloadScene(int sceneId) {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_) {
    if (object->Parent() == nullptr && object->SceneId() == sceneId) {
      roots.push_back(object.get());
    }
  }
  for (SceneObject* root : roots) {
    DestroyNow(*root);
  }
}

// --- Frame loop ---

bool Engine::Step() {
  inFrame_ = true;
  // A negative step from the backend counts as 0, so time_ does not run backwards.
  deltaTime_ = std::max(0.0, backend_.BeginFrame());
  time_ += deltaTime_;
  ++frameIndex_;
  tweens_.SetFrame(frameIndex_);

  RunInputPhase();
  RunUpdates(false);
  clock_.Tick(deltaTime_);
  tweens_.Update(deltaTime_, false);
  RunUpdates(true);
  tweens_.Update(deltaTime_, true);
  lastDrawList_ = DrawListBuilder::Build(*this, backend_.Metrics());
  backend_.Present(lastDrawList_);
  RunEndOfFrame();

  inFrame_ = false;
  // A quit request does not cut the frame short: it is still drawn and cleaned up before false is
  // returned.
  return !quitRequested_;
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && Step(); ++i) {
  }
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    const bool going = Step();
    // Checked before the quit result, so a condition met in the very last frame still counts.
    if (condition()) {
      return true;
    }
    if (!going) {
      return false;
    }
  }
  return false;
}

void Engine::Run() {
  while (Step()) {
  }
}

void Engine::RunInputPhase() {
  if (!backend_.PollInput(input_)) {
    quitRequested_ = true;
  }
  // PollInput only feeds events; BeginFrame turns them into this frame's state, which Dispatch
  // then reads, so the order matters.
  input_.BeginFrame();
  taps_.Dispatch(input_);
}

void Engine::RunUpdates(bool late) {
  // Components registered during the pass wait: with 5 at the start, one added by an OnFrame gets
  // index 5 and is not reached. The late pass counts it, but skips it because it has had no
  // OnStart. The second bound in the loops covers a list that shrinks meanwhile.
  const std::size_t count = components_.size();
  if (!late) {
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
      Component* c = components_[i];
      if (!c->started_ && c->created_ && c->IsActiveAndEnabled()) {
        c->started_ = true;
        c->OnStart();
      }
    }
  }
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->started_ || !c->IsActiveAndEnabled()) {
      continue;
    }
    if (late) {
      c->OnLateFrame();
    } else {
      c->OnFrame();
    }
  }
}

void Engine::RunEndOfFrame() {
  FlushDestroyed();
  scenes_.EndOfFrame();
  // The second flush removes what was passed to Destroy during the scene step, so it does not
  // linger into the next frame.
  FlushDestroyed();
}

}  // namespace lv::engine
