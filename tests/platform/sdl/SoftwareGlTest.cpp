// Telling a GL that rasterises on the CPU from one with a GPU behind it, by its renderer string.

#include "platform/sdl/SoftwareGl.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace lv::platform {
namespace {

// The table pairs look-alikes on purpose: the AMD driver's string contains LLVM just as llvmpipe's
// does, yet a GPU is behind it, so a match on LLVM alone would fail here.
TEST(SoftwareGlTest, CpuRasterisersAreToldFromGpuDriversByTheirRendererString) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Apple Software Renderer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (Mesa 22.3.6)", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoftwareGl::IsSoftware(c.renderer), c.software) << c.renderer;
  }
}

// SDL's software renderer draws into a plain surface, which needs no window or GL context.
// RendererString must answer with an empty string both for it and for a null renderer.
TEST(SoftwareGlTest, ARendererThatIsNotOpenGlHasNoRendererString) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  EXPECT_EQ(SoftwareGl::RendererString(renderer), "");
  EXPECT_EQ(SoftwareGl::RendererString(nullptr), "");
  // The renderer goes first because it still refers to the surface it draws into.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace lv::platform
