/*
 * Keeps a bounded list of what was shown; rewrites and answers go to the newest entry and are
 * dropped when there is none.
 */
#include "flow/presentation/LoopHistory.h"

#include <utility>

namespace lv::flow {

void LoopHistory::Shown(Kind kind, std::string speaker, std::string text) {
  // Room is made before the append, so the list cannot exceed kMaxEntries.
  if (entries_.size() >= kMaxEntries) {
    entries_.erase(entries_.begin());
  }
  entries_.push_back(Entry{kind, std::move(speaker), std::move(text), std::nullopt});
}

void LoopHistory::Rewritten(std::string text) {
  if (!entries_.empty()) {
    entries_.back().text = std::move(text);
  }
}

void LoopHistory::Answered(std::string answer) {
  if (!entries_.empty()) {
    entries_.back().answer = std::move(answer);
  }
}

}  // namespace lv::flow
