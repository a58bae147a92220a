#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace lv::engine {

class SceneObject;
class SpriteDisplay;
class TextLabel;
class UiImage;
class UiRect;

// Every tween of the application: makes them, plays them in the engine's tweens phase (and the
// late ones in the late-tweens phase), and kills them.
//
// The helpers tween a scene object's transform, a UI rectangle's anchored position or a display's
// colour; their target is the scene object they move (for KillTweensOf), and they are killed
// when that object is destroyed, so a helper tween never writes to a destroyed object.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The ease of tweens that name none; OutQuad unless changed.
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  // Seeds the random source of shakes.
  void SetSeed(std::uint32_t seed) { random_.seed(seed); }

  // Generic value tweens through a getter and a setter.
  std::shared_ptr<ValueTween<float>> To(std::function<float()> getter,
                                        std::function<void(float)> setter, float end,
                                        float duration);
  std::shared_ptr<ValueTween<Vector2>> To(std::function<Vector2()> getter,
                                          std::function<void(Vector2)> setter, Vector2 end,
                                          float duration);
  std::shared_ptr<ValueTween<Vector3>> To(std::function<Vector3()> getter,
                                          std::function<void(Vector3)> setter, Vector3 end,
                                          float duration);
  std::shared_ptr<ValueTween<Color>> To(std::function<Color()> getter,
                                        std::function<void(Color)> setter, Color end,
                                        float duration);

  // Positions: world, local, and one axis (the other axes are left to whoever else moves them).
  std::shared_ptr<ValueTween<Vector3>> Move(SceneObject* object, Vector3 end, float duration);
  std::shared_ptr<ValueTween<Vector3>> LocalMove(SceneObject* object, Vector3 end, float duration);
  std::shared_ptr<ValueTween<float>> MoveX(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> MoveY(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> MoveZ(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> LocalMoveX(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> LocalMoveY(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> LocalMoveZ(SceneObject* object, float end, float duration);
  // UI anchored position.
  std::shared_ptr<ValueTween<Vector2>> AnchorMove(UiRect* rect, Vector2 end, float duration);
  std::shared_ptr<ValueTween<float>> AnchorMoveX(UiRect* rect, float end, float duration);
  std::shared_ptr<ValueTween<float>> AnchorMoveY(UiRect* rect, float end, float duration);
  // Local scale: uniform, full, one axis.
  std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject* object, Vector3 end, float duration);
  std::shared_ptr<ValueTween<float>> ScaleX(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> ScaleY(SceneObject* object, float end, float duration);
  std::shared_ptr<ValueTween<float>> ScaleZ(SceneObject* object, float end, float duration);
  // Rotation to Euler angles in degrees, the shortest way.
  std::shared_ptr<RotationTween> Rotate(SceneObject* object, Vector3 endDegrees, float duration);
  std::shared_ptr<RotationTween> LocalRotate(SceneObject* object, Vector3 endDegrees,
                                             float duration);
  // Colour alpha, and UI fill amount.
  std::shared_ptr<ValueTween<float>> Fade(SpriteDisplay* display, float endAlpha, float duration);
  std::shared_ptr<ValueTween<float>> Fade(UiImage* image, float endAlpha, float duration);
  std::shared_ptr<ValueTween<float>> Fade(TextLabel* label, float endAlpha, float duration);
  std::shared_ptr<ValueTween<float>> Fill(UiImage* image, float endAmount, float duration);
  // Shakes of the world position or the UI anchored position.
  std::shared_ptr<ShakeTween> Shake(SceneObject* object, const ShakeSettings& settings);
  std::shared_ptr<ShakeTween> ShakeAnchor(UiRect* rect, const ShakeSettings& settings);

  SequencePtr CreateSequence();

  // Kills every tween; with complete, finite ones first jump to their end and run their
  // completion (endless loops are only removed).
  void KillAll(bool complete = false);
  // Kills (or completes) every tween whose target is `target`; gives how many.
  int KillTweensOf(const void* target, bool complete = false);
  // Kills the tweens linked to or targeting the object (called when it is destroyed).
  void OnObjectDestroyed(const SceneObject* object);

  // Plays the tweens of one phase; called by the engine once per frame for each phase.
  void Update(double deltaSeconds, bool latePhase);
  void SetFrame(std::uint64_t frame) { frame_ = frame; }
  std::uint64_t Frame() const { return frame_; }
  // Top-level tweens still playing (a sequence counts once).
  std::size_t ActiveCount() const;

 private:
  friend class Tween;
  template <typename T>
  std::shared_ptr<T> Register(std::shared_ptr<T> tween);
  template <typename T>
  std::shared_ptr<T> Track(SceneObject* object, std::shared_ptr<T> tween) {
    tween->SetTarget(object);
    tween->LinkTo(object);
    return tween;
  }
  void Prune();

  std::vector<TweenPtr> tweens_;
  Ease defaultEase_ = Ease::OutQuad;
  std::mt19937 random_;
  std::uint64_t frame_ = 0;
  int updating_ = 0;
};

}  // namespace lv::engine
