/*
 * Each call of FeedFrame plays at most one frame of the script. A command leaves the queue for
 * current_ and stays there, with its counters, until its last frame; one that needs no frame is
 * dropped and the next begins in the same call. Append may add commands between frames until
 * finished_ is set, which nothing clears.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>
#include <cmath>

namespace lv::platform {

// A frame time that is zero, negative or not a number becomes 1/60 s, so FramesFor always divides
// by a positive value.
ScriptedInput::ScriptedInput(InputScript script, double frameTime, Pointer pointer)
    : queue_(script.Commands().begin(), script.Commands().end()),
      frameTime_(frameTime > 0.0 ? frameTime : 1.0 / 60.0),
      pointer_(pointer) {}

bool ScriptedInput::Append(const InputScript& more) {
  if (finished_) {
    return false;
  }
  queue_.insert(queue_.end(), more.Commands().begin(), more.Commands().end());
  return true;
}

std::int64_t ScriptedInput::FramesFor(double seconds) const {
  // With frames of 1/60 s, 0.5 s gives 30 frames, 0.02 s (1.2) gives 1 and 0.005 s (0.3) gives 0.
  return static_cast<std::int64_t>(std::llround(seconds / frameTime_));
}

void ScriptedInput::Press(engine::Input& input, engine::Vector2 p) {
  if (pointer_ == Pointer::Mouse) {
    // The mouse moves first, so it is already at p when its button goes down.
    input.FeedMouseMove(p);
    input.FeedMouseDown(p);
  } else {
    input.FeedTouchDown(0, p);
  }
}

void ScriptedInput::MoveTo(engine::Input& input, engine::Vector2 p) {
  if (pointer_ == Pointer::Mouse) {
    input.FeedMouseMove(p);
  } else {
    input.FeedTouchMove(0, p);
  }
}

void ScriptedInput::Release(engine::Input& input, engine::Vector2 p) {
  if (pointer_ == Pointer::Mouse) {
    input.FeedMouseUp(p);
  } else {
    input.FeedTouchUp(0, p);
  }
}

bool ScriptedInput::FeedFrame(
    engine::Input& input, engine::Vector2 /*screenSize*/,
    const std::function<engine::Vector2(engine::Vector2)>& referenceToScreen) {
  while (!finished_) {
    if (!current_) {
      if (queue_.empty()) {
        finished_ = true;
        break;
      }
      current_ = std::move(queue_.front());
      queue_.pop_front();
      step_ = 0;
      switch (current_->What) {
        case ScriptCommand::Kind::Wait:
          framesLeft_ = FramesFor(current_->Seconds);
          break;
        case ScriptCommand::Kind::Frames:
          framesLeft_ = current_->Frames;
          break;
        case ScriptCommand::Kind::Drag:
        case ScriptCommand::Kind::Hold:
          // At least one step, since Drag divides by steps_.
          steps_ = std::max<std::int64_t>(1, FramesFor(current_->Seconds));
          break;
        case ScriptCommand::Kind::Shot:
          // The picture is taken of the frame being fed, so that frame gets no input: a key or
          // tap written after the shot must not show in it.
          if (OnShot) {
            OnShot(current_->Text);
          }
          // Reset only after the handler returns, because it was given a reference to this
          // command's text.
          current_.reset();
          return true;
        case ScriptCommand::Kind::Quit:
          finished_ = true;
          current_.reset();
          return false;
        default:
          break;
      }
    }
    const ScriptCommand& c = *current_;
    switch (c.What) {
      case ScriptCommand::Kind::Wait:
      case ScriptCommand::Kind::Frames:
        // A wait that rounds to 0 frames costs none: the loop goes on to the next command.
        if (framesLeft_ <= 0) {
          current_.reset();
          continue;
        }
        // Done with its last frame, so that a driver sees the script idle after it.
        if (--framesLeft_ == 0) {
          current_.reset();
        }
        return true;
      case ScriptCommand::Kind::Tap:
        if (step_ == 0) {
          Press(input, referenceToScreen(c.From));
        } else {
          Release(input, referenceToScreen(c.From));
          current_.reset();
        }
        ++step_;
        return true;
      case ScriptCommand::Kind::Drag:
        if (step_ == 0) {
          Press(input, referenceToScreen(c.From));
        } else if (step_ <= steps_) {
          // With steps_ = 4, step 0 presses, steps 1 to 4 move to 0.25, 0.5, 0.75 and 1 of the
          // line, and step 5 releases: six frames in all.
          const float f = static_cast<float>(step_) / static_cast<float>(steps_);
          MoveTo(input, referenceToScreen(engine::Vector2::Lerp(c.From, c.To, f)));
        } else {
          Release(input, referenceToScreen(c.To));
          current_.reset();
        }
        ++step_;
        return true;
      case ScriptCommand::Kind::Key:
        input.FeedKey(c.Text);
        current_.reset();
        return true;
      case ScriptCommand::Kind::Hold:
        // With steps_ = 3 the key goes down at step 0, nothing is fed at steps 1 and 2, and it
        // goes up at step 3.
        if (step_ == 0) {
          input.FeedKeyDown(c.Text);
        } else if (step_ >= steps_) {
          input.FeedKeyUp(c.Text);
          current_.reset();
        }
        ++step_;
        return true;
      case ScriptCommand::Kind::Wheel:
        // For this command Seconds carries the wheel's notches, not a time.
        input.FeedWheel(static_cast<float>(c.Seconds));
        current_.reset();
        return true;
      default:
        current_.reset();
        continue;
    }
  }
  return false;
}

}  // namespace lv::platform
