/*
 * Add clips a rectangle to the bounds, merges it with those it overlaps and limits how many are
 * held.
 */
#include "platform/sdl/DamageRegion.h"

#include <algorithm>

namespace lv::platform {

void DamageRegion::Add(const SDL_Rect& rect, const SDL_Rect& bounds) {
  SDL_Rect added{};
  if (SDL_IntersectRect(&rect, &bounds, &added) == SDL_FALSE) {
    return;
  }
  // A merged box may now reach a rectangle already passed, so the scan restarts; each merge
  // removes one, so it ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (SDL_HasIntersection(&*it, &added) == SDL_TRUE) {
        SDL_UnionRect(&*it, &added, &added);
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(added);
  if (rects_.size() > kMaxRects) {
    SDL_Rect all = rects_.front();
    for (const SDL_Rect& held : rects_) {
      SDL_UnionRect(&all, &held, &all);
    }
    rects_.assign(1, all);
  }
}

}  // namespace lv::platform
