// The sprite folders' index files ("index.txt", one file name a line), read where a packaged
// folder cannot be listed: the sprite loader reads the index and loads every name it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SpriteLoader.h"
#include "support/TempFolder.h"

namespace {

// A packaged folder of this process with one sprite folder, "sprites/listed", that holds only
// its index: every name it gives is looked up (and refused when it climbs out of the package).
std::string PackagedRoot() {
  static const std::string root = [] {
    std::string pattern = lv::fuzz::TempFolder::Make("lv-fuzz-sprites");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "sprites/listed");
    return pattern;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lv::platform::SdlFiles files(PackagedRoot());
  static const lv::platform::SpriteLoader loader(nullptr, files);
  std::ofstream(PackagedRoot() + "/sprites/listed/index.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto atlas = loader.LoadAtlas("sprites/listed", "listed");
  (void)atlas;
  return 0;
}
