#pragma once

#include <string>

namespace lv::flow {

// A banner that slides through with a text (the new-BUG and new-keyword banners).
class IBanner {
 public:
  virtual ~IBanner() = default;
  // Shows text, slides in, holds and slides out; returns at once. A new call cuts short a
  // banner still running.
  virtual void PlayAnimation(const std::string& text) = 0;
};

}  // namespace lv::flow
