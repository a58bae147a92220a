#pragma once

#include <SDL_rect.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "platform/sdl/DamageRegion.h"
#include "platform/sdl/SdlSpriteImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lv::platform {

class GlyphCache;
class TtfFont;

// Draws the engine's draw list with an SDL renderer: world sprites and labels through the main
// camera's view, then the UI canvas over the letterboxed viewport, with black bars around it.
//
// Every item is drawn as textured triangles, so rotation, scale, tint and alpha come out of the
// item's transform and colour without extra render passes; art of one colour and plain UI
// rectangles are the same triangles without a texture. Text is drawn glyph by glyph from the
// glyph cache at the pen positions of the engine's layout, each run in its colour.
//
// An item whose quad lies wholly outside the clip rectangle in force (the viewport, or the UI
// item's clip) is skipped before its texture is asked for: it is neither rasterised nor counted
// as drawn, so a texture it has is let go as if it were not in the list. Glyphs likewise, one by
// one, before they are rendered.
class SdlRenderer {
 public:
  // font may be nullptr: text is then not drawn. metrics: the ones the layout was made with.
  SdlRenderer(SDL_Renderer* renderer, TtfFont* font, const engine::TextMetrics& metrics);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the target and draws the list (without presenting it).
  //
  // Given `shown`, the list whose picture the target holds now (a software renderer's window
  // keeps its pixels from one present to the next), only where the two lists differ is drawn
  // again: every pixel there is cleared and drawn from the whole list, clipped to it, and the
  // rest is left as it is. The same picture comes out. A list with another view or another
  // number of items is drawn whole.
  void Draw(const engine::DrawList& list, const engine::DrawList* shown = nullptr);

  // Whether the last Draw drew the whole list; if not, what it drew again (nothing at all when
  // the two lists were equal).
  bool DrewAll() const { return drewAll_; }
  const DamageRegion& LastDamage() const { return damage_; }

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
  // A quad on screen: its corners from its own top left, clockwise on screen, and the part of the
  // texture it shows (t0 at its top).
  struct Quad {
    std::array<engine::Vector2, 4> corners;
    float s0 = 0.0f;
    float t0 = 0.0f;
    float s1 = 1.0f;
    float t1 = 1.0f;
  };

