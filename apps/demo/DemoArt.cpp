/*
 * Builds small SVG documents by joining fixed markup around a fill colour; the caller's colour
 * goes into the attribute exactly as given.
 */
#include "DemoArt.h"

namespace lv::demo {

std::string DemoArt::Background() {
  // Adding needs a std::string on one side, since a literal and a const char* constant cannot be
  // joined with plus.
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920' "
             "viewBox='0 0 1080 1920'><rect width='1080' height='1920' fill='") +
         kBackgroundColour +
         "'/><rect x='0' y='1860' width='1080' height='60' fill='#101828'/></svg>";
}

std::string DemoArt::Square(const std::string& fill) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
         "<rect width='160' height='160' rx='12' fill='" +
         fill + "'/></svg>";
}

std::string DemoArt::Circle(const std::string& fill) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
         "<circle cx='80' cy='80' r='78' fill='" +
         fill + "'/></svg>";
}

}  // namespace lv::demo
