// Runs the demo program headless with a script, as a person would at the screen, and checks its
// screenshot pixel by pixel against where the demo scene puts things.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/wait.h>

#include "support/ScratchFolder.h"
#include "platform/sdl/TestMedia.h"

namespace lv::platform {
namespace {

using Rgba = std::array<int, 4>;

// One run of the demo: how it was started, and the screenshot it took.
struct DemoRun {
  const char* Name;
  const char* Environment;  // put before the command
  const char* Arguments;
};

struct RunResult {
  int Status = -1;
  std::string Log;
  SDL_Surface* Image = nullptr;
};

// Runs the demo with a script: the token starts at reference pixel (220, 1680) and is dragged
// to (860, 1680), then the tweened object gets time to arrive, then the shot.
RunResult RunDemo(const DemoRun& run, const lv::testing::ScratchFolder& folder) {
  const std::string base = folder.PathOf(run.Name);
  const std::string shot = base + ".png";
  std::ofstream(base + ".script") << "# drag the token, wait, take a picture\n"
                                  << "frames 2\n"
                                  << "drag 220 1680 860 1680 0.5\n"
                                  << "wait 1.5\n"
                                  << "shot " << shot << "\n"
                                  << "quit\n";
  RunResult result;
  result.Log = base + ".log";
  const std::string command = std::string(run.Environment) + " \"" + LV_DEMO_EXE + "\" " +
                              run.Arguments + " --script \"" + base + ".script\" > \"" +
                              result.Log + "\" 2>&1";
  result.Status = std::system(command.c_str());
  SDL_Surface* image = IMG_Load(shot.c_str());
  if (image != nullptr) {
    result.Image = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
  }
  return result;
}

class DemoScreenshotTest : public ::testing::TestWithParam<DemoRun> {
 protected:
  static void SetUpTestSuite() {
    SDL_Init(0);
    folder_ = new lv::testing::ScratchFolder();
  }
  static void TearDownTestSuite() {
    for (auto& [name, result] : *results_) {
      SDL_FreeSurface(result.Image);
    }
    results_->clear();
    delete folder_;
    SDL_Quit();
  }
  void SetUp() override {
    auto found = results_->find(GetParam().Name);
    if (found == results_->end()) {
      found = results_->emplace(GetParam().Name, RunDemo(GetParam(), *folder_)).first;
    }
    result_ = &found->second;
    ASSERT_EQ(result_->Status, 0) << "demo failed; its output is in " << result_->Log;
    ASSERT_NE(result_->Image, nullptr) << "no screenshot; the demo's output is in " << result_->Log;
  }

  Rgba Pixel(int x, int y) const {
    const SDL_Surface* image = result_->Image;
    const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  int Count(int x0, int y0, int x1, int y1, bool (*predicate)(Rgba)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        n += predicate(Pixel(x, y)) ? 1 : 0;
      }
    }
    return n;
  }

  inline static lv::testing::ScratchFolder* folder_ = nullptr;
  inline static std::map<std::string, RunResult>* results_ = new std::map<std::string, RunResult>;
  RunResult* result_ = nullptr;
};

const Rgba kBackground{0x20, 0x30, 0x50, 255};
const Rgba kMover{0x30, 0xc0, 0x60, 255};
const Rgba kPulse{0xf0, 0x90, 0x20, 255};
const Rgba kToken{0xa0, 0x40, 0xe0, 255};

TEST_P(DemoScreenshotTest, HasTheReferenceSize) {
  EXPECT_EQ(result_->Image->w, 1080);
  EXPECT_EQ(result_->Image->h, 1920);
}

TEST_P(DemoScreenshotTest, ShowsEachObjectWhereTheSceneAndTheScriptPutIt) {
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
      {"gauge's fill, three quarters", 300, 100, {0xd0, 0x30, 0x30, 255}},
      {"gauge's fill just before its end", 730, 100, {0xd0, 0x30, 0x30, 255}},
      {"gauge's unfilled quarter", 800, 100, {0xe0, 0xe0, 0xe0, 255}},
      {"beside the gauge", 100, 100, kBackground},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what;
  }
}

TEST_P(DemoScreenshotTest, ThePulseIsBetweenItsSmallestAndLargestSize) {
  // The circle is 160 pixels wide at scale 1 and 208 at 1.3: its left edge lies in between.
  EXPECT_EQ(Pixel(540 - 70, 1360), kPulse);
  EXPECT_EQ(Pixel(540 - 110, 1360), kBackground);
}

TEST_P(DemoScreenshotTest, TheLabelShowsItsMarkedWordInRed) {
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

// The command line's exit statuses: 1 for a command-line or script error, 3 when a shot could
// not be written.
TEST(DemoCommandLine, ExitStatusSaysWhatWentWrong) {
  lv::testing::ScratchFolder folder;
  folder.Write("bad-shot.script", std::string("shot /nonexistent/folder/x.png\nquit\n"));
  folder.Write("bad-command.script", std::string("jump 3\n"));
  const std::string dir = folder.Path();
  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {"--headless --script " + dir + "/bad-shot.script", 3},
      {"--headless --script " + dir + "/bad-command.script", 1},
      {"--headless --script " + dir + "/missing.script", 1},
      {"--headless", 1},
      {"--window 12x --headless --script " + dir + "/bad-shot.script", 1},
      {"--frobnicate", 1},
  };
  for (const auto& c : cases) {
    const std::string command =
        std::string("\"") + LV_DEMO_EXE + "\" " + c.arguments + " > /dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.arguments;
  }
}

// Headless: offscreen, software renderer, virtual clock. In a window: SDL's dummy video driver
// (no display needed) with a window of another shape, so the shot is the pillarboxed viewport
// scaled to the reference size.
INSTANTIATE_TEST_SUITE_P(
    Runs, DemoScreenshotTest,
    ::testing::Values(DemoRun{"Headless", "", "--headless"},
                      DemoRun{"Window", "SDL_VIDEODRIVER=dummy", "--window 720x1080"}),
    [](const ::testing::TestParamInfo<DemoRun>& param) { return param.param.Name; });

}  // namespace
}  // namespace lv::platform
