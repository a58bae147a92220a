#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Transform.h"

namespace lv::engine {

class Component;
class Engine;

// A thing in a scene: a name, an active flag, a place in the hierarchy (parent and children), a
// transform, and the components that give it behaviour.
//
// Objects are made by Engine::CreateObject and owned by the engine; Destroy takes effect at the
// end of the frame (children go with their parent). An object is active in the hierarchy when it
// and all its ancestors are active; only then do its components get their moments.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Engine& engine, std::string name, int sceneId);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& GetEngine() const { return engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Own flag, and the effective state (own flag and every ancestor's).
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Changes the own flag; components whose effective state changes get OnActivate or
  // OnDeactivate at once (parents before children).
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Re-parents the object. With keepWorldPosition the world position stays where it is (rotation
  // and scale are kept as local values). A parent inside the object's own subtree is refused.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  SceneObject* Root();
  bool IsDescendantOf(const SceneObject* ancestor) const;  // true for the object itself too
  // The direct child of this name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // A path of child names separated by '/', from this object ("panel/background").
  SceneObject* FindPath(std::string_view path) const;

  // Adds a component of type T built from the arguments. When the object is active in the
  // hierarchy (and no scene build is running), the component's OnCreate and OnActivate run
  // before this returns.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component of type T (or derived from it) on this object, or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) {
        return typed;
      }
    }
    return nullptr;
  }
  // The first T on this object or a descendant (depth first, in child order).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (SceneObject* child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Destruction at the end of the frame; the object counts as destroyed from then on.
  bool IsDestroyRequested() const { return destroyRequested_; }
  bool IsKeptAlive() const;
  // The scene the object belongs to (objects kept alive across loads move to scene 0).
  int SceneId() const { return sceneId_; }

 private:
  friend class Engine;
  void Attach(std::shared_ptr<Component> component);
  void SetSceneId(int sceneId);  // for the whole subtree

  Engine& engine_;
  std::string name_;
  int sceneId_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace lv::engine
