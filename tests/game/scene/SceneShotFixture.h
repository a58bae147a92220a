#pragma once

// The game scene on the SDL backend, rendering offscreen at the reference size, with pictures
// taken into the shots folder (LV_SHOTS_DIR) and read back pixel by pixel.

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/scene/GameSceneFixture.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::game::testing {

struct SdlRig {
  static platform::SdlBackendOptions Options() {
    platform::SdlBackendOptions options;
    options.Headless = true;
    options.Size = {1080.0f, 1920.0f};
    options.AssetsFolder = LV_ASSETS_DIR;
    return options;
  }
  platform::SdlBackend backend{Options()};
};

using Rgba = std::array<int, 4>;

class SceneShotTest : public BasicGameSceneTest<SdlRig> {
 protected:
  ~SceneShotTest() override { SDL_FreeSurface(image_); }

  static std::string Folder() {
    std::filesystem::create_directories(LV_SHOTS_DIR);
    return LV_SHOTS_DIR;
  }

  // Takes the next frame's picture and reads it back.
  void Shot(const std::string& name) {
    const std::string path = Folder() + "/" + name + ".png";
    std::filesystem::remove(path);
    this->backend.RequestScreenshot(path);
    Frames(1);
    SDL_FreeSurface(image_);
    image_ = nullptr;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << "no picture " << path;
    image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image_->w, 1080);
    ASSERT_EQ(image_->h, 1920);
  }

  // A pixel of the last picture (reference pixels, origin top left).
  Rgba Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  SDL_Surface* image_ = nullptr;
};

}  // namespace lv::game::testing
