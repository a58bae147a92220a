#pragma once

#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace lv::platform {

class GlyphCache;
class TtfFont;

// Draws the engine's draw list with an SDL renderer: world sprites and labels through the main
// camera's view, then the UI canvas over the letterboxed viewport, with black bars around it.
//
// Every item is drawn as textured triangles, so rotation, scale, tint and alpha come out of the
// item's transform and colour without extra render passes. Text is drawn glyph by glyph from the
// glyph cache at the pen positions of the engine's layout, each run in its colour.
class SdlRenderer {
 public:
  // font may be nullptr: text is then not drawn. metrics: the ones the layout was made with.
  SdlRenderer(SDL_Renderer* renderer, TtfFont* font, const engine::TextMetrics& metrics);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the target and draws the list (without presenting it).
  void Draw(const engine::DrawList& list);

  GlyphCache* Glyphs() { return glyphs_.get(); }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  // Maps one item's own space to SDL's pixel space (origin top left, y down).
  struct Mapping {
    engine::Matrix4 transform;
    bool world = true;
  };
  // Where a text block's first line starts in the item's own space.
  struct TextOrigin {
    float left = 0.0f;
    float top = 0.0f;
  };

  engine::Vector2 ToPixels(const Mapping& mapping, float u, float v) const;
  // Draws the quad of own-space corners (x0, y0)-(x1, y1) with texture coordinates s0..s1, t0..t1
  // (t0 at y1, the top).
  void DrawQuad(const Mapping& mapping, float x0, float y0, float x1, float y1,
                SDL_Texture* texture, engine::Color color, float s0 = 0.0f, float t0 = 0.0f,
                float s1 = 1.0f, float t1 = 1.0f) const;
  void DrawSprite(const engine::DrawItem& item);
  void DrawUiImage(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item, bool world);
  // Screen pixels per own-space unit along the item's vertical axis.
  float PixelScale(const Mapping& mapping) const;
  // The item's clip rectangle within the viewport (the viewport itself when it has none).
  void SetClip(const engine::DrawItem& item, const SDL_Rect& viewport) const;
  TextOrigin OriginOf(const engine::DrawItem& item, bool world) const;

  SDL_Renderer* renderer_;
  TtfFont* font_;
  const engine::TextMetrics& metrics_;
  std::unique_ptr<GlyphCache> glyphs_;
  const engine::DrawList* list_ = nullptr;
};

}  // namespace lv::platform
