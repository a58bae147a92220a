#pragma once

#include <cstdint>
#include <functional>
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
//   quit           the run ends;  shot FILE: handed to the
//                  screenshot handler (the rendering backend takes the picture)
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
  std::function<void(const std::string&)> OnShot;

 private:
  void Press(engine::Input& input, engine::Vector2 p);
  void MoveTo(engine::Input& input, engine::Vector2 p);
  void Release(engine::Input& input, engine::Vector2 p);
  std::int64_t FramesFor(double seconds) const;

  InputScript script_;
  double frameTime_;
  Pointer pointer_;
  std::size_t next_ = 0;
  // The command in progress: frames left and its step.
  std::int64_t framesLeft_ = 0;
  std::int64_t step_ = 0;
  std::int64_t steps_ = 0;
  const ScriptCommand* current_ = nullptr;
  bool finished_ = false;
};

}  // namespace lv::platform
