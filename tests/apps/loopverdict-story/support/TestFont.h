#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lv::story::test {

// The bytes of a minimal font file holding only a character map: a format 12 map of the given
// inclusive code point ranges (format 4 when bmpOnly), each mapped to glyphs from 1 on.
std::string MakeFontBytes(const std::vector<std::pair<char32_t, char32_t>>& ranges,
                          bool format4 = false);

// Writes a font that draws ASCII, CJK punctuation, the CJK ideographs and the full-width forms,
// except U+9F98 "龘" (the character the fixtures use to show an undrawable text); returns its
// path.
std::string WriteFixtureFont(const std::string& folder);

}  // namespace lv::story::test
