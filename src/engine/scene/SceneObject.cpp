/*
 * Keeps the scene hierarchy consistent: links, scene ids and active flags. Parents and children
 * point at each other with raw pointers, so SetParent has to update both sides of a link. Changes
 * that can alter the effective active state are stored first and then reported to the engine
 * through RefreshActivity.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Component.h"

namespace lv::engine {

SceneObject::SceneObject(Engine& engine, std::string name, int sceneId)
    : engine_(engine), name_(std::move(name)), sceneId_(sceneId) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) {
      return false;
    }
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  engine_.RefreshActivity(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  // IsDescendantOf counts the object itself, so parenting to itself is refused too. A cycle would
  // make the upward walks in this class endless.
  if (parent == parent_ || (parent != nullptr && parent->IsDescendantOf(this))) {
    return;
  }
  // Read before relinking, because the world position is computed through the current parent.
  const Vector3 world = transform_.Position();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    // Moving under a parent of scene 0 keeps the whole subtree alive across loads; detaching to no
    // parent leaves the id as it was.
    SetSceneId(parent_->sceneId_);
  }
  if (keepWorldPosition) {
    transform_.SetPosition(world);
  }
  engine_.RefreshActivity(*this);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr) {
    o = o->parent_;
  }
  return o;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) {
      return true;
    }
  }
  return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    // An object waiting for destruction is passed over, so a replacement of the same name can be
    // found in the same frame.
    if (child->name_ == name && !child->destroyRequested_) {
      return child;
    }
  }
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* current = this;
  // An empty path gives this object itself. "panel/background" looks up "panel" here and then
  // "background" in it; the first missing name ends the walk with nullptr.
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    current = current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

bool SceneObject::IsKeptAlive() const {
  return sceneId_ == 0;
}

void SceneObject::SetSceneId(int sceneId) {
  sceneId_ = sceneId;
  for (SceneObject* child : children_) {
    child->SetSceneId(sceneId);
  }
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  // The back pointer and the list entry come before registration, since that may run the
  // component's OnCreate, which can already use its object.
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_.RegisterComponent(ref);
}

}  // namespace lv::engine
