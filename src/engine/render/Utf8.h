#pragma once

#include <string>
#include <string_view>

namespace lv::engine {

// Reads one code point from text at `pos` and moves pos past it. A malformed sequence reads as
// U+FFFD and moves one byte, so any byte string can be walked.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace lv::engine
