/*
 * Translate takes one SDL event at a time, feeds the matching call of the input model and returns
 * false only for quitting or termination. Positions are converted with the sizes last given to
 * SetSizes, so these must be refreshed when the window or its output changes size. Finger ids, the
 * attitude and the visibility flags carry over from event to event, so events must come in the
 * order SDL delivered them.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include <cmath>

namespace lv::platform {

void SdlEventTranslator::SetSizes(engine::Vector2 windowPoints, engine::Vector2 outputPixels) {
  window_ = windowPoints;
  output_ = outputPixels;
}

// Scales points to pixels, then flips y. With a window of 540 x 960 points and an output of 1080 x
// 1920, the point (100, 60) becomes (200, 1800). A zero window side falls back to scale 1, which
// avoids dividing by zero.
engine::Vector2 SdlEventTranslator::FromWindowPoint(float x, float y) const {
  const float sx = window_.x > 0.0f ? output_.x / window_.x : 1.0f;
  const float sy = window_.y > 0.0f ? output_.y / window_.y : 1.0f;
  return {x * sx, output_.y - y * sy};
}

// Touches are already fractions of the window, so only the output size matters: y = 0.25 on a 1920
// pixel high output gives 1920 - 480 = 1440.
engine::Vector2 SdlEventTranslator::FromTouch(float x, float y) const {
  return {x * output_.x, output_.y - y * output_.y};
}

// Gives a new finger the lowest id not in use: with 0 and 2 taken it gets 1. On release the id is
// still returned, so the touch-up carries the id of its touch-down, and only then becomes free.
std::int32_t SdlEventTranslator::FingerId(std::int64_t sdlFinger, bool release) {
  auto found = fingers_.find(sdlFinger);
  std::int32_t id = 0;
  if (found != fingers_.end()) {
    id = found->second;
  } else {
    bool taken = true;
    while (taken) {
      taken = false;
      for (const auto& [finger, used] : fingers_) {
        if (used == id) {
          taken = true;
          // The map is ordered by SDL's finger, not by our id, so after each step the search
          // starts again: an entry already passed may hold the new id.
          ++id;
          break;
        }
      }
    }
    fingers_.emplace(sdlFinger, id);
  }
  if (release) {
    fingers_.erase(sdlFinger);
  }
  return id;
}

std::string SdlEventTranslator::KeyName(std::int32_t keyCode) {
  switch (keyCode) {
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_AC_BACK:
      return "Back";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
      return "Return";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "Ctrl";
    default:
      break;
  }
  // SDL's letter key codes are the lower-case ASCII codes, so the offset from 'a' gives the
  // capital: 'c' becomes "C".
  if (keyCode >= SDLK_a && keyCode <= SDLK_z) {
    return std::string(1, static_cast<char>('A' + (keyCode - SDLK_a)));
  }
  return SDL_GetKeyName(static_cast<SDL_Keycode>(keyCode));
}

void SdlEventTranslator::Gyroscope(const float* angularVelocity, std::uint32_t timestamp,
                                   engine::Input& input) {
  // A stored timestamp of 0 means no reading yet: the first one only sets the starting time.
  // Timestamps are in milliseconds, so 1000 followed by 1020 gives dt = 0.02 s.
  const bool first = lastGyroTimestamp_ == 0;
  const double dt = first ? 0.0 : (timestamp - lastGyroTimestamp_) / 1000.0;
  // Stored before the checks below, so after a gap of more than half a second only one reading is
  // skipped and the next one is measured from here.
  lastGyroTimestamp_ = timestamp;
  if (first || dt <= 0.0 || dt > 0.5) {
    return;
  }
  // One step of q' = q * exp(w dt / 2), with w the angular velocity in the device's frame.
  const double wx = angularVelocity[0];
  const double wy = angularVelocity[1];
  const double wz = angularVelocity[2];
  const double speed = std::sqrt(wx * wx + wy * wy + wz * wz);
  // Nearly no rotation: leaving here also keeps the division by speed below away from zero.
  if (speed < 1e-9) {
    return;
  }
  // A quaternion holds half the turning angle: 1 rad/s over 0.02 s gives 0.01. Dividing the sine
  // by speed turns (wx, wy, wz) into a unit axis in the same step.
  const double half = speed * dt * 0.5;
  const double s = std::sin(half) / speed;
  const engine::Quaternion step(static_cast<float>(wx * s), static_cast<float>(wy * s),
                                static_cast<float>(wz * s), static_cast<float>(std::cos(half)));
  // The step stands on the right because it is measured in the device's own frame. Normalising
  // each time stops rounding errors from building up over many readings.
  attitude_ = (attitude_ * step).Normalized();
  input.FeedGyroscopeAttitude(attitude_);
}

void SdlEventTranslator::Finger(const SDL_Event& event, engine::Input& input) {
  const engine::Vector2 p = FromTouch(event.tfinger.x, event.tfinger.y);
  const bool up = event.type == SDL_FINGERUP;
  const std::int32_t id = FingerId(event.tfinger.fingerId, up);
  if (event.type == SDL_FINGERDOWN) {
    input.FeedTouchDown(id, p);
  } else if (up) {
    input.FeedTouchUp(id, p);
  } else {
    input.FeedTouchMove(id, p);
  }
}

bool SdlEventTranslator::Translate(const SDL_Event& event, engine::Input& input) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      // The flag pairs the two keys: repeated background events feed one "Pause", and "Resume"
      // follows only after a "Pause".
      if (!background_) {
        background_ = true;
        input.FeedKey("Pause");
      }
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (background_) {
        background_ = false;
        input.FeedKey("Resume");
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        hidden_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED ||
                 event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        hidden_ = false;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The key's release goes to another window: a held ctrl would otherwise skip on.
        input.FeedKeyUp("Ctrl");
      }
      break;
    case SDL_KEYDOWN:
      // The system's key repeat is dropped, so a held key arrives as a single key down.
      if (event.key.repeat == 0) {
        input.FeedKeyDown(KeyName(event.key.keysym.sym));
      }
      break;
    case SDL_KEYUP:
      input.FeedKeyUp(KeyName(event.key.keysym.sym));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float notches = static_cast<float>(event.wheel.y);
        // With flipped (natural) scrolling SDL reports the opposite sign, so it is turned back
        // here.
        input.FeedWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.FeedMouseMove(FromWindowPoint(static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const engine::Vector2 p =
            FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          input.FeedMouseDown(p);
        } else {
          input.FeedMouseUp(p);
        }
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Touches SDL made up from the mouse are dropped: the mouse arrives as the mouse.
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        Finger(event, input);
      }
      break;
    case SDL_SENSORUPDATE: {
      SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.sensor.which);
      // An id that matches no open sensor is treated as a gyroscope; an open sensor of another
      // type is ignored.
      if (sensor == nullptr || SDL_SensorGetType(sensor) == SDL_SENSOR_GYRO) {
        Gyroscope(event.sensor.data, event.sensor.timestamp, input);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace lv::platform
