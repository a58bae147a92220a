#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lv::platform::testing {

// A clip made by libsndfile for a test: a square wave of the given amplitude (0..1).
struct ClipRecipe {
  int Format;  // libsndfile major | minor format
  int SampleRate;
  int Channels;
  double Seconds;
  double Amplitude = 0.25;
};
std::vector<std::uint8_t> MakeClipFile(const ClipRecipe& recipe);

// The bundled CJK font file if the assets hold one, else empty.
std::filesystem::path BundledFontPath();

}  // namespace lv::platform::testing
