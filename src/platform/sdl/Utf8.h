#pragma once

#include <string>
#include <string_view>

namespace lv::platform {

// The code points of UTF-8 text. A malformed byte becomes U+FFFD and decoding goes on with the
// next byte, so broken text shows a replacement glyph instead of stopping the label.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace lv::platform
