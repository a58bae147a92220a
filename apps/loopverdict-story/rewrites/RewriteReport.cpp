/*
 * Prints collected rewrite sites as an indented sheet for people or as JSON Lines for programs.
 * PrintHuman makes a single pass and compares each site with the one before to decide on headings,
 * so it relies on sites of one file and event being adjacent. Bracketed turns colour tags into
 * brackets for the human form only; PrintJson passes the texts on with their tags.
 */
#include "RewriteReport.h"

#include <algorithm>
#include <string_view>

#include "core/json/Json.h"
#include "flow/presentation/QuestionMarkup.h"

namespace lv::story {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";

void PrintSite(const RewriteSite& site, std::ostream& out) {
  out << "    " << site.node << "  " << site.speaker << "：" << RewriteReport::Bracketed(site.shown)
      << "\n";
  // The two notes exclude each other, and the options are listed below either of them.
  if (site.optionsHidden) {
    out << "      (no word to replace: the game offers none of its options)\n";
  } else if (site.NothingMarked()) {
    out << "      (\"" << site.word << "\" is not in the sentence: no option changes it)\n";
  }
  for (const RewriteOption& option : site.options) {
    out << "      " << option.text << " → " << RewriteReport::Bracketed(option.result) << "  ("
        << (option.next.empty() ? "ends the event" : option.next)
        << (option.replaceText.empty() ? ", no replaceText" : "") << ")\n";
  }
}

// Observations and judgements both count as questions, and options the game hides are counted too.
// One question with two options and no lines gives "1 question with 2 rewrites, 0 lines with 0
// options".
void PrintSummary(const std::vector<RewriteSite>& sites, std::ostream& out) {
  std::size_t questions = 0;
  std::size_t questionRewrites = 0;
  std::size_t lines = 0;
  std::size_t lineRewrites = 0;
  for (const RewriteSite& site : sites) {
    const bool line = site.kind == RewriteKind::Line;
    (line ? lines : questions) += 1;
    (line ? lineRewrites : questionRewrites) += site.options.size();
  }
  out << questions << (questions == 1 ? " question" : " questions") << " with " << questionRewrites
      << (questionRewrites == 1 ? " rewrite, " : " rewrites, ") << lines
      << (lines == 1 ? " line" : " lines") << " with " << lineRewrites
      << (lineRewrites == 1 ? " option" : " options") << "\n";
}

}  // namespace

// Copies the text piece by piece between tags. In "a<color=red>b</color>c" the opening tag is at 1
// and its '>' at 11, so copying resumes at 12; the closing tag at 13 is 8 long, so it resumes at
// 21, giving "a[b]c".
std::string RewriteReport::Bracketed(const std::string& text) {
  const std::string_view close = flow::QuestionMarkup::kColorClose;
  std::string result;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find(kOpenPrefix, from);
    const std::size_t closeAt = text.find(close, from);
    // A tag not found is npos, the largest value, so the minimum is the nearer tag present, and
    // npos only when neither is left.
    const std::size_t at = std::min(open, closeAt);
    if (at == std::string::npos) {
      break;
    }
    result.append(text, from, at - from);
    if (at == closeAt) {
      result += "]";
      from = at + close.size();
      continue;
    }
    const std::size_t openEnd = text.find('>', open);
    if (openEnd == std::string::npos) {
      // An opening tag without '>' is kept as written. The text before it is already copied, so
      // the tail must start at the tag or that text would appear twice.
      from = open;
      break;
    }
    result += "[";
    from = openEnd + 1;
  }
  result.append(text, from, std::string::npos);
  return result;
}

void RewriteReport::PrintHuman(const std::vector<RewriteSite>& sites, std::ostream& out) {
  const RewriteSite* previous = nullptr;
  for (const RewriteSite& site : sites) {
    if (previous == nullptr || previous->file != site.file) {
      out << (previous == nullptr ? "" : "\n") << site.file << "\n";
    }
    // The kind is compared as well as the id, so events of different kinds sharing an id get
    // separate headings.
    if (previous == nullptr || previous->file != site.file || previous->event != site.event ||
        previous->eventKind != site.eventKind) {
      out << "\n  " << site.event << " (" << EventKindName(site.eventKind) << ")\n";
    }
    PrintSite(site, out);
    previous = &site;
  }
  out << (sites.empty() ? "" : "\n");
  PrintSummary(sites, out);
}

void RewriteReport::PrintJson(const std::vector<RewriteSite>& sites, std::ostream& out) {
  for (const RewriteSite& site : sites) {
    core::Json options = core::Json::array();
    for (const RewriteOption& option : site.options) {
      options.push_back({{"option", option.text},
                         {"replaceText", option.replaceText},
                         {"next", option.next},
                         {"result", option.result}});
    }
    core::Json line = {{"file", site.file},
                       {"event", site.event},
                       {"eventKind", EventKindName(site.eventKind)},
                       {"node", site.node},
                       {"kind", RewriteKindName(site.kind)},
                       {"speaker", site.speaker},
                       {"text", site.text},
                       {"word", site.word},
                       {"shown", site.shown},
                       {"optionsHidden", site.optionsHidden},
                       {"options", options}};
    // An indent of -1 keeps each object on one line, and the replace handler writes a substitute
    // character for invalid UTF-8, where the default handler would throw and cut the list short.
    out << line.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
  }
}

}  // namespace lv::story
