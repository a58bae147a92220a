// The font rule reads the character map of the bundled font: both map formats, collections of
// fonts, and broken files that must give an error instead of a bad read.

#include "FontCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "AssetRules.h"
#include "TestFont.h"

namespace lv::story {
namespace {

// Builds small fonts in memory, with chosen code point ranges, and asks FontCoverage which
// characters they cover. The same ranges go through both map formats, then the bytes are wrapped
// in a collection, overlapped or cut short to test the parser's limits. The last tests read a real
// font from the assets folder, if there is one, and check which characters of a marked-up text
// count as drawn.
struct MapCase {
  const char* name;
  bool format4;
};

class FontMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(FontMap, CoversExactlyTheMappedRanges) {
  std::string error;
  const auto font = FontCoverage::FromBytes(
      test::MakeFontBytes({{0x41, 0x5A}, {0x4E00, 0x4E10}}, GetParam().format4), error);
  ASSERT_TRUE(font) << error;
  // Both ends of each range are probed, since the ranges are inclusive.
  for (char32_t c : {U'A', U'M', U'Z', U'\u4E00', U'\u4E10'}) {
    EXPECT_TRUE(font->Covers(c)) << static_cast<std::uint32_t>(c);
  }
  // @ and [ sit directly beside A to Z, and 4DFF and 4E11 directly beside the second range, so an
  // off-by-one shows here. The last character lies above FFFF.
  for (char32_t c : {U'@', U'[', U'a', U'\u4DFF', U'\u4E11', U'\uFFFF', U'\U0001F600'}) {
    EXPECT_FALSE(font->Covers(c)) << static_cast<std::uint32_t>(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FontMap,
                         ::testing::Values(MapCase{"format12", false}, MapCase{"format4", true}),
                         [](const ::testing::TestParamInfo<MapCase>& param) {
                           return std::string(param.param.name);
                         });

// Each segment spans 65520 code points, so four claim 262080 where the plane holds 65536.
TEST(FontCoverage, OverlappingMapSegmentsAreMalformedNotEndless) {
  // Four segments that each claim most of the BMP: more code points than the plane holds.
  const std::vector<std::pair<char32_t, char32_t>> ranges(4, {0x0001, 0xFFF0});
  std::string error;
  EXPECT_FALSE(FontCoverage::FromBytes(test::MakeFontBytes(ranges, true), error));
  EXPECT_NE(error.find("malformed"), std::string::npos) << error;
}

TEST(FontCoverage, ReadsTheFirstFontOfACollection) {
  const std::string single = test::MakeFontBytes({{0x4E00, 0x4E01}});
  std::string collection = "ttcf";
  // With the tag this makes a 16-byte header: version, a count of one font, and its offset, 0x10.
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  collection += std::string("\x00\x01\x00\x00\x00\x00\x00\x01\x00\x00\x00\x10", 12);
  // Byte 12 + 8 + 3 is the low byte of the big-endian offset in the first table record, after the
  // 12-byte font header. Adding 16 there makes up for the collection header placed in front.
  std::string shifted = single;
  // The cmap offset inside the font's table directory is relative to the file start.
  shifted[12 + 8 + 3] = static_cast<char>(shifted[12 + 8 + 3] + 16);
  collection += shifted;
  std::string error;
  const auto font = FontCoverage::FromBytes(collection, error);
  ASSERT_TRUE(font) << error;
  EXPECT_TRUE(font->Covers(U'\u4E01'));
  EXPECT_FALSE(font->Covers(U'\u4E02'));
}

TEST(FontCoverage, BrokenFilesGiveAnErrorNotABadRead) {
  const std::string good = test::MakeFontBytes({{0x41, 0x5A}});
  // The cuts run from an empty file, through a partial tag and a partial header, to a file that
  // lacks just its last byte.
  for (std::size_t cut : {0u, 3u, 11u, 20u, 30u, 40u, static_cast<unsigned>(good.size() - 1)}) {
    std::string error;
    EXPECT_FALSE(FontCoverage::FromBytes(good.substr(0, cut), error)) << cut;
    EXPECT_FALSE(error.empty()) << cut;
  }
  std::string error;
  EXPECT_FALSE(FontCoverage::Load("/no/such/font.ttf", error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(FontCoverage, TheShippedFontDrawsCommonChinese) {
  const std::filesystem::path fonts = std::string(LV_ASSETS_DIR) + "/fonts";
  // With an error code, a missing folder gives an empty loop instead of an exception, and the test
  // ends as skipped.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fonts, ec)) {
    const auto extension = entry.path().extension();
    if (extension != ".ttf" && extension != ".otf" && extension != ".ttc") {
      continue;
    }
    std::string error;
    const auto font = FontCoverage::Load(entry.path().string(), error);
    ASSERT_TRUE(font) << entry.path() << ": " << error;
    for (char32_t c : {U'的', U'是', U'你', U'。'}) {
      EXPECT_TRUE(font->Covers(c)) << entry.path() << " " << static_cast<std::uint32_t>(c);
    }
    // One font is enough; the skip below is reached only when no file has a font extension.
    return;
  }
  GTEST_SKIP() << "no bundled font in " << fonts;
}

TEST(AssetRules, DrawnCharactersLeaveOutTagsAndControlCharacters) {
  EXPECT_EQ(AssetRules::DrawnCharacters("他<color=red>在乎</color>你\n"), U"他在乎你");
  // A < that is never closed drops the rest of the text, while a lone > is kept as a character.
  EXPECT_EQ(AssetRules::DrawnCharacters("a<b"), U"a");
  EXPECT_EQ(AssetRules::DrawnCharacters("1 > 0"), U"1 > 0");
}

}  // namespace
}  // namespace lv::story
