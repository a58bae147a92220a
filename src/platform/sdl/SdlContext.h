#pragma once

#include <string>

namespace lv::platform {

// The SDL libraries for the life of the program: SDL itself and SDL_ttf (SDL_image is opened
// when first needed: SdlImageLibrary).
//
// With a window it starts video, events and sensors and asks SDL not to turn touches into mouse
// events (and the mouse into touches), so each finger reaches the input model once; the X input
// method is started without a compose table (the game takes no typed text). Without a
// window (headless runs, tests) it starts no video at all: drawing then goes to a software
// renderer on a surface, which needs neither a display nor a GPU. One SdlContext at a time.
class SdlContext {
 public:
  enum class Video { Window, None };

  explicit SdlContext(Video video);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  bool ok_ = false;
  bool video_ = false;
  std::string error_;
};

}  // namespace lv::platform
