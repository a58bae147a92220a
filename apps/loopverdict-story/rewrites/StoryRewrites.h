#pragma once

#include <string>
#include <vector>

#include "LoadedStory.h"
#include "StoryIndex.h"

namespace lv::story {

// What an option rewrites: the marked word of an observation question or of a verdict, or a
// whole dialogue line.
enum class RewriteKind { Observation, Judgement, Line };

const char* RewriteKindName(RewriteKind kind);

// One option and the text it puts on screen, as the game shows it (colour tags included).
struct RewriteOption {
  std::string text;         // the option's own text: for questions, its keyword or BUG
  std::string replaceText;  // as written; empty when absent
  std::string next;         // the node it leads to; empty when it ends the event
  std::string result;       // the question or line once the option is dragged onto it
};

// A question, verdict or line with options, and every rewrite its options make.
struct RewriteSite {
  std::string file;
  std::string event;
  EventKind eventKind = EventKind::Loop;
  std::string node;
  RewriteKind kind = RewriteKind::Line;
  std::string speaker;
  std::string text;   // the node's text as written
  std::string word;   // the first word to replace (questions only)
  std::string shown;  // what the game shows before an option is dragged: the word in red
  // Questions only: no word to replace, so the game offers none of the options.
  bool optionsHidden = false;
  std::vector<RewriteOption> options;

  // A question whose marked word does not occur in its text: no option changes it.
  bool NothingMarked() const;
};

// Every rewrite of a loaded story, in the order of play (PlayOrder) and, within an event, in
// the order its nodes are reached from the start node, options before the OK answer; nodes the
// walk never reaches come last, in file order. The marking and the rewrite are the game's own
// (flow::QuestionMarkup): every occurrence of the first word to replace is marked, and an
// option's replaceText takes the place of every marked span.
class StoryRewrites {
 public:
  static std::vector<RewriteSite> Collect(const LoadedStory& story);
};

}  // namespace lv::story
