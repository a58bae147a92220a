/*
 * Turns script text into a list of commands, one line at a time. Parse splits a line into words,
 * ReadCommand finds the rule for the first word in kCommandRules, and ReadArguments checks and
 * stores the rest in the form that rule asks for. The first line that does not fit ends the parse,
 * so a caller gets either the whole script or none of it.
 */
#include "platform/headless/InputScript.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace lv::platform {

namespace {

// Runs of whitespace count as one separator, so indentation, tabs and the carriage return of a
// CRLF line end never reach the words. A blank line gives an empty list.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) {
    words.push_back(word);
  }
  return words;
}

bool ToNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole word must be used up: "1.5" passes, but "1.5s" stops at the "s" and is refused.
  return ec == std::errc() && ptr == end && out == out;  // rejects NaN too
}

bool ToCount(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // A count must be a whole number: "2.5" stops at the point and "-1" parses but fails the sign
  // test. A value too large for 64 bits is reported through ec.
  return ec == std::errc() && ptr == end && out >= 0;
}

// The words after a command's name, as each command takes them.
enum class Takes { Nothing, Seconds, Count, Point, Drag, Word, WordAndSeconds, Number };

struct CommandRule {
  const char* Name;
  ScriptCommand::Kind What;
  Takes Arguments;
  const char* Usage;  // the error when the arguments do not fit
};

// A new command needs a row here, and a new case in ReadArguments only if no existing argument
// form suits it. Names are matched exactly, including case.
constexpr CommandRule kCommandRules[] = {
    {"wait", ScriptCommand::Kind::Wait, Takes::Seconds,
     "wait takes a number of seconds (0 or more)"},
    {"frames", ScriptCommand::Kind::Frames, Takes::Count,
     "frames takes a whole number of frames (0 or more)"},
    {"tap", ScriptCommand::Kind::Tap, Takes::Point, "tap takes X Y"},
    {"drag", ScriptCommand::Kind::Drag, Takes::Drag, "drag takes X1 Y1 X2 Y2 SECONDS"},
    {"key", ScriptCommand::Kind::Key, Takes::Word, "key takes one key name"},
    {"hold", ScriptCommand::Kind::Hold, Takes::WordAndSeconds,
     "hold takes a key name and a number of seconds (0 or more)"},
    {"wheel", ScriptCommand::Kind::Wheel, Takes::Number,
     "wheel takes a number of notches (positive: up)"},
    {"shot", ScriptCommand::Kind::Shot, Takes::Word, "shot takes one file name"},
    {"quit", ScriptCommand::Kind::Quit, Takes::Nothing, "quit takes nothing"},
};

// The count numbers after the name, or none when there are not exactly that many numbers.
std::optional<std::vector<double>> Numbers(const std::vector<std::string>& words,
                                           std::size_t count) {
  // The command's name is words[0], hence the extra one: "drag" with five numbers must have six
  // words. Surplus words are refused like lacking ones.
  if (words.size() != count + 1) {
    return std::nullopt;
  }
  std::vector<double> numbers(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!ToNumber(words[i + 1], numbers[i])) {
      return std::nullopt;
    }
  }
  return numbers;
}

engine::Vector2 Point(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Fills the command's arguments from the words; false when they do not fit.
bool ReadArguments(Takes takes, const std::vector<std::string>& words, ScriptCommand& c) {
  switch (takes) {
    case Takes::Nothing:
      return words.size() == 1;
    case Takes::Seconds: {
      const auto n = Numbers(words, 1);
      if (!n || (*n)[0] < 0.0) {
        return false;
      }
      c.Seconds = (*n)[0];
      return true;
    }
    case Takes::Count:
      return words.size() == 2 && ToCount(words[1], c.Frames);
    case Takes::Point: {
      const auto n = Numbers(words, 2);
      if (!n) {
        return false;
      }
      c.From = Point((*n)[0], (*n)[1]);
      return true;
    }
    case Takes::Drag: {
      const auto n = Numbers(words, 5);
      // Only the duration has a sign check; the four coordinates may be negative or lie outside
      // the reference screen.
      if (!n || (*n)[4] < 0.0) {
        return false;
      }
      c.From = Point((*n)[0], (*n)[1]);
      c.To = Point((*n)[2], (*n)[3]);
      c.Seconds = (*n)[4];
      return true;
    }
    case Takes::Word:
      if (words.size() != 2) {
        return false;
      }
      c.Text = words[1];
      return true;
    case Takes::WordAndSeconds:
      // The number is read straight into the command, so c may be partly filled when this fails;
      // Parse drops it in that case.
      if (words.size() != 3 || !ToNumber(words[2], c.Seconds) || c.Seconds < 0.0) {
        return false;
      }
      c.Text = words[1];
      return true;
    case Takes::Number: {
      const auto n = Numbers(words, 1);
      if (!n) {
        return false;
      }
      // The notches share the Seconds field and may be negative, unlike a duration, so code that
      // reads Seconds must look at the command's kind first.
      c.Seconds = (*n)[0];
      return true;
    }
  }
  return false;
}

// The command of a line's words, or the reason the line is not one.
std::optional<std::string> ReadCommand(const std::vector<std::string>& words, ScriptCommand& c) {
  // Needs at least one word; Parse skips blank lines before it calls this.
  const std::string& name = words[0];
  for (const CommandRule& rule : kCommandRules) {
    if (name == rule.Name) {
      c.What = rule.What;
      return ReadArguments(rule.Arguments, words, c) ? std::nullopt
                                                     : std::optional<std::string>(rule.Usage);
    }
  }
  return "unknown command '" + name + "'";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  int lineNumber = 0;
  std::size_t pos = 0;
  auto fail = [&](const std::string& message) -> std::optional<InputScript> {
    if (error != nullptr) {
      *error = "line " + std::to_string(lineNumber) + ": " + message;
    }
    return std::nullopt;
  };
  // Allows pos to equal the size, so empty text and the empty piece after a final newline still
  // pass through once. For "wait 1\nquit" (11 characters) the first line ends at 6 and the next
  // starts at 7; that one finds no newline, ends at 11 and leaves the loop.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const std::vector<std::string> words = Split(line);
    // Split has dropped leading spaces, so an indented '#' also starts a comment. A '#' later in a
    // line is an ordinary word.
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) {
        break;
      }
      continue;
    }
    ScriptCommand c;
    c.Line = lineNumber;
    if (std::optional<std::string> problem = ReadCommand(words, c)) {
      return fail(*problem);
    }
    script.commands_.push_back(std::move(c));
    if (end == text.size()) {
      break;
    }
  }
  return script;
}

}  // namespace lv::platform
