#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lv::platform {

// What an earlier run learned about the renderer a window on this display gets: a note in the
// per-user cache folder saying that OpenGL here rasterises on the CPU.
//
// The window asks for the accelerated renderer first, as a GPU should be used where there is one.
// Without a GPU (a virtual machine, a server's virtual display) that renderer is OpenGL on Mesa's
// llvmpipe: loading it takes most of the start, its libraries and shader state tens of megabytes,
// and its shading threads draw the game's moving screens at several times the CPU of SDL's own
// software renderer, which draws the same pictures (the headless backend's). So a run that finds
// such a GL writes a note, and the next runs on the same display go straight to the software
// renderer without loading GL at all. The note is trusted for kTrustedSeconds; then GL is tried
// again once (a driver may have been installed since) and the note renewed or, when the GL has a
// GPU behind it, removed.
//
// The note is a few lines of text ("loopverdict-renderer 1", then "display", "learned" and "gl"
// lines). A note that cannot be read, is of another display or of another format is not trusted:
// GL is tried, as without one. Writing goes through a temporary renamed into place.
class RendererNote {
 public:
  static constexpr std::int64_t kTrustedSeconds = 7 * 24 * 60 * 60;

  // path: the note's file (its folder is made when the note is written); display: the display
  // the window opens on (see Display), so that one machine's virtual and real displays each have
  // their own answer. An empty path keeps no note: nothing is read, written or removed.
  RendererNote(std::string path, std::string_view display);

  // The display windows of this process open on, as the note names it: SDL's video driver and
  // the display variable it reads ("x11 :0", "wayland wayland-0"). Call once SDL's video is up.
  static std::string Display();

  // Whether the note, read now, says this display's OpenGL rasterises on the CPU and is recent
  // enough to be trusted at `now` (seconds since the epoch).
  bool SaysSoftwareGl(std::int64_t now) const;
  // Writes the note: this display's GL, named by its renderer string, rasterises on the CPU.
  // False when it could not be written (the run goes on; the next one tries GL again).
  bool RememberSoftwareGl(std::string_view glRenderer, std::int64_t now) const;
  // Removes the note, if there is one (a GL with a GPU behind it was found).
  void Forget() const;

  // The note's text as RememberSoftwareGl writes it, and whether a text says software for this
  // display at `now`: the file format, apart from the file.
  std::string Text(std::string_view glRenderer, std::int64_t learned) const;
  bool TextSaysSoftwareGl(std::string_view text, std::int64_t now) const;

 private:
  std::string path_;
  std::string display_;
};

}  // namespace lv::platform
