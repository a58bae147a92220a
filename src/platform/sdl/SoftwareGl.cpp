/*
 * Asks SDL which OpenGL renderer is in use and compares its name with those of known CPU
 * rasterisers. An empty name matches none, so a renderer that cannot be queried counts as not
 * software.
 */
#include "platform/sdl/SoftwareGl.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <array>
#include <cstring>

namespace lv::platform {

std::string SoftwareGl::RendererString(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Only the first six characters are compared, so both "opengl" and "opengles2" pass. Without a
  // current context glGetString has nothing to report on.
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
    return {};
  }
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool SoftwareGl::IsSoftware(std::string_view glRenderer) {
  // Mesa's CPU drivers ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", the classic "Software
  // Rasterizer") and Apple's fallback renderer.
  constexpr std::array<std::string_view, 4> kNames = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                      "Apple Software Renderer"};
  for (std::string_view name : kNames) {
    // Searched as a substring, case-sensitively, because drivers add details: "llvmpipe (LLVM
    // 15.0.6, 256 bits)" matches at position 0.
    if (glRenderer.find(name) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace lv::platform
