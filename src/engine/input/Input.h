#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace lv::engine {

// The input model: what the player does in this frame, as every component reads it.
//
// Backends (and tests) feed device events in between frames with the Feed* methods; at the start
// of each frame the engine calls BeginFrame, which turns the queued events into this frame's
// state. Each finger and the mouse button change phase at most once per frame, so a press and
// release that arrive together are seen as "began" in one frame and "ended" in the next; events
// that would change a phase a second time wait in the queue for the next frame.
//
// Screen points are pixels with the origin at the bottom left and y up.
class Input {
 public:
  // --- Reading (components) ---
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  // The primary mouse button: pressed in this frame, held (also in the frame it was pressed),
  // released in this frame.
  bool MouseButtonPressed() const { return mousePressed_; }
  bool MouseButtonHeld() const { return mouseHeld_; }
  bool MouseButtonReleased() const { return mouseReleased_; }
  Vector2 MousePosition() const { return mousePosition_; }

  // Keys pressed in this frame, by name ("Escape", "Back", "Space", letters as "A"...).
  bool KeyPressed(std::string_view name) const;
  const std::vector<std::string>& KeysPressed() const { return keysPressed_; }
  // Keys held down (also in the frame they were pressed), by name: a key fed with FeedKeyDown
  // is held until its FeedKeyUp. Names compare without regard to case. A key fed with FeedKey
  // alone is pressed and never held.
  bool KeyHeld(std::string_view name) const;

  // The mouse wheel's turn in this frame, in notches: positive away from the player (up),
  // negative towards the player (down).
  float WheelDelta() const { return wheel_; }

  float ScreenWidth() const { return screenSize_.x; }
  float ScreenHeight() const { return screenSize_.y; }
  Vector2 ScreenSize() const { return screenSize_; }

  // The gyroscope, where the device has one. Its attitude is only updated while it is enabled.
  bool HasGyroscope() const { return hasGyroscope_; }
  bool GyroscopeEnabled() const { return gyroEnabled_; }
  void EnableGyroscope(bool enabled) { gyroEnabled_ = enabled && hasGyroscope_; }
  Quaternion GyroscopeAttitude() const { return gyroAttitude_; }

  // --- Feeding (backends, scripted input, tests) ---
  void FeedTouchDown(std::int32_t fingerId, Vector2 position);
  void FeedTouchMove(std::int32_t fingerId, Vector2 position);
  void FeedTouchUp(std::int32_t fingerId, Vector2 position);
  void FeedTouchCancel(std::int32_t fingerId);
  void FeedMouseMove(Vector2 position);
  void FeedMouseDown(Vector2 position);
  void FeedMouseUp(Vector2 position);
  void FeedKey(std::string name);
  // A key goes down (pressed in the frame it is applied and held from then on) or up.
  void FeedKeyDown(std::string name);
  void FeedKeyUp(std::string name);
  void FeedWheel(float notches);
  void SetScreenSize(Vector2 size) { screenSize_ = size; }
  void SetGyroscope(bool present) {
    hasGyroscope_ = present;
    gyroEnabled_ = gyroEnabled_ && present;
  }
  void FeedGyroscopeAttitude(const Quaternion& attitude) {
    if (gyroEnabled_) {
      gyroAttitude_ = attitude;
    }
  }
  // Events still waiting for a later frame.
  std::size_t QueuedEventCount() const { return queue_.size(); }

  // Called by the engine at the start of each frame.
  void BeginFrame();

 private:
  enum class EventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    Key,
    KeyDown,
    KeyUp,
    Wheel
  };
  struct Event {
    EventKind Kind;
    std::int32_t FingerId = 0;
    Vector2 Position;
    std::string Key;
    float Amount = 0.0f;
  };

  // Where an event comes from: the order of a finger's events, and of the mouse's, is kept.
  enum class Source { Touch, Mouse, Keyboard };
  // How one kind of event is applied: false when it must wait for the next frame.
  struct EventRule {
    EventKind Kind;
    Source From;
    bool (Input::*Apply)(const Event& event);
  };
  // One rule for each kind of event.
  static const EventRule kEventRules[];
  static const EventRule& RuleOf(EventKind kind);

  void AgeTouches();
  bool ApplyTouchDown(const Event& e);
  bool ApplyTouchMove(const Event& e);
  bool ApplyTouchEnd(const Event& e);  // up or cancel
  bool ApplyMouseMove(const Event& e);
  bool ApplyMouseDown(const Event& e);
  bool ApplyMouseUp(const Event& e);
  bool ApplyKey(const Event& e);
  bool ApplyKeyDown(const Event& e);
  bool ApplyKeyUp(const Event& e);
  bool ApplyWheel(const Event& e);
  Touch* FindTouch(std::int32_t fingerId);
  bool ChangedThisFrame(std::int32_t fingerId) const;

  std::vector<Touch> touches_;
  std::deque<Event> queue_;
  std::vector<std::int32_t> changedFingers_;  // fingers that began, ended or cancelled this frame
  bool mouseChanged_ = false;
  bool mousePressed_ = false;
  bool mouseHeld_ = false;
  bool mouseReleased_ = false;
  Vector2 mousePosition_;
  std::vector<std::string> keysPressed_;
  std::vector<std::string> keysHeld_;
  // Keys that went down in this frame: their release waits for the next frame, so that a quick
  // press and release is still seen held for one frame.
  std::vector<std::string> keysDownThisFrame_;
  float wheel_ = 0.0f;
  Vector2 screenSize_{1080.0f, 1920.0f};
  bool hasGyroscope_ = false;
  bool gyroEnabled_ = false;
  Quaternion gyroAttitude_;
};

}  // namespace lv::engine
