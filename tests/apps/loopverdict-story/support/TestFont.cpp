/*
 * Assembles a font file byte by byte that holds a single table, the character map. Format12 and
 * Format4 each build one kind of subtable from the same ranges, and MakeFontBytes puts the map
 * header and the font's table directory in front. Put writes every number, so field order and
 * widths in these functions are the file layout itself.
 */
#include "TestFont.h"

#include <fstream>

namespace lv::story::test {
namespace {

// Appends the low bytes of value with the most significant first, as font files need; 0x1234 in 2
// bytes gives 12 34. Higher bits are dropped silently.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

std::string Format12(const std::vector<std::pair<char32_t, char32_t>>& ranges) {
  std::string table;
  Put(table, 12, 2);
  Put(table, 0, 2);
  Put(table, static_cast<std::uint32_t>(16 + 12 * ranges.size()), 4);
  Put(table, 0, 4);
  Put(table, static_cast<std::uint32_t>(ranges.size()), 4);
  // Glyph numbers run on across ranges: after 0x20 to 0x7E, which takes 95 glyphs, the next range
  // starts at glyph 96.
  std::uint32_t glyph = 1;
  for (const auto& [first, last] : ranges) {
    Put(table, first, 4);
    Put(table, last, 4);
    Put(table, glyph, 4);
    glyph += last - first + 1;
  }
  return table;
}

std::string Format4(const std::vector<std::pair<char32_t, char32_t>>& ranges) {
  auto segments = ranges;
  // Format 4 requires a last segment ending at 0xFFFF. Ranges must be ascending and fit in 16
  // bits.
  segments.emplace_back(0xFFFF, 0xFFFF);
  const auto count = static_cast<std::uint32_t>(segments.size());
  std::string table;
  Put(table, 4, 2);
  // 14 header bytes, 2 of padding and 8 per segment: two segments give 32.
  Put(table, 16 + 8 * count, 2);
  Put(table, 0, 2);
  Put(table, 2 * count, 2);
  Put(table, 0, 6);  // search range, entry selector, range shift: unused by readers here
  for (const auto& s : segments) {
    Put(table, s.second, 2);
  }
  Put(table, 0, 2);
  for (const auto& s : segments) {
    Put(table, s.first, 2);
  }
  // Glyphs are (code + delta) modulo 65536. For first 0x20 the delta is 0xFFE1, and the sum
  // 0x10001 wraps to 1.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // Delta such that the first code point maps to glyph 1 (the end marker maps to 0).
    const std::uint32_t delta = i + 1 == segments.size() ? 1 : (0x10001u - segments[i].first);
    Put(table, delta & 0xFFFF, 2);
  }
  // A zero range offset tells readers to use the delta alone.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    Put(table, 0, 2);
  }
  return table;
}

}  // namespace

std::string MakeFontBytes(const std::vector<std::pair<char32_t, char32_t>>& ranges, bool format4) {
  std::string cmap;
  Put(cmap, 0, 2);
  Put(cmap, 1, 2);
  Put(cmap, 3, 2);
  Put(cmap, format4 ? 1 : 10, 2);
  // The subtable starts after the 4-byte map header and one 8-byte encoding record.
  Put(cmap, 12, 4);
  cmap += format4 ? Format4(ranges) : Format12(ranges);
  std::string font;
  Put(font, 0x00010000, 4);
  Put(font, 1, 2);
  Put(font, 0, 6);
  Put(font, 0x636D6170, 4);  // "cmap"
  Put(font, 0, 4);
  // The map follows the 12-byte font header and its one 16-byte table record.
  Put(font, 12 + 16, 4);
  Put(font, static_cast<std::uint32_t>(cmap.size()), 4);
  return font + cmap;
}

std::string WriteFixtureFont(const std::string& folder) {
  const std::string path = folder + "/fixture-font.ttf";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << MakeFontBytes(
      {{0x20, 0x7E}, {0x3000, 0x303F}, {0x4E00, 0x9F97}, {0x9F99, 0x9FFF}, {0xFF00, 0xFFEF}});
  return path;
}

}  // namespace lv::story::test
