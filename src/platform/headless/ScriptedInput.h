#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "platform/headless/InputScript.h"

namespace lv::platform {

// Plays a script into the input model, one frame at a time, as a person at the screen would:
//   tap X Y        press in one frame, release in the next
//   drag ... S     press at the start; move along the line each frame for round(S / frame time)
//                  frames (at least one), arriving at the end; release in the frame after
//   wait S         round(S / frame time) frames without input;  frames N: N frames
//   key NAME       a key press in one frame
//   hold NAME S    the key goes down, is held for round(S / frame time) frames (at least one) and
//                  goes up in the frame after;  wheel N: the wheel turns N notches in one frame
//   quit           the run ends;  shot FILE: handed to the screenshot handler (the rendering
//                  backend takes the picture of that frame), in a frame of its own without input,
//                  so the picture shows what the commands before it did and nothing after
// Pointer input goes to the mouse or to touches (finger 0) as chosen.
class ScriptedInput {
 public:
  enum class Pointer : std::int32_t { Mouse, Touch };

  ScriptedInput(InputScript script, double frameTime, Pointer pointer = Pointer::Mouse);

  // Feeds this frame's events; false once the script has ended (after its last command, or at
  // quit).
  bool FeedFrame(engine::Input& input, engine::Vector2 screenSize,
                 const std::function<engine::Vector2(engine::Vector2)>& referenceToScreen);
  bool Finished() const { return finished_; }
  // Every command has been played: the next frame ends the script unless more commands are
  // appended before it.
  bool Idle() const { return !finished_ && !current_ && queue_.empty(); }
  // Plays these commands after the ones still to come, so that a driver can decide each gesture
  // from what the last one did. Commands already played are not kept. Nothing is added once the
  // script has ended; gives whether the commands were taken.
  bool Append(const InputScript& more);
  std::function<void(const std::string&)> OnShot;

 private:
  void Press(engine::Input& input, engine::Vector2 p);
  void MoveTo(engine::Input& input, engine::Vector2 p);
  void Release(engine::Input& input, engine::Vector2 p);
  std::int64_t FramesFor(double seconds) const;

  // The commands not begun yet.
  std::deque<ScriptCommand> queue_;
  double frameTime_;
  Pointer pointer_;
  // The command in progress: frames left and its step.
  std::int64_t framesLeft_ = 0;
  std::int64_t step_ = 0;
  std::int64_t steps_ = 0;
  std::optional<ScriptCommand> current_;
  bool finished_ = false;
};

}  // namespace lv::platform
