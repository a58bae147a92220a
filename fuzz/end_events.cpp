// The ending events file ("/end_events.json"): its reader alone, then the whole content load
// with it, both ways the game reads content.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/Json.h"
#include "data/EndEventData.h"
#include "support/LoadRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::fuzz::LoadRun* run = new lv::fuzz::LoadRun;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool accepted = lv::fuzz::ReadsWithoutError(
      "EndEventData::Read",
      [](std::string_view input) { lv::data::EndEventData::Read(lv::core::ParseJson(input)); },
      text);
  if (!accepted) {
    return 0;
  }
  run->Content().Put("end_events.json", text);
  run->Run(size % 2 == 0);
  return 0;
}
