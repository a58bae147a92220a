#pragma once

#include <string>

#include "engine/math/Color.h"

namespace lv::demo {

// The demonstration's pictures, as SVG text: drawn here so the demo needs no asset files.
// Colours are plain and distinct so a screenshot can be checked pixel by pixel.
struct DemoArt {
  // 1080 x 1920: fills the reference screen.
  static std::string Background();
  // 160 x 160 (one world unit) squares and a circle.
  static std::string Square(const std::string& fill);
  static std::string Circle(const std::string& fill);

  static constexpr const char* kBackgroundColour = "#203050";
  static constexpr const char* kMoverColour = "#30c060";
  static constexpr const char* kPulseColour = "#f09020";
  static constexpr const char* kTokenColour = "#a040e0";
  static constexpr engine::Color kGaugeBack{224 / 255.0f, 224 / 255.0f, 224 / 255.0f, 1.0f};
  static constexpr engine::Color kGaugeFill{208 / 255.0f, 48 / 255.0f, 48 / 255.0f, 1.0f};
};

}  // namespace lv::demo
