#pragma once

#include <string>
#include <vector>

#include "core/json/Json.h"

namespace lv::story {

// The readable form of the play session's events for a person at a terminal: the speaker and
// the line, the question with its numbered options, the ending card and the loop result; colour
// tags become terminal colours when colour is on.
class HumanFormat {
 public:
  explicit HumanFormat(bool colour) : colour_(colour) {}

  // The lines to print for one event; empty for events a reader does not need (state changes,
  // music) unless the debug log is asked for.
  std::string Render(const core::Json& event) const;
  // The prompt listing the commands that fit now.
  static std::string Prompt(const std::vector<std::string>& commands);
  // Colour tags of text as terminal colours (or left out when colour is off).
  std::string Colour(const std::string& text) const;

 private:
  std::string Options(const core::Json& options) const;
  bool colour_;
};

}  // namespace lv::story
