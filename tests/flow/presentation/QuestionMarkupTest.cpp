/*
 * Checks the two text steps behind a question: MarkFirstWord puts colour tags around a word, and
 * Rewrite later swaps whatever stands between such tags. They share no state; the tags in the text
 * are the only link between them.
 */
#include "flow/presentation/QuestionMarkup.h"

#include <gtest/gtest.h>

namespace lv::flow {
namespace {

struct MarkCase {
  const char* name;
  std::string text;
  std::vector<std::string> words;
  std::string expected;
};

TEST(QuestionMarkupTest, MarksEveryOccurrenceOfTheFirstWordOnly) {
  // Only the first list entry counts: when it is empty, the second is not tried in its place.
  const std::vector<MarkCase> cases = {
      {"one word", "她在喂猫。", {"喂猫"}, "她在<color=red>喂猫</color>。"},
      {"twice", "猫和猫", {"猫"}, "<color=red>猫</color>和<color=red>猫</color>"},
      {"second word never marked", "猫和狗", {"猫", "狗"}, "<color=red>猫</color>和狗"},
      {"no words", "猫和狗", {}, "猫和狗"},
      {"empty first word", "猫和狗", {"", "狗"}, "猫和狗"},
      {"word absent", "猫和狗", {"鸟"}, "猫和狗"},
  };
  for (const MarkCase& c : cases) {
    EXPECT_EQ(QuestionMarkup::MarkFirstWord(c.text, c.words), c.expected) << c.name;
  }
}

struct RewriteCase {
  const char* name;
  std::string text;
  std::string replacement;
  std::string expected;
};

TEST(QuestionMarkupTest, RewritesTheTextBetweenColourTags) {
  // A match runs from an opening tag to the nearest closing tag on the same line. In the last row
  // the red tag meets a line break first, so matching starts afresh at the blue tag and only "b"
  // is replaced.
  const std::vector<RewriteCase> cases = {
      {"marked word", "她<color=red>喂猫</color>了", "逗狗", "她<color=red>逗狗</color>了"},
      {"both marks", "<color=red>a</color>-<color=red>a</color>", "b",
       "<color=red>b</color>-<color=red>b</color>"},
      {"any colour", "x<color=#ff0000>y</color>z", "w", "x<color=#ff0000>w</color>z"},
      {"no tags", "plain text", "b", "plain text"},
      {"empty replacement", "<color=red>a</color>", "", "<color=red></color>"},
      {"replacement taken literally", "<color=red>a</color>", "$1\\0", "<color=red>$1\\0</color>"},
      {"unclosed tag", "<color=red>a", "b", "<color=red>a"},
      {"shortest inner text", "<color=red>a</color>b</color>", "c",
       "<color=red>c</color>b</color>"},
      {"no match across a line break", "<color=red>a\nb</color>", "c", "<color=red>a\nb</color>"},
      {"line break inside the opening tag", "<color=r\ned>a</color>", "c",
       "<color=r\ned>a</color>"},
      {"a later opening tag still matches", "<color=red>a\n<color=blue>b</color>", "c",
       "<color=red>a\n<color=blue>c</color>"},
  };
  for (const RewriteCase& c : cases) {
    EXPECT_EQ(QuestionMarkup::Rewrite(c.text, c.replacement), c.expected) << c.name;
  }
}

TEST(QuestionMarkupTest, MarkThenRewriteReplacesOnlyTheMarkedWord) {
  const std::string marked = QuestionMarkup::MarkFirstWord("他说谎了，真的说谎了。", {"说谎"});
  EXPECT_EQ(QuestionMarkup::Rewrite(marked, "诚实"),
            "他<color=red>诚实</color>了，真的<color=red>诚实</color>了。");
}

TEST(QuestionMarkupTest, LongUnclosedContentDoesNotBlowUp) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    // The loop builds 240,000 characters of opening tags with no closing one. A matcher that
    // recursed for each character could exhaust the stack here.
    text += "<color=red>x";
  }
  EXPECT_EQ(QuestionMarkup::Rewrite(text, "y"), text);
}

}  // namespace
}  // namespace lv::flow
