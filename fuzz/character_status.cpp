// The character status save ("character_status.json"): its reader alone, then the whole load
// over the fixture story with it in the save folder, and the saves written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/Json.h"
#include "data/CharacterStatusData.h"
#include "support/LoadRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::fuzz::LoadRun* run = lv::fuzz::LoadRun::WithFixtureStory();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool accepted = lv::fuzz::ReadsWithoutError(
      "CharacterStatusData::Read",
      [](std::string_view input) {
        lv::data::CharacterStatusData::Read(lv::core::ParseJson(input));
      },
      text);
  if (!accepted) {
    return 0;
  }
  run->ClearSaves();
  run->PutSave("character_status.json", text);
  run->Run(false, true);
  return 0;
}
