#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "platform/sdl/ImageRasterizer.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SpriteTextureCache.h"

struct SDL_Renderer;

namespace lv::platform {

// Makes engine sprites from SVG and PNG files of the packaged folder.
//
// A sprite's world size follows from its file's size at kPixelsPerUnit: the reference screen is
// 1920 pixels for the camera's 12 world units, so a picture drawn for the reference screen shows
// at its drawn size (a 1080 x 1920 background fills the screen). The pivot is the centre. The
// pixels themselves are made when the sprite is first drawn, at the size the screen needs.
// An atlas is a folder of sprites; each sprite is named after its file without the extension.
// Where the folder cannot be listed (inside an app package) its kIndexFile names the files, one
// a line.
class SpriteLoader {
 public:
  SpriteLoader(SDL_Renderer* renderer, const SdlFiles& files)
      : files_(files), textures_(std::make_shared<SpriteTextureCache>(renderer)) {}

  // The sprite of one file ("sprites/ui/token.svg"); nullptr (with an error in the log) when it
  // is missing or not a picture.
  engine::SpritePtr Load(const std::string& relativePath, std::string name) const;
  // The sprite of a file's bytes (for pictures made in code); nullptr when they are no picture.
  engine::SpritePtr FromBytes(std::vector<std::uint8_t> bytes, ImageRasterizer::Format format,
                              std::string name) const;
  // Every .svg and .png of the folder ("sprites/characters"); an empty atlas (with an error in
  // the log) when the folder holds none.
  engine::SpriteAtlasPtr LoadAtlas(const std::string& relativeFolder,
                                   std::string_view atlasName) const;

  // The textures of every sprite made here: the frames they are drawn in, and what is let go.
  SpriteTextureCache& Textures() const { return *textures_; }

  static constexpr float kPixelsPerUnit = 160.0f;
  static constexpr const char* kIndexFile = "index.txt";

 private:
  // The sprite files of a folder: listed, or read from its index.
  std::vector<std::string> SpriteFiles(const std::string& relativeFolder) const;

  const SdlFiles& files_;
  // Lives as long as the loader, which the backend drops before its renderer: a sprite kept
  // longer sees it gone.
  std::shared_ptr<SpriteTextureCache> textures_;
};

}  // namespace lv::platform