  engine::Vector2 ToPixels(const Mapping& mapping, float u, float v) const;
  // The quad of own-space corners (x0, y0)-(x1, y1), showing the whole texture.
  Quad QuadOf(const Mapping& mapping, float x0, float y0, float x1, float y1) const;
  // Whether the quad's bounding box meets the clip rectangle: one that does not leaves no pixel.
  static bool Meets(const Quad& quad, const SDL_Rect& clip);
  // The rectangle an upright (unrotated, unsheared) quad covers; nullopt for any other quad.
  static std::optional<SDL_FRect> Upright(const Quad& quad);
  // The quads of a sprite and of a UI image (its filled part); none when the item shows nothing.
  std::optional<Quad> SpriteQuad(const engine::DrawItem& item) const;
  std::optional<Quad> UiImageQuad(const engine::DrawItem& item) const;
  void DrawQuad(const Quad& quad, SDL_Texture* texture, SDL_Color color) const;
  // A quad of one colour, without a texture: replacing what is behind it where it is opaque.
  void DrawFill(const Quad& quad, SDL_Color color) const;
  // A sprite's art tinted by the item's colour: its texture, or a fill of its one colour.
  void DrawArt(const Quad& quad, const SdlSpriteImage& image, const SdlSpriteImage::Art& art,
               engine::Color tint) const;
  // Where one item of the list goes: the clip in force for it, and its image's quad, if it has
  // one that meets the clip.
  struct Placed {
    SDL_Rect clip{};
    std::optional<Quad> quad;
  };
  // Places every item of a list (in the viewport, or in each item's own clip within it for the
  // UI), and counts every sprite the frame shows on screen as drawn before any is rasterised, so
  // that making room for the frame's new textures never lets go of one the same frame needs.
  void Place(const std::vector<engine::DrawItem>& items, const SDL_Rect& viewport, bool ownClips,
             std::vector<Placed>& placed) const;
  // Whether the first item drawn is an opaque plain rectangle over the whole viewport (a scene's
  // ground), which leaves nothing of a clear of the viewport to be seen.
  bool GroundCoversViewport(const SDL_Rect& viewport) const;
  // Clears the target, or only the bars around the viewport when the ground covers the rest:
  // on a software renderer a clear of a phone's screen is a write of some 8 MB.
  void Clear(const SDL_Rect& viewport);
  // Draws every placed item that meets `area`, clipped to it, over what is there.
  void DrawItems(const SDL_Rect& viewport, const SDL_Rect& area);
  // The part of the target where `list` and `shown` differ, in damage_; false when they cannot
  // be compared item by item (all of it is to be drawn).
  bool FindDamage(const engine::DrawList& list, const engine::DrawList& shown,
                  const SDL_Rect& viewport);
  // Adds the pixels an item may touch, within its clip, to damage_.
  void AddDamage(const engine::DrawItem& item, bool world, const SDL_Rect& viewport);
  // The box of every pixel a text item's glyphs may cover, as DrawText bounds them before
  // rendering; none when it has no glyph.
  std::optional<Quad> TextBox(const engine::DrawItem& item, bool world) const;
  // Calls visit(codepoint, pen, top, advance, colour) for each glyph of a text item, where
  // DrawText puts it: the pen on the line's top, in the item's own space.
  template <typename Visit>
  void ForEachGlyph(const engine::DrawItem& item, bool world, Visit&& visit) const;
  // A glyph's picture starts at the pen on the line's top; before it is rendered, its size is
  // bounded by its advance and one em more across, and two ems down (the bundled font's reach
  // 0.17 em past the advance and 1.5 em down).
  struct Reach {
    float right = 0.0f;
    float bottom = 0.0f;
  };
  static Reach GlyphReach(float pen, float top, float advance, float em);
  // The screen box of a quad's corners: x, y, width and height.
  static SDL_FRect BoundsOf(const Quad& quad);
  // Asks every placed sprite and UI image for its art before a partial frame draws anything:
  // those it leaves alone stay on screen, so their textures must count as drawn before room is
  // made for any new one.
  void KeepArtOnScreen();
  void DrawSprite(const engine::DrawItem& item, const Quad& quad);
  void DrawUiImage(const engine::DrawItem& item, const Quad& quad);
  // The art a sprite or UI image is drawn with at its size on screen (asked for, so counted as
  // drawn); none for a plain rectangle.
  SdlSpriteImage::Art SpriteArt(const engine::DrawItem& item) const;
  SdlSpriteImage::Art UiImageArt(const engine::DrawItem& item) const;
  void DrawText(const engine::DrawItem& item, bool world);
  // Screen pixels per own-space unit along the item's vertical axis.
  float PixelScale(const Mapping& mapping) const;
  // The item's clip rectangle within the viewport (the viewport itself when it has none).
  SDL_Rect ClipOf(const engine::DrawItem& item, const SDL_Rect& viewport) const;
  void SetClip(const SDL_Rect& clip);
  TextOrigin OriginOf(const engine::DrawItem& item, bool world) const;

  SDL_Renderer* renderer_;
  TtfFont* font_;
  const engine::TextMetrics& metrics_;
  std::unique_ptr<GlyphCache> glyphs_;
  const engine::DrawList* list_ = nullptr;
  SDL_Rect clip_{};  // the clip rectangle in force while a list is drawn
  // The places of the list's items, in its order, kept from frame to frame for their memory.
  std::vector<Placed> world_;
  std::vector<Placed> ui_;
  DamageRegion damage_;
  bool drewAll_ = true;
};

}  // namespace lv::platform
