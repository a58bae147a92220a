/*
 * Decodes UTF-8 strictly: the lead byte gives the length and the others add six bits each.
 */
#include "platform/sdl/Utf8.h"

namespace lv::platform {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      length = 1;
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      value = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      // Example: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
      value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 gives 0, below 0x80), surrogates and values past U+10FFFF.
    valid = valid && value >= kMinimum[length] && value <= 0x10FFFF &&
            !(value >= 0xD800 && value <= 0xDFFF);
    if (!valid) {
      out.push_back(U'\uFFFD');
      // Moves on by one byte, whatever length the lead announced, so a cut-off E4 BD gives two
      // replacements.
      ++i;
      continue;
    }
    out.push_back(value);
    i += length;
  }
  return out;
}

}  // namespace lv::platform
