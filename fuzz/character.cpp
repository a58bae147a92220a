// One character file ("/Characters/NAME.json"): its reader alone, then the whole content load
// with it beside the fixture story's characters, from the folder (desktop) and through the
// character list (phone).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/Json.h"
#include "data/CharacterJson.h"
#include "support/LoadRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::fuzz::LoadRun* run = [] {
    lv::fuzz::LoadRun* made = lv::fuzz::LoadRun::WithFixtureStory();
    made->Content().Put("character_list.json",
                        R"({"CharacterIDs": ["cat0.json", "fuzzed.json", "shen1.json"]})");
    return made;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool accepted = lv::fuzz::ReadsWithoutError(
      "CharacterJson::Read",
      [](std::string_view input) { lv::data::CharacterJson::Read(lv::core::ParseJson(input), ""); },
      text);
  if (!accepted) {
    return 0;
  }
  run->Content().Put("Characters/fuzzed.json", text);
  run->Run(size % 2 == 0);
  return 0;
}
