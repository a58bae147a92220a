#pragma once

#include <string>
#include <vector>

namespace lv::flow {

// The text rules of observation questions and judgement lines, shared by every presentation:
// the first word to replace is marked with a red colour tag, and an option's replacement text
// rewrites whatever stands between colour tags.
class QuestionMarkup {
 public:
  // The opening and closing tags of the marked word.
  static constexpr const char* kRedOpen = "<color=red>";
  static constexpr const char* kColorClose = "</color>";

  // Every occurrence of the first entry of wordsToReplace wrapped in the red tags; the text
  // unchanged when the list is empty or its first word is empty. Later words are not used.
  static std::string MarkFirstWord(const std::string& text,
                                   const std::vector<std::string>& wordsToReplace);

  // Every "<color=…>…</color>" span with its inner text replaced by replacement, taken
  // literally; the tags stay. The inner text is the shortest run up to the next closing tag and
  // never spans a line break. A text without colour tags comes back unchanged.
  static std::string Rewrite(const std::string& text, const std::string& replacement);
};

}  // namespace lv::flow
