#include "platform/sdl/FontLocator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/log/ScopedLogCapture.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TestMedia.h"
#include "platform/sdl/TtfFont.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

namespace fs = std::filesystem;

// A packaged folder of the test's, with the bundled font copied under the names a case gives.
class FontLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::BundledFontPath().empty()) {
      GTEST_SKIP() << "no bundled font in " LV_ASSETS_DIR "/fonts yet";
    }
  }
  std::string Root() const { return folder_.Path(); }
  // Copies of the bundled font under the names in `fonts`, and files that are no font under
  // those in `garbage`.
  static void Fill(const lv::testing::ScratchFolder& folder, const std::vector<std::string>& fonts,
                   const std::vector<std::string>& garbage) {
    for (const std::string& font : fonts) {
      fs::create_directories(fs::path(folder.PathOf(font)).parent_path());
      fs::copy_file(testing::BundledFontPath(), folder.PathOf(font));
    }
    for (const std::string& file : garbage) {
      folder.Write(file, "not a font");
    }
  }

  lv::testing::ScratchFolder folder_;
};

TEST_F(FontLocatorTest, TheBundledFontOrElseAnyFontOfTheFolderIsTaken) {
  struct Case {
    const char* name;
    std::vector<std::string> fonts;    // copies of a real font
    std::vector<std::string> garbage;  // files of a font's name that are no font
  };
  const Case cases[] = {
      {"the bundled font", {FontLocator::kBundledFont}, {}},
      {"another font when the bundled one is missing", {"fonts/Other.ttf"}, {}},
      {"another font when the bundled one is no font",
       {"fonts/Other.otf"},
       {FontLocator::kBundledFont}},
  };
  for (const Case& c : cases) {
    lv::testing::ScratchFolder folder;
    Fill(folder, c.fonts, c.garbage);
    std::string problem;
    EXPECT_TRUE(FontLocator::Check(folder.Path(), &problem)) << c.name << ": " << problem;
    SdlContext sdl(SdlContext::Video::None);
    core::ScopedLogCapture log;
    EXPECT_NE(FontLocator::Open(SdlFiles(folder.Path())), nullptr) << c.name;
    EXPECT_EQ(log->CountStartingWith(core::LogLevel::Error, "font unreadable: "), c.garbage.size())
        << c.name;
  }
}

TEST_F(FontLocatorTest, WithoutAFontTheProblemNamesTheFilesAndWhatIsWrongWithThem) {
  std::string problem;
  EXPECT_FALSE(FontLocator::Check(Root(), &problem));
  EXPECT_EQ(problem, Root() + "/fonts/NotoSansCJKsc-Subset.otf is missing, and " + Root() +
                         "/fonts holds no other .otf, .ttf or .ttc");

  folder_.Write(FontLocator::kBundledFont, "");
  folder_.Write("fonts/Broken.ttf", "not a font");
  folder_.Write("fonts/readme.txt", "not a font either, and not taken for one");
  EXPECT_FALSE(FontLocator::Check(Root(), &problem));
  EXPECT_EQ(problem.find(Root() + "/fonts/NotoSansCJKsc-Subset.otf is no font (empty font file)"),
            0u)
      << problem;
  EXPECT_NE(problem.find(", " + Root() + "/fonts/Broken.ttf is no font ("), std::string::npos)
      << problem;
  EXPECT_EQ(problem.find("readme"), std::string::npos) << problem;
}

// The check's font is the one the game draws with: it must keep SDL_ttf going after the check
// has ended its own start of it, and only a font found without failures on the way is handed on.
TEST_F(FontLocatorTest, TheCheckHandsOnTheFontItOpenedWhenNothingFailedBeforeIt) {
  struct Case {
    const char* name;
    std::vector<std::string> fonts;
    std::vector<std::string> garbage;
    bool found;
    bool handedOn;
  };
  const Case cases[] = {
      {"the bundled font", {FontLocator::kBundledFont}, {}, true, true},
      {"another font, the bundled one missing", {"fonts/Other.ttf"}, {}, true, true},
      {"another font, the bundled one no font",
       {"fonts/Other.otf"},
       {FontLocator::kBundledFont},
       true,
       false},
      {"no font at all", {}, {FontLocator::kBundledFont}, false, false},
  };
  for (const Case& c : cases) {
    lv::testing::ScratchFolder folder;
    Fill(folder, c.fonts, c.garbage);
    ASSERT_EQ(TTF_WasInit(), 0) << c.name << ": SDL_ttf left started by an earlier case";
    std::string problem;
    std::unique_ptr<TtfFont> font;
    EXPECT_EQ(FontLocator::Check(folder.Path(), &problem, &font), c.found) << c.name;
    EXPECT_EQ(font != nullptr, c.handedOn) << c.name;
    if (font) {
      EXPECT_GT(TTF_WasInit(), 0) << c.name << ": the font outlives the check's SDL_ttf";
      EXPECT_GT(font->Advance(U'理', 32), 0) << c.name;
      EXPECT_GT(font->LineHeight(48), font->LineHeight(16)) << c.name;
      font.reset();
    }
    EXPECT_EQ(TTF_WasInit(), 0) << c.name << ": every start of SDL_ttf was ended";
  }
}

}  // namespace
}  // namespace lv::platform
