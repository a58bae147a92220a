/*
 * Reads the shared arguments in three steps: Take is called for each argument, Finish checks the
 * combination once all are in, and LoadScript then reads the file that Script names. Failures come
 * back as a result with a message in `error`.
 */
#include "platform/sdl/RunArguments.h"

#include <fstream>
#include <sstream>

namespace lv::platform {

bool RunArguments::ParseSize(const std::string& text, engine::Vector2& size) {
  int w = 0;
  int h = 0;
  char x = 0;
  std::istringstream in(text);
  // Reading the height must reach the end of the text, so "1080x1920" passes and "1080x1920px"
  // does not. On failure `size` keeps its old value.
  if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 8192 || h > 8192 || !in.eof()) {
    return false;
  }
  size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

RunArguments::Taken RunArguments::Take(int argc, char** argv, int& i, std::string& error) {
  const std::string arg = argv[i];
  const bool hasValue = i + 1 < argc;
  if (arg == "--headless") {
    Backend.Headless = true;
    return Taken::Yes;
  }
  if (arg == "--script" || arg == "--window") {
    if (!hasValue) {
      error = arg + " wants a value";
      return Taken::Bad;
    }
    // Leaves i on the value, so the caller's own step moves on to the next argument.
    const std::string value = argv[++i];
    if (arg == "--script") {
      Script = value;
      return Taken::Yes;
    }
    if (!ParseSize(value, Backend.Size)) {
      error = "--window wants WIDTHxHEIGHT";
      return Taken::Bad;
    }
    SizeGiven = true;
    return Taken::Yes;
  }
  return Taken::No;
}

bool RunArguments::Finish(engine::Vector2 windowSize, std::string& error) {
  if (Backend.Headless && Script.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  // A headless run without --window keeps the size already in Backend.
  if (!SizeGiven && !Backend.Headless) {
    Backend.Size = windowSize;
  }
  return true;
}

std::optional<InputScript> RunArguments::LoadScript(std::string& error) const {
  std::ifstream in(Script);
  if (!in) {
    error = "cannot read the script " + Script;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  std::optional<InputScript> script = InputScript::Parse(text.str(), &problem);
  if (!script) {
    error = Script + ": " + problem;
  }
  return script;
}

}  // namespace lv::platform
