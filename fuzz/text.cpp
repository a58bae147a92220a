// The text of labels, which the story writes: the colour tags, the UTF-8 walk and the line
// layout over the real font's glyph lookup (the bundled font, as the game opens it).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/TtfFont.h"
#include "platform/sdl/TtfTextMetrics.h"

namespace {

lv::platform::TtfTextMetrics& Metrics() {
  static lv::platform::TtfTextMetrics* metrics = [] {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
      std::abort();
    }
    auto bytes = lv::platform::SdlFiles::ReadFile(std::string(LV_ASSETS_DIR) +
                                                  "/fonts/NotoSansCJKsc-Subset.otf");
    std::string error;
    auto font = bytes ? lv::platform::TtfFont::FromBytes(std::move(*bytes), &error) : nullptr;
    if (!font) {
      std::fprintf(stderr, "the bundled font does not open: %s\n", error.c_str());
      std::abort();
    }
    return new lv::platform::TtfTextMetrics(font.release());
  }();
  return *metrics;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t before = pos;
    lv::engine::NextCodePoint(text, pos);
    if (pos <= before || pos > text.size()) {
      std::fprintf(stderr, "the UTF-8 walk went from %zu to %zu\n", before, pos);
      std::abort();
    }
  }
  const auto spans = lv::engine::RichText::Parse(text, lv::engine::Color{1, 1, 1, 1});
  const std::string plain = lv::engine::RichText::PlainText(text);
  // The wrap width comes from the first byte, so narrow, wide and unwrapped layouts are all tried.
  const float wrap = size == 0 ? 0.0f : static_cast<float>(data[0] % 16) * 40.0f;
  const auto laidOut = lv::engine::TextLayout::Layout(spans, 36.0f, wrap,
                                                      lv::engine::TextAlignment::Center, Metrics());
  if (!(laidOut.Height >= 0.0f) || !(laidOut.Width >= 0.0f)) {
    std::fprintf(stderr, "a layout of negative or NaN size\n");
    std::abort();
  }
  (void)plain;
  return 0;
}
