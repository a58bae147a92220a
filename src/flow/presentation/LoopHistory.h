#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv::flow {

// What was said in the current loop, in order, for the history panel: each line with its
// speaker as it was finally shown (after a rewrite by a chosen option), each question with the
// answer the player gave, and the ending card. Texts keep their colour tags; the panel draws
// them as the scene's labels do.
class LoopHistory {
 public:
  enum class Kind : std::int32_t { Line, Observe, Judge, EndCard };

  struct Entry {
    Kind kind = Kind::Line;
    std::string speaker;  // the name as the name label shows it; the title for an ending card
    std::string text;
    // The option the player dropped on it, or kKeptAsWritten after the OK control; absent while
    // the line or question is unanswered (and for plain lines).
    std::optional<std::string> answer;
    bool operator==(const Entry&) const = default;
  };

  // The answer recorded when the player confirms a question as written.
  static constexpr const char* kKeptAsWritten = "（维持原样）";
  // Oldest entries are dropped beyond this many, so that a loop that never ends cannot grow
  // the history without bound.
  static constexpr std::size_t kMaxEntries = 2000;

  void Clear() { entries_.clear(); }
  // A new line, question or card is on screen.
  void Shown(Kind kind, std::string speaker, std::string text);
  // The entry on screen now reads text (a chosen option rewrote it).
  void Rewritten(std::string text);
  // The player answered the entry on screen.
  void Answered(std::string answer);

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace lv::flow
