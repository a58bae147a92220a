/*
 * Builds tweens of several kinds, keeps them in one list and steps that list once per phase. A
 * helper wraps a transform or component in a getter and setter that look it up again through a Ref
 * on each call, passes them to To or straight to Register, then has Track set the target and the
 * link. Update advances the listed tweens that have no parent sequence. Callbacks run during a
 * pass may add or kill tweens, so the loops work on copies or by index, and Prune holds back
 * removal while updating_ is above zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::engine {

// Shakes get their numbers from a generator seeded by random_device, so runs normally differ; a
// repeatable run needs SetSeed before the first shake is made.
TweenManager::TweenManager() : random_(std::random_device{}()) {}

// Tweens still listed are released without Kill or Complete, so their completion callbacks do not
// run. A handle kept elsewhere still refers to this manager and must not be played on after it is
// gone.
TweenManager::~TweenManager() = default;

// Appends, so list order is creation order and also play order: when two tweens of one phase write
// the same value, the one made later wins. The concrete type is handed back so that callers keep
// more than a plain TweenPtr. The list shares ownership, so a caller may drop its handle and the
// tween plays on.
template <typename T>
std::shared_ptr<T> TweenManager::Register(std::shared_ptr<T> tween) {
  tweens_.push_back(tween);
  return tween;
}

// The four overloads differ only in value type. The result has no target and no link yet: until
// SetTarget or LinkTo is called, KillTweensOf cannot find it and no object's destruction ends it.
// The helpers below get both from Track.
std::shared_ptr<ValueTween<float>> TweenManager::To(std::function<float()> getter,
                                                    std::function<void(float)> setter, float end,
                                                    float duration) {
  return Register(std::make_shared<ValueTween<float>>(*this, std::move(getter), std::move(setter),
                                                      end, duration));
}

std::shared_ptr<ValueTween<Vector2>> TweenManager::To(std::function<Vector2()> getter,
                                                      std::function<void(Vector2)> setter,
                                                      Vector2 end, float duration) {
  return Register(std::make_shared<ValueTween<Vector2>>(*this, std::move(getter), std::move(setter),
                                                        end, duration));
}

std::shared_ptr<ValueTween<Vector3>> TweenManager::To(std::function<Vector3()> getter,
                                                      std::function<void(Vector3)> setter,
                                                      Vector3 end, float duration) {
  return Register(std::make_shared<ValueTween<Vector3>>(*this, std::move(getter), std::move(setter),
                                                        end, duration));
}

std::shared_ptr<ValueTween<Color>> TweenManager::To(std::function<Color()> getter,
                                                    std::function<void(Color)> setter, Color end,
                                                    float duration) {
  return Register(std::make_shared<ValueTween<Color>>(*this, std::move(getter), std::move(setter),
                                                      end, duration));
}

namespace {

// Reads and writes one part of a live object's transform; does nothing once it is gone.
template <typename Get, typename Set>
auto ObjectAccess(SceneObject* object, Get get, Set set) {
  // Both closures hold a Ref in place of the raw pointer, because they are stored in the tween and
  // called in later frames, when the object may no longer exist.
  Ref<SceneObject> ref(object);
  using Value = decltype(get(std::declval<Transform&>()));
  auto getter = [ref, get]() -> Value {
    SceneObject* o = ref.Get();
    // Value{} only keeps the getter well defined without an object; the setter skips its write in
    // the same case, so the value made from it reaches no transform.
    return o != nullptr ? get(o->GetTransform()) : Value{};
  };
  auto setter = [ref, set](Value v) {
    if (SceneObject* o = ref.Get()) {
      set(o->GetTransform(), v);
    }
  };
  return std::make_pair(getter, setter);
}

// Same scheme as ObjectAccess, but the Ref follows the component itself. The link set by Track
// follows the scene object, so this check also covers a component that goes away while its object
// stays: the tween then runs on without writing.
template <typename C, typename Get, typename Set>
auto ComponentAccess(C* component, Get get, Set set) {
  Ref<C> ref(component);
  using Value = decltype(get(std::declval<C&>()));
  auto getter = [ref, get]() -> Value {
    C* c = ref.Get();
    return c != nullptr ? get(*c) : Value{};
  };
  auto setter = [ref, set](Value v) {
    if (C* c = ref.Get()) {
      set(*c, v);
    }
  };
  return std::make_pair(getter, setter);
}

// Takes the vector by value, so the caller's copy is untouched: (1, 2, 3) with axis 1 and value 9
// gives (1, 9, 3).
Vector3 WithAxis(Vector3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

}  // namespace

// Writes all three components on each step, so it overrides single-axis tweens of the same object
// that play before it in the phase. Use the axis helpers when several movements must combine.
std::shared_ptr<ValueTween<Vector3>> TweenManager::Move(SceneObject* object, Vector3 end,
                                                        float duration) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
  return Track(object, To(get, set, end, duration));
}

std::shared_ptr<ValueTween<Vector3>> TweenManager::LocalMove(SceneObject* object, Vector3 end,
                                                             float duration) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
  return Track(object, To(get, set, end, duration));
}

namespace {
// The setter reads the position afresh on each write and replaces one component in it. With the
// object at (1, 2, 3), writing 5 to axis 0 sets (5, 2, 3), and if something else has moved y to 4
// by the next write, that 4 is kept. Reading once and reusing the vector would undo such changes.
template <bool World>
auto AxisAccess(SceneObject* object, int axis) {
  return ObjectAccess(
      object, [axis](Transform& t) { return World ? t.Position()[axis] : t.LocalPosition()[axis]; },
      [axis](Transform& t, float v) {
        if constexpr (World) {
          t.SetPosition(WithAxis(t.Position(), axis, v));
        } else {
          t.SetLocalPosition(WithAxis(t.LocalPosition(), axis, v));
        }
      });
}
}  // namespace

std::shared_ptr<ValueTween<float>> TweenManager::MoveX(SceneObject* object, float end,
                                                       float duration) {
  auto [get, set] = AxisAccess<true>(object, 0);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::MoveY(SceneObject* object, float end,
                                                       float duration) {
  auto [get, set] = AxisAccess<true>(object, 1);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::MoveZ(SceneObject* object, float end,
                                                       float duration) {
  auto [get, set] = AxisAccess<true>(object, 2);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::LocalMoveX(SceneObject* object, float end,
                                                            float duration) {
  auto [get, set] = AxisAccess<false>(object, 0);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::LocalMoveY(SceneObject* object, float end,
                                                            float duration) {
  auto [get, set] = AxisAccess<false>(object, 1);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::LocalMoveZ(SceneObject* object, float end,
                                                            float duration) {
  auto [get, set] = AxisAccess<false>(object, 2);
  return Track(object, To(get, set, end, duration));
}

// Target and link are the rect's scene object, not the rect, so KillTweensOf must be given the
// object; it then stops anchor, scale and fade tweens of that object together. A null rect still
// yields a registered tween, but one without target or link, which only KillAll or its own handle
// can stop early.
std::shared_ptr<ValueTween<Vector2>> TweenManager::AnchorMove(UiRect* rect, Vector2 end,
                                                              float duration) {
  auto [get, set] = ComponentAccess(
      rect, [](UiRect& r) { return r.AnchoredPosition; },
      [](UiRect& r, Vector2 v) { r.AnchoredPosition = v; });
  return Track(rect != nullptr ? rect->Object() : nullptr, To(get, set, end, duration));
}

std::shared_ptr<ValueTween<float>> TweenManager::AnchorMoveX(UiRect* rect, float end,
                                                             float duration) {
  auto [get, set] = ComponentAccess(
      rect, [](UiRect& r) { return r.AnchoredPosition.x; },
      [](UiRect& r, float v) { r.AnchoredPosition.x = v; });
  return Track(rect != nullptr ? rect->Object() : nullptr, To(get, set, end, duration));
}

std::shared_ptr<ValueTween<float>> TweenManager::AnchorMoveY(UiRect* rect, float end,
                                                             float duration) {
  auto [get, set] = ComponentAccess(
      rect, [](UiRect& r) { return r.AnchoredPosition.y; },
      [](UiRect& r, float v) { r.AnchoredPosition.y = v; });
  return Track(rect != nullptr ? rect->Object() : nullptr, To(get, set, end, duration));
}

// The end is absolute for each axis and not a factor: a scale of (1, 2, 1) tweened to 3 ends at
// (3, 3, 3), so the proportions are not kept.
std::shared_ptr<ValueTween<Vector3>> TweenManager::Scale(SceneObject* object, float end,
                                                         float duration) {
  return Scale(object, Vector3{end, end, end}, duration);
}

std::shared_ptr<ValueTween<Vector3>> TweenManager::Scale(SceneObject* object, Vector3 end,
                                                         float duration) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
  return Track(object, To(get, set, end, duration));
}

namespace {
// Rereads the full scale on each write, as AxisAccess does for positions, so ScaleX and ScaleY can
// run on one object at the same time.
auto ScaleAxisAccess(SceneObject* object, int axis) {
  return ObjectAccess(
      object, [axis](Transform& t) { return t.LocalScale()[axis]; },
      [axis](Transform& t, float v) { t.SetLocalScale(WithAxis(t.LocalScale(), axis, v)); });
}
}  // namespace

std::shared_ptr<ValueTween<float>> TweenManager::ScaleX(SceneObject* object, float end,
                                                        float duration) {
  auto [get, set] = ScaleAxisAccess(object, 0);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::ScaleY(SceneObject* object, float end,
                                                        float duration) {
  auto [get, set] = ScaleAxisAccess(object, 1);
  return Track(object, To(get, set, end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::ScaleZ(SceneObject* object, float end,
                                                        float duration) {
  auto [get, set] = ScaleAxisAccess(object, 2);
  return Track(object, To(get, set, end, duration));
}

// The angles become a quaternion here, at creation, which keeps an orientation but no count of
// turns: an end of 370 degrees about one axis is the same as 10, and 360 the same as 0. A full
// spin therefore needs several tweens or another way of turning. Register is called directly
// because To has no quaternion overload.
std::shared_ptr<RotationTween> TweenManager::Rotate(SceneObject* object, Vector3 endDegrees,
                                                    float duration) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, Quaternion q) { t.SetRotation(q); });
  return Track(object, Register(std::make_shared<RotationTween>(
                           *this, get, set, Quaternion::Euler(endDegrees), duration)));
}

std::shared_ptr<RotationTween> TweenManager::LocalRotate(SceneObject* object, Vector3 endDegrees,
                                                         float duration) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.LocalRotation(); },
      [](Transform& t, Quaternion q) { t.SetLocalRotation(q); });
  return Track(object, Register(std::make_shared<RotationTween>(
                           *this, get, set, Quaternion::Euler(endDegrees), duration)));
}

// Only alpha is read and written, so red, green and blue can be changed by other code while the
// fade runs.
std::shared_ptr<ValueTween<float>> TweenManager::Fade(SpriteDisplay* display, float endAlpha,
                                                      float duration) {
  auto [get, set] = ComponentAccess(
      display, [](SpriteDisplay& d) { return d.Color.a; },
      [](SpriteDisplay& d, float a) { d.Color.a = a; });
  return Track(display != nullptr ? display->Object() : nullptr, To(get, set, endAlpha, duration));
}

std::shared_ptr<ValueTween<float>> TweenManager::Fade(UiImage* image, float endAlpha,
                                                      float duration) {
  auto [get, set] = ComponentAccess(
      image, [](UiImage& i) { return i.Color.a; }, [](UiImage& i, float a) { i.Color.a = a; });
  return Track(image != nullptr ? image->Object() : nullptr, To(get, set, endAlpha, duration));
}

std::shared_ptr<ValueTween<float>> TweenManager::Fade(TextLabel* label, float endAlpha,
                                                      float duration) {
  auto [get, set] = ComponentAccess(
      label, [](TextLabel& l) { return l.Color.a; }, [](TextLabel& l, float a) { l.Color.a = a; });
  return Track(label != nullptr ? label->Object() : nullptr, To(get, set, endAlpha, duration));
}

// Reads the field but writes through SetFillAmount, so each step goes through the image's own
// setter; keep it that way if the access changes.
std::shared_ptr<ValueTween<float>> TweenManager::Fill(UiImage* image, float endAmount,
                                                      float duration) {
  auto [get, set] = ComponentAccess(
      image, [](UiImage& i) { return i.FillAmount; },
      [](UiImage& i, float v) { i.SetFillAmount(v); });
  return Track(image != nullptr ? image->Object() : nullptr, To(get, set, endAmount, duration));
}

// Every shake is handed the same random_, so with a fixed seed the order in which shakes are made
// matters too. It writes the whole world position, so it competes with a Move of the same object.
std::shared_ptr<ShakeTween> TweenManager::Shake(SceneObject* object,
                                                const ShakeSettings& settings) {
  auto [get, set] = ObjectAccess(
      object, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
  auto shake = Register(std::make_shared<ShakeTween>(*this, get, set, settings, random_));
  Track(object, shake);
  return shake;
}

// ShakeTween works on Vector3, so the anchored position is widened for reading and cut back to x
// and y for writing; any z part of the shake is lost.
std::shared_ptr<ShakeTween> TweenManager::ShakeAnchor(UiRect* rect, const ShakeSettings& settings) {
  auto [get, set] = ComponentAccess(
      rect, [](UiRect& r) { return Vector3(r.AnchoredPosition); },
      [](UiRect& r, Vector3 v) { r.AnchoredPosition = v.XY(); });
  auto shake = Register(std::make_shared<ShakeTween>(*this, get, set, settings, random_));
  Track(rect != nullptr ? rect->Object() : nullptr, shake);
  return shake;
}

// A sequence is listed like any other tween but gets no target or link here. Tweens that gain a
// parent are passed over by Update from then on and leave the list at the next Prune.
SequencePtr TweenManager::CreateSequence() {
  return Register(std::make_shared<Sequence>(*this));
}

void TweenManager::KillAll(bool complete) {
  // Complete runs callbacks that may register tweens and so reallocate tweens_. The copy keeps the
  // iteration valid and its tweens alive; tweens made by those callbacks are not in it and survive
  // the call.
  std::vector<TweenPtr> all = tweens_;
  for (const TweenPtr& tween : all) {
    // Tested when each tween's turn comes, since a callback of an earlier one may already have
    // ended it.
    if (tween->parent_ != nullptr || !tween->IsActive()) {
      continue;
    }
    if (complete && !tween->IsEndless()) {
      tween->Complete();
    } else {
      tween->Kill();
    }
  }
  Prune();
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  // Tweens without a target hold null, so a null argument would otherwise match all of them.
  if (target == nullptr) {
    return 0;
  }
  int count = 0;
  std::vector<TweenPtr> all = tweens_;
  for (const TweenPtr& tween : all) {
    if (tween->parent_ != nullptr || !tween->IsActive() || tween->Target() != target) {
      continue;
    }
    // Counts endless tweens as well, though with complete set they are killed. A match that an
    // earlier callback already ended is not counted.
    ++count;
    if (complete && !tween->IsEndless()) {
      tween->Complete();
    } else {
      tween->Kill();
    }
  }
  Prune();
  return count;
}

void TweenManager::OnObjectDestroyed(const SceneObject* object) {
  std::vector<TweenPtr> all = tweens_;
  for (const TweenPtr& tween : all) {
    if (tween->parent_ != nullptr || !tween->IsActive()) {
      continue;
    }
    // Helper tweens meet both tests, but a tween given only SetTarget or only LinkTo meets just
    // one. Kill is used rather than Complete, so nothing jumps to its end and no completion
    // callback runs for a vanishing object.
    if (tween->Target() == object || (tween->linked_ && tween->link_.Get() == object)) {
      tween->Kill();
    }
  }
  Prune();
}

void TweenManager::Update(double deltaSeconds, bool latePhase) {
  // A counter and not a flag, so a nested Update leaves removal blocked until the outermost pass
  // ends. Without it, a callback calling KillAll would shift the list under the index and tweens
  // would be skipped.
  ++updating_;
  // Taken before the loop, so tweens appended by callbacks are not visited in this pass.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    // A copy of the pointer, not a reference into the vector: a callback that registers a tween
    // may reallocate the storage while Advance is still running.
    TweenPtr tween = tweens_[i];
    // The frame test matters beyond the fixed count: a late tween made in the tweens phase of
    // frame 10 is already listed when the late phase of frame 10 runs, and must wait for frame 11.
    // This relies on SetFrame being given a new number each frame.
    if (tween->parent_ != nullptr || tween->late_ != latePhase || !tween->IsActive() ||
        tween->createdFrame_ == frame_) {
      continue;  // made in this frame: it plays from the next one
    }
    tween->Advance(deltaSeconds);
  }
  --updating_;
  Prune();
}

// The list size would be too high, because a tween that was killed through its handle, or has
// joined a sequence, stays listed until the next Prune. Tweens waiting out their delay are
// counted.
std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return t->parent_ == nullptr && t->IsActive();
  }));
}

void TweenManager::Prune() {
  // Calls made from a callback during Update end here; the Prune at the end of the outermost
  // Update then removes what they left.
  if (updating_ > 0) {
    return;
  }
  // Drops only the manager's share, so a handle held by a caller stays valid and can still be
  // asked whether the tween completed. The order of the remaining tweens, and with it the play
  // order, is kept.
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->parent_ != nullptr || !t->IsActive(); });
}

}  // namespace lv::engine
