#include "platform/sdl/SpriteLoader.h"

#include <SDL.h>

#include <memory>
#include <tuple>

#include "core/log/Log.h"
#include "platform/sdl/ImageRasterizer.h"
#include "platform/sdl/SdlSpriteImage.h"

namespace lv::platform {
namespace {

// Cuts at the last dot: "a.b.png" gives "a.b", and a name without a dot stays whole.
std::string Stem(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

engine::SpritePtr SpriteLoader::Load(const std::string& relativePath, std::string name) const {
  auto bytes = files_.ReadBytes(relativePath);
  if (!bytes) {
    core::Log::Error("sprite file missing: " + relativePath);
    return nullptr;
  }
  engine::SpritePtr sprite =
      FromBytes(std::move(*bytes), ImageRasterizer::FormatOf(relativePath), std::move(name));
  if (!sprite) {
    core::Log::Error("sprite file unreadable: " + relativePath + ": " + SDL_GetError());
  }
  return sprite;
}

engine::SpritePtr SpriteLoader::FromBytes(std::vector<std::uint8_t> bytes,
                                          ImageRasterizer::Format format, std::string name) const {
  // An SVG that states its size is rasterised only when first drawn, at the size the screen
  // needs then: loading an atlas makes no pixels. Any other file is decoded once at its own size,
  // which gives that size and rejects a broken file early; those pixels become its first texture.
  SDL_Surface* natural = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (const auto size =
          format == ImageRasterizer::Format::Svg ? ImageRasterizer::SvgSize(bytes) : std::nullopt) {
    std::tie(width, height) = *size;
  } else {
    natural = ImageRasterizer::Rasterize(bytes, format, 0);
    if (natural == nullptr) {
      return nullptr;
    }
    width = natural->w;
    height = natural->h;
  }

  auto sprite = std::make_shared<engine::Sprite>();
  sprite->Name = std::move(name);
  sprite->PixelSize = {static_cast<float>(width), static_cast<float>(height)};
  sprite->Size = {static_cast<float>(width) / kPixelsPerUnit,
                  static_cast<float>(height) / kPixelsPerUnit};
  sprite->Pivot = {0.5f, 0.5f};
  auto image = std::make_shared<SdlSpriteImage>(textures_, std::move(bytes), format, width, height);
  image->Seed(natural);
  sprite->BackendData = std::move(image);
  return sprite;
}

std::vector<std::string> SpriteLoader::SpriteFiles(const std::string& relativeFolder) const {
  std::vector<std::string> files;
  for (const char* extension : {".svg", ".png"}) {
    for (std::string& file : files_.List(relativeFolder, extension)) {
      files.push_back(std::move(file));
    }
  }
  if (!files.empty()) {
    return files;
  }
  // Inside an app package nothing can be listed: the folder's index names its files instead.
  const auto index = files_.ReadText(relativeFolder + "/" + kIndexFile);
  if (!index) {
    return files;
  }
  size_t start = 0;
  // Example: "a.svg\r\n#note\nb.png" gives a.svg and b.png. A last line without a newline runs to
  // the end of the text, and start then lies past it, which ends the loop.
  while (start < index->size()) {
    size_t end = index->find('\n', start);
    if (end == std::string::npos) {
      end = index->size();
    }
    std::string line = index->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty() && line.front() != '#') {
      files.push_back(std::move(line));
    }
    start = end + 1;
  }
  return files;
}

engine::SpriteAtlasPtr SpriteLoader::LoadAtlas(const std::string& relativeFolder,
                                               std::string_view atlasName) const {
  auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(atlasName));
  for (const std::string& file : SpriteFiles(relativeFolder)) {
    if (engine::SpritePtr sprite = Load(relativeFolder + "/" + file, Stem(file))) {
      atlas->Add(std::move(sprite));
    }
  }
  // Also reached when files were found but none of them could be loaded.
  if (atlas->Count() == 0) {
    core::Log::Error("sprite atlas empty or missing: " + relativeFolder);
  }
  return atlas;
}

}  // namespace lv::platform
