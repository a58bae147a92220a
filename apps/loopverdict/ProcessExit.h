#pragma once

namespace lv::app {

// How the game program's process ends once its run has finished writing: the saves, the
// settings with the window's state, the screenshots and the output lines.
//
// What is left then is the backend's teardown, which nobody outside the process sees: the
// renderer (on Mesa's software rasteriser, its context and worker threads), the window, the audio
// device, SDL itself, and the libraries' own exit handlers. The operating system takes all of
// that back at the process's end, the display server and the sound server drop a client that
// is gone, and no file is open for writing by then; doing it by hand made the exit several times
// slower than a bare SDL program's.
class ProcessExit {
 public:
  // Whether the process may end without that teardown. Not in sanitizer builds: their leak and
  // race checks run at the normal exit and want everything freed and every thread joined.
  static bool SkipsTeardown();

  // Flushes the standard streams and ends the process with `status` at once, without running
  // destructors or exit handlers, where SkipsTeardown() allows it; elsewhere returns at once and
  // the caller tears down as usual.
  static void WithoutTeardown(int status);
};

}  // namespace lv::app
