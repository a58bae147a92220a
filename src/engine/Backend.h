#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextMetrics.h"

namespace lv::engine {

class Input;

// What a platform backend provides to the engine's frame loop. The SDL backend paces frames with
// vsync (waiting for events while the window is hidden); the headless backend steps a virtual
// clock and feeds scripted input.
class Backend {
 public:
  virtual ~Backend() = default;

  // Waits until the next frame may start and gives its time step in seconds.
  virtual double BeginFrame() = 0;
  // Feeds the device events that arrived since the last frame into the input model (Input's
  // Feed* methods) and sets the screen size. False when the application should end (window
  // closed, end of a script).
  virtual bool PollInput(Input& input) = 0;
  // Shows the frame's draw list.
  virtual void Present(const DrawList& drawList) = 0;
  // Called at the end of each frame: nothing the engine runs (tweens, routines, timers, a scene
  // load) is due for `quietSeconds` (0: something is due in the next frame; infinity: nothing
  // waits). A backend on a real clock whose screen did not change may then wait up to that long
  // for an event before the next frame, instead of running frames that show the same picture.
  virtual void Idle(double quietSeconds) { (void)quietSeconds; }
  // Frames at most this many times a second from now on (0: as often as the display allows). A
  // screen whose only motion is endless decoration asks for fewer frames than play needs: each
  // one is a whole redraw, and it would otherwise cost the battery for as long as it shows.
  virtual void LimitFrameRate(double framesPerSecond) { (void)framesPerSecond; }
  // The scene was replaced by another: what the old one showed is not likely to be shown again
  // soon, and a backend that keeps drawing resources may let go of them before the new scene's
  // first frame makes its own.
  virtual void SceneReplaced() {}

  // The advances of the font in use, for text layout.
  virtual const TextMetrics& Metrics() const = 0;
  virtual AudioDevice& Audio() = 0;
  // The sprite atlas of a sprites folder ("characters", "backgrounds", "ui"); an empty atlas and
  // a log message when it cannot be read.
  virtual SpriteAtlasPtr LoadAtlas(std::string_view name) = 0;
  // A clip by sound file name (without folder); nullptr and a log message when missing.
  virtual AudioClipPtr LoadClip(std::string_view name) = 0;
};

}  // namespace lv::engine
