// The character list ("/character_list.json", read on the phone): its reader alone, then the
// phone's content load with it over the fixture story.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/Json.h"
#include "data/CharacterManifest.h"
#include "support/LoadRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::fuzz::LoadRun* run = lv::fuzz::LoadRun::WithFixtureStory();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool accepted = lv::fuzz::ReadsWithoutError(
      "CharacterManifest::Read",
      [](std::string_view input) { lv::data::CharacterManifest::Read(lv::core::ParseJson(input)); },
      text);
  if (!accepted) {
    return 0;
  }
  run->Content().Put("character_list.json", text);
  run->Run(true);
  return 0;
}
