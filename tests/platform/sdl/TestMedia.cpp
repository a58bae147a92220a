/*
 * Makes sound clips for the tests and finds a font for them. A clip goes from a recipe to
 * interleaved float samples, through libsndfile into a scratch file, and comes back as bytes, so
 * the caller has no file to look after.
 */
#include "platform/sdl/TestMedia.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/ScratchFolder.h"

namespace lv::platform::testing {

std::vector<std::uint8_t> MakeClipFile(const ClipRecipe& recipe) {
  const lv::testing::ScratchFolder folder;
  const std::string path = folder.PathOf("clip");
  SF_INFO info{};
  info.samplerate = recipe.SampleRate;
  info.channels = recipe.Channels;
  info.format = recipe.Format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    throw std::runtime_error(std::string("sf_open: ") + sf_strerror(nullptr));
  }
  const auto frames = static_cast<sf_count_t>(std::lround(recipe.Seconds * recipe.SampleRate));
  std::vector<float> samples(static_cast<size_t>(frames * recipe.Channels));
  // The period is in whole frames: 44100 / 441 gives 100, so 50 frames up and 50 down. Below 882
  // Hz the floor of 2 keeps one frame in each half.
  const int period = std::max(2, recipe.SampleRate / 441);  // a 441 Hz square wave
  for (sf_count_t frame = 0; frame < frames; ++frame) {
    const float value =
        static_cast<float>((frame % period) < period / 2 ? recipe.Amplitude : -recipe.Amplitude);
    for (int channel = 0; channel < recipe.Channels; ++channel) {
      samples[static_cast<size_t>(frame * recipe.Channels + channel)] = value;
    }
  }
  sf_writef_float(file, samples.data(), frames);
  // libsndfile completes the header and writes out its buffers on close, so this has to come
  // before the read.
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path BundledFontPath() {
  const std::filesystem::path folder = std::filesystem::path(LV_ASSETS_DIR) / "fonts";
  std::error_code ec;
  // A folder that can't be opened sets ec, so the loop body is skipped and the result is the empty
  // path.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string extension = it->path().extension().string();
    if (extension == ".otf" || extension == ".ttf" || extension == ".ttc") {
      return it->path();
    }
  }
  return {};
}

}  // namespace lv::platform::testing
