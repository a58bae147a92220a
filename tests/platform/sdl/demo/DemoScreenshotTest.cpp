// Runs the demo program headless with a script, as a person would at the screen, and checks its
// screenshot pixel by pixel against where the demo scene puts things.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/TestMedia.h"

namespace lv::platform {
namespace {

using Rgba = std::array<int, 4>;

class DemoScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempFolder();
    shot_ = (folder_->Path() / "shot.png").string();
    const std::string script = (folder_->Path() / "run.script").string();
    // The token starts at reference pixel (220, 1680); drag it to (860, 1680), then give the
    // tweened object time to arrive.
    std::ofstream(script) << "# drag the token, wait, take a picture\n"
                          << "frames 2\n"
                          << "drag 220 1680 860 1680 0.5\n"
                          << "wait 1.5\n"
                          << "shot " << shot_ << "\n"
                          << "quit\n";
    const std::string command = std::string("\"") + LV_DEMO_EXE + "\" --headless --script \"" +
                                script + "\" > \"" + (folder_->Path() / "log.txt").string() +
                                "\" 2>&1";
    status_ = std::system(command.c_str());
    SDL_Init(0);
    image_ = IMG_Load(shot_.c_str());
    if (image_ != nullptr) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(image_, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(image_);
      image_ = converted;
    }
  }
  static void TearDownTestSuite() {
    SDL_FreeSurface(image_);
    delete folder_;
    SDL_Quit();
  }
  void SetUp() override {
    ASSERT_EQ(status_, 0) << "demo failed; its output is in " << folder_->Path() / "log.txt";
    ASSERT_NE(image_, nullptr) << "no screenshot at " << shot_;
  }

  static Rgba Pixel(int x, int y) {
    const auto* p = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static int Count(int x0, int y0, int x1, int y1, bool (*predicate)(Rgba)) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        n += predicate(Pixel(x, y)) ? 1 : 0;
      }
    }
    return n;
  }

  inline static testing::TempFolder* folder_ = nullptr;
  inline static std::string shot_;
  inline static int status_ = -1;
  inline static SDL_Surface* image_ = nullptr;
};

const Rgba kBackground{0x20, 0x30, 0x50, 255};
const Rgba kMover{0x30, 0xc0, 0x60, 255};
const Rgba kPulse{0xf0, 0x90, 0x20, 255};
const Rgba kToken{0xa0, 0x40, 0xe0, 255};

TEST_F(DemoScreenshotTest, HasTheReferenceSize) {
  EXPECT_EQ(image_->w, 1080);
  EXPECT_EQ(image_->h, 1920);
}

TEST_F(DemoScreenshotTest, ShowsEachObjectWhereTheSceneAndTheScriptPutIt) {
  const struct {
    const char* what;
    int x;
    int y;
    Rgba colour;
  } cases[] = {
      {"background", 60, 600, kBackground},
      {"background's bottom band", 540, 1900, {0x10, 0x18, 0x28, 255}},
      {"tweened object at its end", 860, 960, kMover},
      {"tweened object's start, left behind", 220, 960, kBackground},
      {"pulse at its centre", 540, 1360, kPulse},
      {"token, dragged", 860, 1680, kToken},
      {"token's start, left behind", 220, 1680, kBackground},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what;
  }
}

TEST_F(DemoScreenshotTest, ThePulseIsBetweenItsSmallestAndLargestSize) {
  // The circle is 160 pixels wide at scale 1 and 208 at 1.3: its left edge lies in between.
  EXPECT_EQ(Pixel(540 - 70, 1360), kPulse);
  EXPECT_EQ(Pixel(540 - 110, 1360), kBackground);
}

TEST_F(DemoScreenshotTest, TheLabelShowsItsMarkedWordInRed) {
  if (testing::BundledFontPath().empty()) {
    GTEST_SKIP() << "no bundled font in " LV_ASSETS_DIR "/fonts yet: the label is not drawn";
  }
  auto red = [](Rgba p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  auto white = [](Rgba p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
  // The label's first line hangs from world z = 4 (pixel row 320), 0.6 units (96 pixels) high.
  EXPECT_GT(Count(0, 300, 1080, 450, red), 200);
  EXPECT_GT(Count(0, 300, 1080, 450, white), 200);
  EXPECT_EQ(Count(0, 500, 1080, 900, red), 0);
  // "轮回" (white) comes before "审判" (red), and "演示" (white) after.
  EXPECT_EQ(Count(0, 300, 400, 450, red), 0);
  EXPECT_EQ(Count(680, 300, 1080, 450, red), 0);
}

}  // namespace
}  // namespace lv::platform
