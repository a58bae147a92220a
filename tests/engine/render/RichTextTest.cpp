/*
 * Checks the parser that turns colour markup into a flat list of spans, each holding its text and
 * final colour. One table covers tags that are understood, the other covers input that must come
 * through unchanged in the base colour.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace lv::engine {
namespace {

// Unlike the colours used in the tables, so a span that wrongly fell back to the base colour shows
// up.
const Color kBase{0.1f, 0.2f, 0.3f, 1.0f};
const Color kRed{1, 0, 0, 1};

TEST(RichTextTest, ColourTagsBecomeSpans) {
  struct Case {
    const char* text;
    std::vector<ColorSpan> spans;
  };
  // Tag and colour names match in either case, and the value may be quoted. Eight hex digits add
  // alpha: 80 is 128, so the blue span has alpha 128 / 255.
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"他是<color=red>凶手</color>吗", {{"他是", kBase}, {"凶手", kRed}, {"吗", kBase}}},
      {"<color=#00FF00>g</color>", {{"g", Color(0, 1, 0, 1)}}},
      {"<color=#0000FF80>b</color>", {{"b", Color(0, 0, 1, 128.0f / 255.0f)}}},
      {"<COLOR=\"Red\">x</color>", {{"x", kRed}}},
      // Nested tags return to the outer colour, then to the base.
      {"a<color=red>b<color=white>c</color>d</color>e",
       {{"a", kBase}, {"b", kRed}, {"c", Color::White()}, {"d", kRed}, {"e", kBase}}},
      // An unclosed tag colours to the end; empty runs vanish.
      {"<color=red></color><color=red>x", {{"x", kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text, kBase), c.spans);
  }
}

TEST(RichTextTest, WhatIsNotAColourTagIsShownAsText) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // When an opening tag is refused, its closing tag stays as text too. Five hex digits are not a
  // colour, and a tag without its closing bracket is plain text.
  const Case cases[] = {
      {"<b>bold</b>", "<b>bold</b>"},
      {"<color=nosuch>x</color>", "<color=nosuch>x</color>"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"a </color> b", "a </color> b"},
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"open <color=red", "open <color=red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto spans = RichText::Parse(c.text, kBase);
    // Refused markup must not split the text, so one span is expected; the assertion also guards
    // the index below.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].Text, c.shown);
    EXPECT_EQ(spans[0].Color, kBase);
  }
  // Only colour tags are stripped; the italic tags stay in the text.
  EXPECT_EQ(RichText::PlainText("<color=red>凶手</color>是<i>谁</i>"), "凶手是<i>谁</i>");
}

}  // namespace
}  // namespace lv::engine
