#pragma once

#include <memory>

namespace lv::engine {

// A weak reference to a scene object or a component: Get() gives nullptr once the referenced
// thing has been destroyed (at the end of the frame in which Destroy was asked for). Use it for
// references that may outlive their target, for example from an object kept alive across scene
// loads into a scene that is replaced, or a class-wide single instance.
//
// T derives from SceneObject or Component, which are always owned by a std::shared_ptr.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      ptr_ = std::weak_ptr<T>(std::shared_ptr<T>(target->weak_from_this().lock(), target));
    }
  }

  T* Get() const { return ptr_.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace lv::engine
