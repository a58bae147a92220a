#include "platform/headless/InputScript.h"

#include <charconv>
#include <sstream>

namespace lv::platform {

namespace {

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
  return ec == std::errc() && ptr == end && out == out;  // rejects NaN too
}

bool ToCount(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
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
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const std::vector<std::string> words = Split(line);
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) {
        break;
      }
      continue;
    }
    ScriptCommand c;
    c.Line = lineNumber;
    const std::string& name = words[0];
    const std::size_t args = words.size() - 1;
    std::vector<double> numbers;
    auto numbersOk = [&](std::size_t count) {
      if (args != count) {
        return false;
      }
      for (std::size_t i = 1; i <= count; ++i) {
        double v = 0.0;
        if (!ToNumber(words[i], v)) {
          return false;
        }
        numbers.push_back(v);
      }
      return true;
    };
    if (name == "wait") {
      if (!numbersOk(1) || numbers[0] < 0.0) {
        return fail("wait takes a number of seconds (0 or more)");
      }
      c.What = ScriptCommand::Kind::Wait;
      c.Seconds = numbers[0];
    } else if (name == "frames") {
      if (args != 1 || !ToCount(words[1], c.Frames)) {
        return fail("frames takes a whole number of frames (0 or more)");
      }
      c.What = ScriptCommand::Kind::Frames;
    } else if (name == "tap") {
      if (!numbersOk(2)) {
        return fail("tap takes X Y");
      }
      c.What = ScriptCommand::Kind::Tap;
      c.From = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    } else if (name == "drag") {
      if (!numbersOk(5) || numbers[4] < 0.0) {
        return fail("drag takes X1 Y1 X2 Y2 SECONDS");
      }
      c.What = ScriptCommand::Kind::Drag;
      c.From = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      c.To = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
      c.Seconds = numbers[4];
    } else if (name == "key") {
      if (args != 1) {
        return fail("key takes one key name");
      }
      c.What = ScriptCommand::Kind::Key;
      c.Text = words[1];
    } else if (name == "hold") {
      double seconds = 0.0;
      if (args != 2 || !ToNumber(words[2], seconds) || seconds < 0.0) {
        return fail("hold takes a key name and a number of seconds (0 or more)");
      }
      c.What = ScriptCommand::Kind::Hold;
      c.Text = words[1];
      c.Seconds = seconds;
    } else if (name == "wheel") {
      if (!numbersOk(1)) {
        return fail("wheel takes a number of notches (positive: up)");
      }
      c.What = ScriptCommand::Kind::Wheel;
      c.Seconds = numbers[0];
    } else if (name == "shot") {
      if (args != 1) {
        return fail("shot takes one file name");
      }
      c.What = ScriptCommand::Kind::Shot;
      c.Text = words[1];
    } else if (name == "quit") {
      if (args != 0) {
        return fail("quit takes nothing");
      }
      c.What = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command '" + name + "'");
    }
    script.commands_.push_back(std::move(c));
    if (end == text.size()) {
      break;
    }
  }
  return script;
}

}  // namespace lv::platform
