#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace lv::platform {

// Turns SDL's events into the engine's input model and tracks the window's visibility.
//
// Mouse positions (window points) and touch positions (0..1 of the window) become screen pixels
// of the renderer's output, origin bottom left, y up, so high-DPI screens get their real pixels.
// Mouse events that SDL made up from touches (and touches made up from the mouse) are dropped,
// so a finger arrives once, as a touch, and the mouse once, as the mouse.
// SDL's 64-bit finger ids become small ids from 0, reused once a finger is lifted. The
// gyroscope's angular velocity is integrated into the attitude the input model holds. The back
// key arrives as the key "Back", either ctrl key as "Ctrl" (held while down), the wheel in notches
// (positive away from the player), going to and coming back from the background as "Pause" and
// "Resume".
class SdlEventTranslator {
 public:
  void SetSizes(engine::Vector2 windowPoints, engine::Vector2 outputPixels);

  // Feeds one event; false when it asks the application to end.
  bool Translate(const SDL_Event& event, engine::Input& input);

  // The window is hidden or minimised, or the app is in the background: the frame loop then
  // waits for events instead of drawing.
  bool Idle() const { return hidden_ || background_; }
  bool InBackground() const { return background_; }
  engine::Quaternion Attitude() const { return attitude_; }

  // The key name the input model uses for an SDL key code ("Escape", "Back", "Space", "A").
  static std::string KeyName(std::int32_t keyCode);

 private:
  engine::Vector2 FromWindowPoint(float x, float y) const;
  engine::Vector2 FromTouch(float x, float y) const;
  std::int32_t FingerId(std::int64_t sdlFinger, bool release);
  void Finger(const SDL_Event& event, engine::Input& input);
  void Gyroscope(const float* angularVelocity, std::uint32_t timestamp, engine::Input& input);

  engine::Vector2 window_{1080.0f, 1920.0f};
  engine::Vector2 output_{1080.0f, 1920.0f};
  std::map<std::int64_t, std::int32_t> fingers_;
  bool hidden_ = false;
  bool background_ = false;
  engine::Quaternion attitude_;
  std::uint32_t lastGyroTimestamp_ = 0;
};

}  // namespace lv::platform
