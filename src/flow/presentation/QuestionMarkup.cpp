#include "flow/presentation/QuestionMarkup.h"

#include <string_view>

namespace lv::flow {

namespace {

constexpr std::string_view kOpenPrefix = "<color=";

}  // namespace

std::string QuestionMarkup::MarkFirstWord(const std::string& text,
                                          const std::vector<std::string>& wordsToReplace) {
  if (wordsToReplace.empty() || wordsToReplace.front().empty()) {
    return text;
  }
  const std::string& word = wordsToReplace.front();
  std::string marked;
  std::size_t from = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
    marked.append(text, from, at - from);
    marked.append(kRedOpen).append(word).append(kColorClose);
    from = at + word.size();
  }
  marked.append(text, from, std::string::npos);
  return marked;
}

// A hand-written scan of the pattern (<color=.*?>)(.*?)(</color>) with "." not matching a line
// break: linear in the text, where a backtracking regex engine can be quadratic or worse on
// content with many unclosed tags.
std::string QuestionMarkup::Rewrite(const std::string& text, const std::string& replacement) {
  const std::string_view close = kColorClose;
  std::string result;
  std::size_t from = 0;
  std::size_t searchAt = 0;
  while (true) {
    const std::size_t open = text.find(kOpenPrefix, searchAt);
    if (open == std::string::npos) {
      break;
    }
    const std::size_t openEnd = text.find_first_of(">\n", open + kOpenPrefix.size());
    if (openEnd == std::string::npos) {
      break;
    }
    if (text[openEnd] == '\n') {
      searchAt = openEnd + 1;
      continue;
    }
    // The shortest run after the opening tag that ends at a closing tag, on the same line.
    const std::size_t closeAt = text.find(close, openEnd + 1);
    if (closeAt == std::string::npos) {
      break;  // no closing tag anywhere further on: nothing else can match
    }
    const std::size_t inner =
        std::string_view(text).substr(openEnd + 1, closeAt - openEnd - 1).find('\n');
    if (inner != std::string_view::npos) {
      const std::size_t lineBreak = openEnd + 1 + inner;
      // Every opening tag before the line break ends at or after this one's '>', so none of
      // them reaches a closing tag on this line: go on after the line break.
      searchAt = lineBreak + 1;
      continue;
    }
    result.append(text, from, openEnd + 1 - from);
    result.append(replacement);
    result.append(close);
    from = closeAt + close.size();
    searchAt = from;
  }
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace lv::flow
