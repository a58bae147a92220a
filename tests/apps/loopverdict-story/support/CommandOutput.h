#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace lv::story::test {

// What one command of the tool printed, and its exit status.
struct CommandOutput {
  int status = 0;
  std::string out;
  std::string err;
};

// The JSON objects of a JSON Lines text, one per line.
inline std::vector<core::Json> JsonLines(const std::string& text) {
  std::vector<core::Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(core::ParseJson(line));
  }
  return lines;
}

}  // namespace lv::story::test
