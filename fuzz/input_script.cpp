// The game's input script (`--script FILE` of the game program): the parser, then every command
// it accepts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = lv::platform::InputScript::Parse(text, &error);
  if (!script) {
    // A refused script always says where and why.
    if (error.rfind("line ", 0) != 0) {
      std::fprintf(stderr, "a refused script without its line: \"%s\"\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  int line = 0;
  for (const lv::platform::ScriptCommand& command : script->Commands()) {
    if (command.Line <= line) {
      std::fprintf(stderr, "commands out of line order: %d after %d\n", command.Line, line);
      std::abort();
    }
    line = command.Line;
  }
  return 0;
}
