/*
 * Checks how coloured spans are broken into lines and placed. Text goes through the rich text
 * parser first and then through the layout, with fixed character widths so that the expected
 * breaks can be counted by hand. The first test looks only at the text of each line, the second at
 * runs, offsets and block size, and the last at empty and malformed input.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/headless/FixedTextMetrics.h"

namespace lv::engine {
namespace {

// With the fixed metrics a Chinese character is 1 unit wide at size 1, a Latin one 0.5.
std::vector<std::string> Lines(const std::string& text, float wrap) {
  platform::FixedTextMetrics metrics;
  // At size 1 the wrap width counts Chinese characters directly: a width of 4 holds four of them
  // or eight Latin letters. A width of 0 means no wrapping.
  const LaidOutText layout = TextLayout::Layout(RichText::Parse(text, Color::White()), 1.0f, wrap,
                                                TextAlignment::Left, metrics);
  std::vector<std::string> lines;
  for (const TextLine& line : layout.Lines) {
    lines.push_back(line.PlainText());
  }
  return lines;
}

TEST(TextLayoutTest, LinesBreakAtTheRightPlaces) {
  struct Case {
    const char* name;
    const char* text;
    float wrap;
    std::vector<std::string> lines;
  };
  // In the comma row three characters fill the width of 3, but the comma may not start a line, so
  // the third character moves down with it. In the Latin row "hello big" measures 2.5 + 0.5 + 1.5
  // = 4.5, over the 4 allowed: a space counts towards the width even though it is dropped at the
  // break.
  const Case cases[] = {
      {"no wrap width", "一二三四五六", 0.0f, {"一二三四五六"}},
      {"Chinese breaks between any characters", "一二三四五六", 4.0f, {"一二三四", "五六"}},
      {"closing punctuation stays with the character before it",
       "一二三，四五",
       3.0f,
       {"一二", "三，四", "五"}},
      {"a full stop at the line end never starts the next line",
       "一二三。",
       3.0f,
       {"一二", "三。"}},
      {"opening punctuation stays with what follows", "一二三「四」", 4.0f, {"一二三", "「四」"}},
      {"Latin words stay whole", "hello big world", 4.0f, {"hello", "big", "world"}},
      {"spaces at a break are dropped", "ab cd", 2.0f, {"ab", "cd"}},
      {"a word wider than the line breaks where it must", "abcdefgh", 2.0f, {"abcd", "efgh"}},
      {"explicit line breaks", "一\n二三", 0.0f, {"一", "二三"}},
      {"mixed Chinese and Latin", "他说OK了", 2.0f, {"他说", "OK了"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text, c.wrap), c.lines);
  }
}

TEST(TextLayoutTest, RunsKeepTheirColoursAcrossLinesAndAlignmentPlacesLines) {
  platform::FixedTextMetrics metrics;
  const auto spans = RichText::Parse("一<color=red>二三</color>四", Color::White());
  // At size 2 a Chinese character is 2 wide, so a width of 4 holds two per line. The break falls
  // inside the red span, which must be split into one red run on each line.
  const LaidOutText layout = TextLayout::Layout(spans, 2.0f, 4.0f, TextAlignment::Center, metrics);
  ASSERT_EQ(layout.Lines.size(), 2u);
  const TextLine& first = layout.Lines[0];
  ASSERT_EQ(first.Runs.size(), 2u);
  // The two numbers are the run's offset within its line and its width, so the second run starts
  // at 2, where the first one ends.
  EXPECT_EQ(first.Runs[0], (PlacedRun{"一", Color::White(), 0.0f, 2.0f}));
  EXPECT_EQ(first.Runs[1], (PlacedRun{"二", Color(1, 0, 0, 1), 2.0f, 2.0f}));
  const TextLine& second = layout.Lines[1];
  ASSERT_EQ(second.Runs.size(), 2u);
  EXPECT_EQ(second.Runs[0].Text, "三");
  EXPECT_EQ(second.Runs[0].Color, Color(1, 0, 0, 1));
  // Both lines are exactly 4 wide, so centring has no space left to share out.
  EXPECT_FLOAT_EQ(first.X, 0.0f);
  EXPECT_FLOAT_EQ(second.X, 0.0f);
  // Two lines of 2.4 each, which is 1.2 times the text size of 2.
  EXPECT_FLOAT_EQ(layout.Height, 2.0f * 2.4f);

  const LaidOutText right = TextLayout::Layout(RichText::Parse("ab", Color::White()), 1.0f, 4.0f,
                                               TextAlignment::Right, metrics);
  // "ab" is 1 wide in a width of 4, which leaves 3 in front when right-aligned and 1.5 when
  // centred.
  EXPECT_FLOAT_EQ(right.Lines[0].X, 3.0f);
  const LaidOutText centred = TextLayout::Layout(RichText::Parse("ab", Color::White()), 1.0f, 4.0f,
                                                 TextAlignment::Center, metrics);
  EXPECT_FLOAT_EQ(centred.Lines[0].X, 1.5f);
  // The block takes the wrap width, not the width of 1 that the text itself needs.
  EXPECT_FLOAT_EQ(centred.BlockWidth, 4.0f);
  EXPECT_FLOAT_EQ(layout.BlockWidth, 4.0f);
}

TEST(TextLayoutTest, BrokenUtf8AndEmptyTextAreSafe) {
  // Empty text gives no lines at all, not one empty line.
  EXPECT_TRUE(Lines("", 3.0f).empty());
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  const auto lines = Lines(std::string("a\xff\xfe"
                                       "b"),
                           0.0f);
  ASSERT_EQ(lines.size(), 1u);
  // Each bad byte is replaced by its own U+FFFD, three bytes long in UTF-8, and the letters around
  // it survive.
  EXPECT_EQ(lines[0],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace lv::engine
