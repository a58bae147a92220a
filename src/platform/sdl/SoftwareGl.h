#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;

namespace lv::platform {

// Whether an OpenGL renderer draws on the CPU (Mesa's llvmpipe or softpipe on a machine without
// a GPU, as under Xvfb), told by the renderer string of its GL context.
//
// Such a rasteriser has no display refresh to wait for: its presents are copies into the window,
// and a swap interval only makes it sleep on a timer of its own before each. Where the window's
// renderer is one, the backend presents without vsync and paces its frames itself.
class SoftwareGl {
 public:
  // The GL_RENDERER string of the renderer's context; empty when it is not an OpenGL renderer.
  // Call on the thread that made the renderer, before anything else makes a context current.
  static std::string RendererString(SDL_Renderer* renderer);
  // Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
  static bool IsSoftware(std::string_view glRenderer);
};

}  // namespace lv::platform
