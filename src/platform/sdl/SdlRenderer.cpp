/*
 * Turns an engine draw list into SDL drawing calls, either for the whole target or only for the
 * areas where the list differs from the one already on it. Draw is the entry: it sets list_, which
 * the mapping, placing and drawing methods read, and clears it again before returning, so none of
 * them can run outside a Draw. Place runs first and fills world_ and ui_ with one entry per item,
 * in list order; DrawItems then walks the lists and those entries by the same index. Each item is
 * mapped from its own space to a pixel quad, tested against the clip in force, and drawn as a
 * texture, a plain fill or a row of glyphs. The clip is kept in clip_ as well as in SDL, because
 * text is culled against it glyph by glyph.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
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
    // Clamping first keeps the cast to eight bits in range for colours beyond 0 to 1. 0.5 becomes
    // 127.5 and rounds to 128; an alpha of 0.001 becomes 0.255 and rounds to 0, which Shows treats
    // as invisible.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Gives a borrowed pointer that the sprite goes on owning. The cast is unchecked, so BackendData
// must hold an SdlSpriteImage whenever it is set. Null means no sprite or no backend image:
// SpriteQuad then drops the item, while DrawUiImage fills a plain rectangle.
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
void ChooseBlending(SDL_Texture* texture, const SdlSpriteImage& image, SDL_Color tint) {
  // Decided anew at each draw because the blend mode belongs to the texture, and items sharing one
  // texture may have different alphas.
  const bool replaces = image.Opaque() && tint.a == 255;
  SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The tint times a colour as a texture's modulation makes it: the colour rounded to the nearest,
// as OpenGL does, and the alpha truncated, as SDL's software renderer does. Either renderer then
// draws the fill within one unit of what it draws for a texture of the colour (an alpha one off
// would move a blended pixel more than that).
SDL_Color Modulate(SDL_Color tint, const ImageRasterizer::Rgba& colour) {
  const auto rounded = [](Uint8 a, std::uint8_t b) {
    return static_cast<Uint8>((static_cast<unsigned>(a) * b + 127u) / 255u);
  };
  // The two roundings do differ: 128 times 101 is 12928, which gives 50 here by truncation and 51
  // through rounded.
  const Uint8 alpha = static_cast<Uint8>(static_cast<unsigned>(tint.a) * colour[3] / 255u);
  return SDL_Color{rounded(tint.r, colour[0]), rounded(tint.g, colour[1]),
                   rounded(tint.b, colour[2]), alpha};
}

}  // namespace

// Without a font no glyph cache is made, so the font pointer is not dereferenced; DrawText tests
// glyphs_ and returns early.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TtfFont* font, const engine::TextMetrics& metrics)
    : renderer_(renderer),
      font_(font),
      metrics_(metrics),
      glyphs_(font != nullptr ? std::make_unique<GlyphCache>(renderer, *font) : nullptr) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Defined here and not in the header because destroying the unique_ptr needs the complete
// GlyphCache type, which the header only declares.
SdlRenderer::~SdlRenderer() = default;

// World items lie in the x-z plane, so v goes in as z and the result is scaled from the view's
// span to the viewport. With a view from -5 to 5 and a viewport 1000 wide at 0, a world x of 2
// lands at 700. Canvas items are offsets from the viewport's centre times CanvasScale. Both come
// out with y up, and the last line flips y for SDL: 100 on a screen 1080 high becomes 980. The
// divisions rely on Draw having turned away a view of zero or negative span.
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
  // Measures the mapped length of one unit along v, so the item's scale is included and a rotation
  // does not change the result.
  const engine::Vector2 a = ToPixels(mapping, 0.0f, 0.0f);
  const engine::Vector2 b = ToPixels(mapping, 0.0f, 1.0f);
  return std::hypot(b.x - a.x, b.y - a.y);
}

SdlRenderer::Quad SdlRenderer::QuadOf(const Mapping& mapping, float x0, float y0, float x1,
                                      float y1) const {
  // y1 is the upper edge in own space, so it comes first: top left, top right, bottom right,
  // bottom left. DrawQuad's texture coordinates and Upright's edge tests both depend on this
  // order.
  return Quad{{ToPixels(mapping, x0, y1), ToPixels(mapping, x1, y1), ToPixels(mapping, x1, y0),
               ToPixels(mapping, x0, y0)}};
}

SDL_FRect SdlRenderer::BoundsOf(const Quad& quad) {
  float left = quad.corners[0].x;
  float right = left;
  float top = quad.corners[0].y;
  float bottom = top;
  // All four corners are visited because rotation or mirroring can make any of them the extreme
  // one.
  for (const engine::Vector2& corner : quad.corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  return {left, top, right - left, bottom - top};
}

bool SdlRenderer::Meets(const Quad& quad, const SDL_Rect& clip) {
  const SDL_FRect box = BoundsOf(quad);
  // A triangle covers the pixels whose centres it holds, and both renderers leave a pixel alone
  // that a quad only touches at its edge: a box ending on the clip's edge draws nothing in it.
  const auto outside = [](float low, float high, int from, int size) {
    // A clip at 10 with size 20 covers 10 to 30, so a box ending at 10 or starting at 30 is
    // outside. A size of zero or less, as an intersection of disjoint rectangles leaves, rejects
    // every box.
    return size <= 0 || high <= static_cast<float>(from) || low >= static_cast<float>(from + size);
  };
  return !outside(box.x, box.x + box.w, clip.x, clip.w) &&
         !outside(box.y, box.y + box.h, clip.y, clip.h);
}

std::optional<SdlRenderer::Quad> SdlRenderer::SpriteQuad(const engine::DrawItem& item) const {
  if (ImageOf(item.Sprite) == nullptr || !Shows(item)) {
    return std::nullopt;
  }
  const engine::Sprite& sprite = *item.Sprite;
  // The pivot is a fraction of the size and becomes the own-space origin: size 2 with pivot 0.5
  // spans -1 to 1.
  const float x0 = -sprite.Pivot.x * sprite.Size.x;
  const float y0 = -sprite.Pivot.y * sprite.Size.y;
  return QuadOf({item.Transform, true}, x0, y0, x0 + sprite.Size.x, y0 + sprite.Size.y);
}

// Unlike SpriteQuad, this accepts an item without an image, since that one is drawn as a plain
// rectangle.
std::optional<SdlRenderer::Quad> SdlRenderer::UiImageQuad(const engine::DrawItem& item) const {
  const engine::Rect& area = item.Area;
  const float fill = std::clamp(item.FillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || area.width <= 0.0f || area.height <= 0.0f || !Shows(item)) {
    return std::nullopt;
  }
  float x0 = area.x;
  float x1 = area.XMax();
  float y0 = area.y;
  float y1 = area.YMax();
  float s0 = 0.0f;
  float s1 = 1.0f;
  float t0 = 0.0f;
  float t1 = 1.0f;
  // The quad and its texture range are cut together, so a partial fill crops the picture instead
  // of squeezing it. Since t runs down from the top while y runs up, the two are cut at opposite
  // ends. For a height of 100 from y 0 and a fill of 0.25, filling from the end keeps y 75 to 100
  // with t 0 to 0.25; otherwise y 0 to 25 is kept with t 0.75 to 1. Any method other than Vertical
  // is handled as horizontal.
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
  Quad quad = QuadOf({item.Transform, false}, x0, y0, x1, y1);
  quad.s0 = s0;
  quad.t0 = t0;
  quad.s1 = s1;
  quad.t1 = t1;
  return quad;
}

void SdlRenderer::DrawQuad(const Quad& quad, SDL_Texture* texture, SDL_Color color) const {
  if (color.a == 0) {
    return;
  }
  const SDL_FPoint uv[4] = {
      {quad.s0, quad.t0}, {quad.s1, quad.t0}, {quad.s1, quad.t1}, {quad.s0, quad.t1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = SDL_FPoint{quad.corners[i].x, quad.corners[i].y};
    vertices[i].color = color;
    vertices[i].tex_coord = uv[i];
  }
  // Two triangles sharing the diagonal from the top left to the bottom right corner.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawFill(const Quad& quad, SDL_Color color) const {
  // Untextured drawing takes the renderer's blend mode, not a texture's.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (const std::optional<SDL_FRect> rect = Upright(quad)) {
    // An upright rectangle is filled as one: SDL's software renderer fills it a row at a time,
    // where it draws untextured triangles pixel by pixel (a fill of the whole screen took 3 ms).
    // SDL turns the rectangle into pixels as it does an upright textured quad.
    if (color.a != 0) {
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer_, &*rect);
    }
    return;
  }
  DrawQuad(quad, nullptr, color);
}

std::optional<SDL_FRect> SdlRenderer::Upright(const Quad& quad) {
  // The tolerance is in pixels and absorbs rounding left by the transform. A quad turned by a
  // quarter fails the test, because its first two corners then differ in y, and it goes through
  // the triangles instead.
  constexpr float kSame = 1e-3f;
  const auto same = [](float a, float b) { return std::fabs(a - b) < kSame; };
  const auto& c = quad.corners;
  if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) ||
      !same(c[1].x, c[2].x)) {
    return std::nullopt;
  }
  // Taking the smaller and larger values keeps the width and height from going negative for a
  // mirrored quad.
  const float x = std::min(c[0].x, c[1].x);
  const float y = std::min(c[0].y, c[3].y);
  return SDL_FRect{x, y, std::max(c[0].x, c[1].x) - x, std::max(c[0].y, c[3].y) - y};
}

void SdlRenderer::DrawArt(const Quad& quad, const SdlSpriteImage& image,
                          const SdlSpriteImage::Art& art, engine::Color tint) const {
  const SDL_Color color = ToSdl(tint);
  // Art holding neither a texture nor a colour draws nothing.
  if (art.Texture != nullptr) {
    ChooseBlending(art.Texture, image, color);
    DrawQuad(quad, art.Texture, color);
  } else if (art.Colour) {
    DrawFill(quad, Modulate(color, *art.Colour));
  }
}

void SdlRenderer::Place(const std::vector<engine::DrawItem>& items, const SDL_Rect& viewport,
                        bool ownClips, std::vector<Placed>& placed) const {
  placed.clear();
  for (const engine::DrawItem& item : items) {
    // An entry is added for every item, text included, so that the indices match the list's. Text
    // entries keep an empty quad, as DrawText tests each glyph itself.
    Placed& place = placed.emplace_back();
    place.clip = ownClips ? ClipOf(item, viewport) : viewport;
    if (item.Kind == engine::DrawKind::Sprite) {
      place.quad = SpriteQuad(item);
    } else if (item.Kind == engine::DrawKind::UiImage) {
      place.quad = UiImageQuad(item);
    }
    if (place.quad && !Meets(*place.quad, place.clip)) {
      place.quad.reset();
    }
    if (SdlSpriteImage* image = ImageOf(item.Sprite); image != nullptr && place.quad) {
      image->MarkDrawn();
    }
  }
}

SdlSpriteImage::Art SdlRenderer::SpriteArt(const engine::DrawItem& item) const {
  // Rasterised for the screen, not for the object's scale, so scale tweens reuse one texture.
  const float pixelsPerUnit =
      list_->Viewport.height / std::max(1e-6f, list_->ViewMax.y - list_->ViewMin.y);
  // A view 10 units high in a viewport of 1000 pixels gives 100 pixels per unit, so a sprite 2
  // units high asks for 200. The image is not tested for null here: callers come with a placed
  // quad, which SpriteQuad gives only to items with an image.
  return ImageOf(item.Sprite)->ArtFor(item.Sprite->Size.y * pixelsPerUnit);
}

SdlSpriteImage::Art SdlRenderer::UiImageArt(const engine::DrawItem& item) const {
  SdlSpriteImage* image = ImageOf(item.Sprite);
  // Uses the full area's height, not the filled part, so a bar keeps its texture while its fill
  // changes.
  return image != nullptr ? image->ArtFor(item.Area.height * list_->CanvasScale)
                          : SdlSpriteImage::Art{};
}

void SdlRenderer::DrawSprite(const engine::DrawItem& item, const Quad& quad) {
  if (const SdlSpriteImage::Art art = SpriteArt(item)) {
    DrawArt(quad, *ImageOf(item.Sprite), art, item.Color);
  }
}

void SdlRenderer::DrawUiImage(const engine::DrawItem& item, const Quad& quad) {
  SdlSpriteImage* image = ImageOf(item.Sprite);
  // Only a missing image means a plain rectangle. An image that yields no art, for instance after
  // failing to rasterise, draws nothing.
  if (image == nullptr) {
    DrawFill(quad, ToSdl(item.Color));  // a plain rectangle
    return;
  }
  if (const SdlSpriteImage::Art art = UiImageArt(item)) {
    DrawArt(quad, *image, art, item.Color);
  }
}

void SdlRenderer::DrawText(const engine::DrawItem& item, bool world) {
  if (!glyphs_ || item.FontSize <= 0.0f) {
    return;
  }
  const Mapping mapping{item.Transform, world};
  const float pixelsPerUnit = PixelScale(mapping);
  const float wanted = item.FontSize * pixelsPerUnit;
  // Written as a negated comparison because every comparison with a NaN is false, so a plain "less
  // than" would let one through to the rounding below.
  if (!(wanted >= 0.5f)) {
    return;  // too small to read (or not a number)
  }
  // Glyphs are rendered at most at the font's largest size and scaled up beyond it.
  const std::int32_t pixelSize =
      TtfFont::ClampSize(static_cast<std::int32_t>(std::lround(std::min(wanted, 4096.0f))));
  // Converts the glyph bitmap's pixels back to own-space units, so the mapping can scale them
  // again. A font size of 0.5 rendered at 50 pixels gives 0.01, and a glyph 30 pixels wide spans
  // 0.3 units. The same ratio enlarges glyphs when ClampSize returned less than was wanted.
  const float unitsPerPixel = item.FontSize / static_cast<float>(pixelSize);
  const float em = item.FontSize;
  ForEachGlyph(
      item, world, [&](char32_t c, float pen, float top, float advance, engine::Color colour) {
        const Reach reach = GlyphReach(pen, top, advance, em);
        // Tested with the bound from GlyphReach, because the real size is known only once the
        // glyph has been fetched from the cache, which this test avoids for glyphs out of view.
        if (!Meets(QuadOf(mapping, pen, reach.bottom, reach.right, top), clip_)) {
          return;
        }
        const Glyph& glyph = glyphs_->Get(c, pixelSize);
        if (glyph.Texture != nullptr) {
          DrawQuad(QuadOf(mapping, pen, top - static_cast<float>(glyph.Height) * unitsPerPixel,
                          pen + static_cast<float>(glyph.Width) * unitsPerPixel, top),
                   glyph.Texture, ToSdl(colour));
        }
      });
}

template <typename Visit>
void SdlRenderer::ForEachGlyph(const engine::DrawItem& item, bool world, Visit&& visit) const {
  const engine::LaidOutText& text = item.Text;
  const TextOrigin origin = OriginOf(item, world);
  for (size_t lineIndex = 0; lineIndex < text.Lines.size(); ++lineIndex) {
    const engine::TextLine& line = text.Lines[lineIndex];
    // Own space has y up, so later lines have smaller tops.
    const float top = origin.top - static_cast<float>(lineIndex) * text.LineHeight;
    for (const engine::PlacedRun& run : line.Runs) {
      float pen = origin.left + line.X + run.X;
      // NextCodePoint moves pos past the character it reads, which is why the loop has no step of
      // its own.
      for (std::size_t pos = 0; pos < run.Text.size();) {
        const char32_t c = engine::NextCodePoint(run.Text, pos);
        const float advance = metrics_.Advance(c, item.FontSize);
        visit(c, pen, top, advance, run.Color);
        pen += advance;
      }
    }
  }
}

SdlRenderer::Reach SdlRenderer::GlyphReach(float pen, float top, float advance, float em) {
  // A negative advance counts as zero. With em 10, pen 5 and advance 6 the right bound is 21 and
  // the bottom lies 20 below the top. DrawText and TextBox share this bound, so the damage found
  // for a text covers the glyphs drawn for it.
  return {pen + std::max(advance, 0.0f) + em, top - 2.0f * em};
}

SdlRenderer::TextOrigin SdlRenderer::OriginOf(const engine::DrawItem& item, bool world) const {
  if (!world) {
    return {item.Area.x, item.Area.YMax()};
  }
  // The lines are aligned within the block (the wrap width, or the widest line); the block is
  // centred on the label's position.
  const float blockWidth = item.Text.BlockWidth > 0.0f ? item.Text.BlockWidth : item.Text.Width;
  // Only the width is halved: a block 4 wide starts at -2, and its lines run down from the item's
  // origin.
  return {-blockWidth * 0.5f, 0.0f};
}

SDL_Rect SdlRenderer::ClipOf(const engine::DrawItem& item, const SDL_Rect& viewport) const {
  if (!item.Clip) {
    return viewport;
  }
  // The clip is given in canvas units, so it is mapped with the identity and not with the item's
  // own transform. YMax goes with the first corner because the top edge has the smaller y in
  // pixels.
  const Mapping canvas{engine::Matrix4::Identity(), false};
  const engine::Vector2 a = ToPixels(canvas, item.Clip->x, item.Clip->YMax());
  const engine::Vector2 b = ToPixels(canvas, item.Clip->XMax(), item.Clip->y);
  const SDL_Rect rect{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(b.x - a.x)),
                      static_cast<int>(std::ceil(b.y - a.y))};
  SDL_Rect clipped{};
  SDL_IntersectRect(&rect, &viewport, &clipped);
  return clipped;
}

void SdlRenderer::SetClip(const SDL_Rect& clip) {
  // Kept as a copy because the Meets tests in DrawItems and DrawText read it; setting SDL's clip
  // directly would leave them testing against the old one.
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::Draw(const engine::DrawList& list, const engine::DrawList* shown) {
  // Must precede FindDamage and Place, which map items through list_.
  list_ = &list;
  damage_.Clear();
  drewAll_ = true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // A view or viewport without extent would divide by zero in ToPixels, so the target is just
  // cleared to black and counts as drawn whole.
  if (list.Viewport.width <= 0.0f || list.Viewport.height <= 0.0f ||
      list.ViewMax.x <= list.ViewMin.x || list.ViewMax.y <= list.ViewMin.y) {
    SDL_RenderClear(renderer_);
    list_ = nullptr;
    return;
  }
  // Everything stays inside the letterboxed viewport; the bars stay black.
  const SDL_Rect viewport{static_cast<int>(std::lround(list.Viewport.x)),
                          static_cast<int>(std::lround(list.ScreenSize.y - list.Viewport.YMax())),
                          static_cast<int>(std::lround(list.Viewport.width)),
                          static_cast<int>(std::lround(list.Viewport.height))};
  const bool partial = shown != nullptr && FindDamage(list, *shown, viewport);
  drewAll_ = !partial;
  // Every item is placed (and its sprite counted as drawn) before any is rasterised.
  Place(list.World, viewport, false, world_);
  Place(list.Ui, viewport, true, ui_);
  if (partial) {
    KeepArtOnScreen();
    // Each area is cleared before the list is drawn into it, so translucent items do not blend
    // over their earlier selves. Clip, blend mode and colour are set again on every pass because
    // DrawItems changes them. With no damage the loop does not run and the target stays untouched.
    for (const SDL_Rect& area : damage_.Rects()) {
      SDL_RenderSetClipRect(renderer_, &area);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &area);
      DrawItems(viewport, area);
    }
  } else {
    Clear(viewport);
    DrawItems(viewport, viewport);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  list_ = nullptr;
}

bool SdlRenderer::GroundCoversViewport(const SDL_Rect& viewport) const {
  // A world item would be drawn before the UI, over pixels that had not been cleared, so any of
  // them rules the shortcut out.
  if (!list_->World.empty() || list_->Ui.empty()) {
    return false;
  }
  const engine::DrawItem& first = list_->Ui.front();
  // Reads what Place stored for the first UI item, so it is valid only after the UI list has been
  // placed.
  const Placed& place = ui_.front();
  if (first.Kind != engine::DrawKind::UiImage || ImageOf(first.Sprite) != nullptr ||
      ToSdl(first.Color).a != 255 || !place.quad ||
      SDL_RectEquals(&place.clip, &viewport) == SDL_FALSE) {
    return false;
  }
  const std::optional<SDL_FRect> rect = Upright(*place.quad);
  if (!rect) {
    return false;
  }
  // As SDL's software renderer turns the rectangle into pixels: each of its numbers cut to an
  // integer on its own.
  const int x = static_cast<int>(std::clamp(rect->x, -1e6f, 1e6f));
  const int y = static_cast<int>(std::clamp(rect->y, -1e6f, 1e6f));
  // Cutting each number separately can lose a pixel: x 0.6 and width 99.6 become 0 and 99, which
  // does not cover a viewport 100 wide. The clamp keeps the conversion to int defined.
  const int w = static_cast<int>(std::clamp(rect->w, 0.0f, 1e6f));
  const int h = static_cast<int>(std::clamp(rect->h, 0.0f, 1e6f));
  return x <= viewport.x && y <= viewport.y && x + w >= viewport.x + viewport.w &&
         y + h >= viewport.y + viewport.h;
}

void SdlRenderer::Clear(const SDL_Rect& viewport) {
  if (!GroundCoversViewport(viewport)) {
    SDL_RenderClear(renderer_);
    return;
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Top and bottom bars span the full width, and the side bars only the viewport's height, so none
  // overlap. For a target of 1000 by 800 and a viewport 800 wide at x 100, the first two are empty
  // and skipped, and the others cover 0 to 100 and 900 to 1000. The fill colour is the black that
  // Draw set, as nothing in between draws.
  const SDL_Rect bars[] = {
      {0, 0, width, viewport.y},
      {0, viewport.y + viewport.h, width, height - viewport.y - viewport.h},
      {0, viewport.y, viewport.x, viewport.h},
      {viewport.x + viewport.w, viewport.y, width - viewport.x - viewport.w, viewport.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) {
      SDL_RenderFillRect(renderer_, &bar);
    }
  }
}

void SdlRenderer::DrawItems(const SDL_Rect& viewport, const SDL_Rect& area) {
  const auto within = [&area](const SDL_Rect& clip) {
    SDL_Rect both{};
    SDL_IntersectRect(&clip, &area, &both);
    return both;
  };
  SetClip(within(viewport));
  for (std::size_t i = 0; i < list_->World.size(); ++i) {
    const engine::DrawItem& item = list_->World[i];
    // Tested again although Place did so, because the clip is now also cut to the area being
    // redrawn.
    if (item.Kind == engine::DrawKind::Sprite && world_[i].quad && Meets(*world_[i].quad, clip_)) {
      DrawSprite(item, *world_[i].quad);
    } else if (item.Kind == engine::DrawKind::Text) {
      DrawText(item, true);
    }
  }
  for (std::size_t i = 0; i < list_->Ui.size(); ++i) {
    const engine::DrawItem& item = list_->Ui[i];
    // Set for every UI item, as each may have its own clip, and before the test that reads clip_.
    // The UI loop comes second so that the canvas lies over the world.
    SetClip(within(ui_[i].clip));
    if (item.Kind == engine::DrawKind::UiImage && ui_[i].quad && Meets(*ui_[i].quad, clip_)) {
      DrawUiImage(item, *ui_[i].quad);
    } else if (item.Kind == engine::DrawKind::UiText) {
      DrawText(item, false);
    }
  }
}

bool SdlRenderer::FindDamage(const engine::DrawList& list, const engine::DrawList& shown,
                             const SDL_Rect& viewport) {
  // Returns before any damage is added, so damage_ stays empty when the whole list has to be
  // drawn.
  if (shown.World.size() != list.World.size() || shown.Ui.size() != list.Ui.size() ||
      shown.Viewport != list.Viewport || shown.ViewMin != list.ViewMin ||
      shown.ViewMax != list.ViewMax || shown.ScreenSize != list.ScreenSize ||
      shown.CanvasScale != list.CanvasScale || shown.HasCamera != list.HasCamera) {
    return false;
  }
  // Both lists map to the screen alike (the same view): each item's bounds, old and new, are
  // found with this one's mapping.
  for (std::size_t i = 0; i < list.World.size(); ++i) {
    if (!(list.World[i] == shown.World[i])) {
      // Both places are needed: the old one to uncover what lay behind the item, the new one to
      // show it. Items are compared by position in the list, so two different items that swap
      // places both count as changed, which also covers a change in their order.
      AddDamage(shown.World[i], true, viewport);
      AddDamage(list.World[i], true, viewport);
    }
  }
  for (std::size_t i = 0; i < list.Ui.size(); ++i) {
    if (!(list.Ui[i] == shown.Ui[i])) {
      AddDamage(shown.Ui[i], false, viewport);
      AddDamage(list.Ui[i], false, viewport);
    }
  }
  return true;
}

void SdlRenderer::AddDamage(const engine::DrawItem& item, bool world, const SDL_Rect& viewport) {
  std::optional<Quad> quad;
  if (item.Kind == engine::DrawKind::Sprite) {
    quad = SpriteQuad(item);
  } else if (item.Kind == engine::DrawKind::UiImage) {
    quad = UiImageQuad(item);
  } else {
    quad = TextBox(item, world);
  }
  if (!quad) {
    return;  // it leaves no pixel
  }
  const SDL_FRect bounds = BoundsOf(*quad);
  // A pixel's worth of margin and more: smooth scaling reads a texel past an edge, and a
  // rotated quad's edge pixels are decided by their centres.
  constexpr float kMargin = 2.0f;
  static constexpr float kFar = 1e6f;  // beyond any screen; keeps the conversion defined
  const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  // The edges are rounded outwards and the size is measured from the rounded start. Bounds from
  // 10.3 to 15.3 become 8.3 to 17.3 with the margin, and so a box from 8 to 18.
  const int x0 = pixel(std::floor(bounds.x - kMargin));
  const int y0 = pixel(std::floor(bounds.y - kMargin));
  const SDL_Rect box{x0, y0, pixel(std::ceil(bounds.x + bounds.w + kMargin)) - x0,
                     pixel(std::ceil(bounds.y + bounds.h + kMargin)) - y0};
  damage_.Add(box, world ? viewport : ClipOf(item, viewport));
}

std::optional<SdlRenderer::Quad> SdlRenderer::TextBox(const engine::DrawItem& item,
                                                      bool world) const {
  const float em = std::max(item.FontSize, 0.0f);
  const float top = OriginOf(item, world).top;
  // Starting from an inverted, infinite range lets the first glyph set both ends, and leaves left
  // greater than right when there is none.
  float left = std::numeric_limits<float>::infinity();
  float right = -left;
  float bottom = top;
  ForEachGlyph(item, world, [&](char32_t, float pen, float lineTop, float advance, engine::Color) {
    const Reach reach = GlyphReach(pen, lineTop, advance, em);
    left = std::min(left, pen);
    right = std::max(right, reach.right);
    bottom = std::min(bottom, reach.bottom);
  });
  if (!(left <= right)) {
    return std::nullopt;  // no glyph
  }
  return QuadOf({item.Transform, world}, left, bottom, right, top);
}

void SdlRenderer::KeepArtOnScreen() {
  for (std::size_t i = 0; i < list_->World.size(); ++i) {
    if (list_->World[i].Kind == engine::DrawKind::Sprite && world_[i].quad) {
      // The returned art is dropped on purpose; asking for it is what counts. MarkDrawn stamps the
      // image, but each texture carries its own frame stamp, and ReleaseDrawnBefore goes by that
      // one. ArtFor renews it for the size on screen.
      SpriteArt(list_->World[i]);
    }
  }
  for (std::size_t i = 0; i < list_->Ui.size(); ++i) {
    if (list_->Ui[i].Kind == engine::DrawKind::UiImage && ui_[i].quad) {
      UiImageArt(list_->Ui[i]);
    }
  }
}

}  // namespace lv::platform
