// The art cache's entries, read back from the per-user cache folder at every start: a file there
// may be torn, damaged or not an entry at all, and must be refused without drawing a pixel of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/RasterCache.h"
#include "support/TempFolder.h"

namespace {

// The SVG file whose entry each input stands for, and the rasteriser version the seeds were made
// with (fuzz/corpus/raster_cache: an 8 x 100 picture asked for at 100 rows, in two bands, and the
// same picture kept as one colour).
const std::vector<std::uint8_t> kSvg = {'<', 's', 'v', 'g', '/', '>'};
constexpr std::uint32_t kRasterizerVersion = 1;
constexpr std::int32_t kHeight = 100;

// Where the sum of the pixels read goes, so that reading them is not optimised away.
volatile std::uint32_t sink = 0;

std::string CacheFolder() {
  static const std::string folder = lv::fuzz::TempFolder::Make("lv-fuzz-rasters");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lv::platform::RasterCache cache(CacheFolder(), kRasterizerVersion);
  const std::string path =
      CacheFolder() + "/" + lv::platform::RasterCache::EntryName(kSvg, kHeight);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lv::platform::RasterCache::Size told;
  std::uint32_t sum = 0;
  cache.Read(
      kSvg, kHeight,
      [&](const lv::platform::RasterCache::Size& entry) {
        told = entry;
        if (entry.Colour) {
          for (const std::uint8_t byte : *entry.Colour) {
            sum += byte;
          }
        }
        return true;
      },
      [&](std::int32_t top, std::int32_t rows, const std::uint8_t* pixels, std::size_t pitch) {
        // An entry of one colour has no rows; every byte given must be readable: the sanitizers
        // check each one.
        if (told.Colour || top < 0 || rows <= 0 || top + rows > told.Height) {
          std::abort();
        }
        for (std::int32_t y = 0; y < rows; ++y) {
          for (std::int32_t x = 0; x < told.Width * 4; ++x) {
            sum += pixels[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x)];
          }
        }
        return true;
      });
  std::filesystem::remove(path);
  sink = sum;
  return 0;
}
