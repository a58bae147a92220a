#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Utf8.h"
#include "engine/ui/UiImage.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/TtfFont.h"

namespace lv::platform {
namespace {

SDL_Color ToSdl(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SdlSpriteImage* ImageOf(const engine::SpritePtr& sprite) {
  return sprite ? static_cast<SdlSpriteImage*>(sprite->BackendData.get()) : nullptr;
}

// Whether an item leaves any pixel: a fully transparent one is skipped, and its sprite is neither
// rasterised nor counted as drawn.
bool Shows(const engine::DrawItem& item) {
  return ToSdl(item.Color).a != 0;
}

// Opaque art drawn at full alpha replaces what is behind it: without blending, a renderer that
// shades in software (a full-screen background every frame) does much less work per pixel.
void ChooseBlending(SDL_Texture* texture, const SdlSpriteImage& image, engine::Color color) {
  const bool replaces = image.Opaque() && ToSdl(color).a == 255;
  SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Counts every sprite the frame shows as drawn before any is rasterised, so that making room for
// the frame's new textures never lets go of one the same frame needs.
void MarkDrawn(const std::vector<engine::DrawItem>& items) {
  for (const engine::DrawItem& item : items) {
    if (SdlSpriteImage* image = ImageOf(item.Sprite); image != nullptr && Shows(item)) {
      image->MarkDrawn();
    }
  }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TtfFont* font, const engine::TextMetrics& metrics)
    : renderer_(renderer),
      font_(font),
      metrics_(metrics),
      glyphs_(font != nullptr ? std::make_unique<GlyphCache>(renderer, *font) : nullptr) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

engine::Vector2 SdlRenderer::ToPixels(const Mapping& mapping, float u, float v) const {
  const engine::DrawList& list = *list_;
  float sx = 0.0f;
  float sy = 0.0f;
  if (mapping.world) {
    const engine::Vector3 w = mapping.transform.TransformPoint({u, 0.0f, v});
    const float spanX = list.ViewMax.x - list.ViewMin.x;
    const float spanZ = list.ViewMax.y - list.ViewMin.y;
    sx = list.Viewport.x + (w.x - list.ViewMin.x) / spanX * list.Viewport.width;
    sy = list.Viewport.y + (w.z - list.ViewMin.y) / spanZ * list.Viewport.height;
  } else {
    const engine::Vector3 c = mapping.transform.TransformPoint({u, v, 0.0f});
    const engine::Vector2 centre = list.Viewport.Center();
    sx = centre.x + c.x * list.CanvasScale;
    sy = centre.y + c.y * list.CanvasScale;
  }
  return {sx, list.ScreenSize.y - sy};
}

float SdlRenderer::PixelScale(const Mapping& mapping) const {
  const engine::Vector2 a = ToPixels(mapping, 0.0f, 0.0f);
  const engine::Vector2 b = ToPixels(mapping, 0.0f, 1.0f);
  return std::hypot(b.x - a.x, b.y - a.y);
}

void SdlRenderer::DrawQuad(const Mapping& mapping, float x0, float y0, float x1, float y1,
                           SDL_Texture* texture, engine::Color color, float s0, float t0, float s1,
                           float t1) const {
  const SDL_Color tint = ToSdl(color);
  if (tint.a == 0) {
    return;
  }
  const engine::Vector2 corners[4] = {ToPixels(mapping, x0, y1), ToPixels(mapping, x1, y1),
                                      ToPixels(mapping, x1, y0), ToPixels(mapping, x0, y0)};
  const SDL_FPoint uv[4] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = SDL_FPoint{corners[i].x, corners[i].y};
    vertices[i].color = tint;
    vertices[i].tex_coord = uv[i];
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawSprite(const engine::DrawItem& item) {
  SdlSpriteImage* image = ImageOf(item.Sprite);
  if (image == nullptr || !Shows(item)) {
    return;
  }
  const engine::Sprite& sprite = *item.Sprite;
  const float x0 = -sprite.Pivot.x * sprite.Size.x;
  const float y0 = -sprite.Pivot.y * sprite.Size.y;
  // Rasterised for the screen, not for the object's scale, so scale tweens reuse one texture.
  const float pixelsPerUnit =
      list_->Viewport.height / std::max(1e-6f, list_->ViewMax.y - list_->ViewMin.y);
  SDL_Texture* texture = image->TextureFor(sprite.Size.y * pixelsPerUnit);
  if (texture == nullptr) {
    return;
  }
  ChooseBlending(texture, *image, item.Color);
  DrawQuad({item.Transform, true}, x0, y0, x0 + sprite.Size.x, y0 + sprite.Size.y, texture,
           item.Color);
}

void SdlRenderer::DrawUiImage(const engine::DrawItem& item) {
  const engine::Rect& area = item.Area;
  const float fill = std::clamp(item.FillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || area.width <= 0.0f || area.height <= 0.0f || !Shows(item)) {
    return;
  }
  float x0 = area.x;
  float x1 = area.XMax();
  float y0 = area.y;
  float y1 = area.YMax();
  float s0 = 0.0f;
  float s1 = 1.0f;
  float t0 = 0.0f;
  float t1 = 1.0f;
  if (item.FillMethod == static_cast<std::int32_t>(engine::FillMethod::Vertical)) {
    if (item.FillFromEnd) {
      y0 = y1 - area.height * fill;
      t1 = fill;
    } else {
      y1 = y0 + area.height * fill;
      t0 = 1.0f - fill;
    }
  } else if (item.FillFromEnd) {
    x0 = x1 - area.width * fill;
    s0 = 1.0f - fill;
  } else {
    x1 = x0 + area.width * fill;
    s1 = fill;
  }
  SDL_Texture* texture = nullptr;
  if (SdlSpriteImage* image = ImageOf(item.Sprite)) {
    texture = image->TextureFor(area.height * list_->CanvasScale);
    if (texture == nullptr) {
      return;
    }
    ChooseBlending(texture, *image, item.Color);
  }
  DrawQuad({item.Transform, false}, x0, y0, x1, y1, texture, item.Color, s0, t0, s1, t1);
}

void SdlRenderer::DrawText(const engine::DrawItem& item, bool world) {
  if (!glyphs_ || item.FontSize <= 0.0f) {
    return;
  }
  const Mapping mapping{item.Transform, world};
  const float pixelsPerUnit = PixelScale(mapping);
  const float wanted = item.FontSize * pixelsPerUnit;
  if (!(wanted >= 0.5f)) {
    return;  // too small to read (or not a number)
  }
  // Glyphs are rendered at most at the font's largest size and scaled up beyond it.
  const std::int32_t pixelSize =
      TtfFont::ClampSize(static_cast<std::int32_t>(std::lround(std::min(wanted, 4096.0f))));
  const float unitsPerPixel = item.FontSize / static_cast<float>(pixelSize);
  const engine::LaidOutText& text = item.Text;
  const TextOrigin origin = OriginOf(item, world);
  for (size_t lineIndex = 0; lineIndex < text.Lines.size(); ++lineIndex) {
    const engine::TextLine& line = text.Lines[lineIndex];
    const float top = origin.top - static_cast<float>(lineIndex) * text.LineHeight;
    for (const engine::PlacedRun& run : line.Runs) {
      float pen = origin.left + line.X + run.X;
      for (std::size_t pos = 0; pos < run.Text.size();) {
        const char32_t c = engine::NextCodePoint(run.Text, pos);
        const Glyph& glyph = glyphs_->Get(c, pixelSize);
        if (glyph.Texture != nullptr) {
          DrawQuad(mapping, pen, top - static_cast<float>(glyph.Height) * unitsPerPixel,
                   pen + static_cast<float>(glyph.Width) * unitsPerPixel, top, glyph.Texture,
                   run.Color);
        }
        pen += metrics_.Advance(c, item.FontSize);
      }
    }
  }
}

SdlRenderer::TextOrigin SdlRenderer::OriginOf(const engine::DrawItem& item, bool world) const {
  if (!world) {
    return {item.Area.x, item.Area.YMax()};
  }
  // The lines are aligned within the block (the wrap width, or the widest line); the block is
  // centred on the label's position.
  const float blockWidth = item.Text.BlockWidth > 0.0f ? item.Text.BlockWidth : item.Text.Width;
  return {-blockWidth * 0.5f, 0.0f};
}

void SdlRenderer::SetClip(const engine::DrawItem& item, const SDL_Rect& viewport) const {
  if (!item.Clip) {
    SDL_RenderSetClipRect(renderer_, &viewport);
    return;
  }
  const Mapping canvas{engine::Matrix4::Identity(), false};
  const engine::Vector2 a = ToPixels(canvas, item.Clip->x, item.Clip->YMax());
  const engine::Vector2 b = ToPixels(canvas, item.Clip->XMax(), item.Clip->y);
  const SDL_Rect rect{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(b.x - a.x)),
                      static_cast<int>(std::ceil(b.y - a.y))};
  SDL_Rect clipped{};
  SDL_IntersectRect(&rect, &viewport, &clipped);
  SDL_RenderSetClipRect(renderer_, &clipped);
}

void SdlRenderer::Draw(const engine::DrawList& list) {
  list_ = &list;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (list.Viewport.width <= 0.0f || list.Viewport.height <= 0.0f ||
      list.ViewMax.x <= list.ViewMin.x || list.ViewMax.y <= list.ViewMin.y) {
    list_ = nullptr;
    return;
  }
  // Everything stays inside the letterboxed viewport; the bars stay black.
  const SDL_Rect viewport{static_cast<int>(std::lround(list.Viewport.x)),
                          static_cast<int>(std::lround(list.ScreenSize.y - list.Viewport.YMax())),
                          static_cast<int>(std::lround(list.Viewport.width)),
                          static_cast<int>(std::lround(list.Viewport.height))};
  SDL_RenderSetClipRect(renderer_, &viewport);
  MarkDrawn(list.World);
  MarkDrawn(list.Ui);
  for (const engine::DrawItem& item : list.World) {
    if (item.Kind == engine::DrawKind::Sprite) {
      DrawSprite(item);
    } else if (item.Kind == engine::DrawKind::Text) {
      DrawText(item, true);
    }
  }
  for (const engine::DrawItem& item : list.Ui) {
    SetClip(item, viewport);
    if (item.Kind == engine::DrawKind::UiImage) {
      DrawUiImage(item);
    } else if (item.Kind == engine::DrawKind::UiText) {
      DrawText(item, false);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  list_ = nullptr;
}

}  // namespace lv::platform
