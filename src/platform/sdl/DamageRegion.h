#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <vector>

namespace lv::platform {

// The parts of a frame that must be drawn again: a few pixel rectangles that do not overlap.
//
// A rectangle that overlaps one already held is merged with it (their bounding box), again until
// it overlaps none, so no pixel is drawn twice; past kMaxRects the region becomes the bounding
// box of all, since every rectangle costs a pass over the draw list.
class DamageRegion {
 public:
  static constexpr std::size_t kMaxRects = 4;

  // Adds the part of `rect` inside `bounds`; an empty rectangle adds nothing.
  void Add(const SDL_Rect& rect, const SDL_Rect& bounds);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<SDL_Rect>& Rects() const { return rects_; }

 private:
  std::vector<SDL_Rect> rects_;
};

}  // namespace lv::platform
