/*
 * Finds out which code points a font maps to a real glyph. Load reads the whole file and hands its
 * bytes to FromBytes, which uses CmapReader to locate the character map, pick a subtable and turn
 * it into ranges. Every read of the bytes passes one bounds check that throws, and FromBytes turns
 * the exception into the error text. The ranges are sorted last, as Covers relies on that order.
 */
#include "FontCoverage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace lv::story {

// Reads big-endian fields of the font file, refusing any read outside it.
class CmapReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit CmapReader(const std::string& bytes) : bytes_(bytes) {}

  std::uint32_t U16(std::size_t at) const { return Read(at, 2); }
  std::uint32_t U32(std::size_t at) const { return Read(at, 4); }

  // The offset of the first font's table directory (a collection holds several fonts).
  std::size_t FontOffset() const { return U32(0) == 0x74746366u ? U32(12) : 0; }  // "ttcf"

  // Directory records are 16 bytes long and start 12 bytes in. With font 0, the third record is at
  // 12 + 32 = 44 and its table offset is read at 52. That offset counts from the start of the
  // file, also in a collection, so font is not added to it.
  std::size_t FindTable(std::size_t font, std::uint32_t tag) const {
    const std::uint32_t count = U16(font + 4);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t record = font + 12 + 16 * static_cast<std::size_t>(i);
      if (U32(record) == tag) {
        return U32(record + 8);
      }
    }
    throw std::runtime_error("the font has no character map");
  }

  // The best Unicode subtable: a full-range map (format 12) before a BMP one (format 4).
  std::size_t FindSubtable(std::size_t cmap, std::uint32_t& format) const {
    std::size_t best = 0;
    format = 0;
    const std::uint32_t count = U16(cmap + 2);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t record = cmap + 4 + 8 * static_cast<std::size_t>(i);
      const std::uint32_t platform = U16(record);
      const std::uint32_t encoding = U16(record + 2);
      const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
      if (!unicode) {
        continue;
      }
      // Subtable offsets count from the start of the cmap table, not from the file.
      const std::size_t table = cmap + U32(record + 4);
      const std::uint32_t f = U16(table);
      // Format 12 replaces format 4 but not the reverse, so the order in the file does not matter;
      // among equals the first one wins.
      if ((f == 12 && format != 12) || (f == 4 && format == 0)) {
        best = table;
        format = f;
      }
    }
    if (format == 0) {
      throw std::runtime_error("the font has no Unicode character map of format 4 or 12");
    }
    return best;
  }

  void ReadFormat12(std::size_t table, FontCoverage& coverage) const {
    // The count comes from the file and may be far too large; the loop then ends with the
    // exception of the first read past the end.
    const std::uint32_t groups = U32(table + 12);
    for (std::uint32_t i = 0; i < groups; ++i) {
      const std::size_t group = table + 16 + 12 * static_cast<std::size_t>(i);
      const std::uint32_t first = U32(group);
      const std::uint32_t last = U32(group + 4);
      const std::uint32_t glyph = U32(group + 8);
      if (last < first) {
        continue;
      }
      // A group starting at glyph 0 maps its first code point to the missing glyph.
      const std::uint32_t from = glyph == 0 ? first + 1 : first;
      if (from <= last) {
        coverage.ranges_.push_back({from, last});
      }
    }
  }

  void ReadFormat4(std::size_t table, FontCoverage& coverage) const {
    // The field holds twice the segment count. Four parallel arrays follow, with two padding bytes
    // after the first. For two segments and table 0 they start at 14, 20, 24 and 28.
    const std::size_t segments = U16(table + 6) / 2;
    const std::size_t ends = table + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t rangeOffsets = deltas + 2 * segments;
    // A sound map covers each BMP code point once; overlapping segments beyond that are a
    // malformed file, which must not keep the reader busy for billions of steps.
    std::size_t budget = 0x10000;
    for (std::size_t s = 0; s < segments; ++s) {
      const std::uint32_t first = U16(starts + 2 * s);
      const std::uint32_t last = U16(ends + 2 * s);
      const std::uint32_t delta = U16(deltas + 2 * s);
      const std::size_t rangeOffsetAt = rangeOffsets + 2 * s;
      const std::uint32_t rangeOffset = U16(rangeOffsetAt);
      // Stops before 0xFFFF, which closes the segment list and is no character to draw.
      for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
        if (budget-- == 0) {
          throw std::runtime_error("the font's character map is malformed");
        }
        std::uint32_t glyph = 0;
        if (rangeOffset == 0) {
          // The sum wraps at 16 bits, which lets a delta act as a negative number: 0x41 + 0xFFE3 =
          // 0x10024 gives glyph 0x24.
          glyph = (c + delta) & 0xFFFFu;
        } else {
          // The offset counts from the position of its own entry in the array, not from the table.
          // With first 0x41, c 0x43 and an offset of 4, the glyph is read 8 bytes after that
          // entry.
          const std::size_t at = rangeOffsetAt + rangeOffset + 2 * std::size_t{c - first};
          glyph = U16(at);
          // Zero is the missing glyph and must stay zero; adding the delta would make it look
          // drawable.
          if (glyph != 0) {
            glyph = (glyph + delta) & 0xFFFFu;
          }
        }
        if (glyph != 0) {
          Add(coverage, c);
        }
      }
    }
  }

 private:
  static void Add(FontCoverage& coverage, char32_t c) {
    // Extends the last range when c follows it directly: 0x41, 0x42, 0x44 become 0x41-0x42 and
    // 0x44-0x44.
    if (!coverage.ranges_.empty() && coverage.ranges_.back().last + 1 == c) {
      coverage.ranges_.back().last = c;
    } else {
      coverage.ranges_.push_back({c, c});
    }
  }

  std::uint32_t Read(std::size_t at, std::size_t size) const {
    // Compares by subtraction, since at + size could wrap for a huge offset. The first test keeps
    // the subtraction itself from wrapping.
    if (at > bytes_.size() || bytes_.size() - at < size) {
      throw std::runtime_error("the font file is cut short or malformed");
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      // The cast stops bytes from 0x80 up from being sign-extended over the higher bits.
      value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
    }
    return value;
  }

  const std::string& bytes_;
};

std::optional<FontCoverage> FontCoverage::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // Tested first because some platforms open a directory as a stream. A path that does not exist
  // is no directory and goes on to the open error.
  if (std::filesystem::is_directory(path, ec)) {
    error = "no font file in " + path;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return FromBytes(bytes.str(), error);
}

std::optional<FontCoverage> FontCoverage::FromBytes(const std::string& bytes, std::string& error) {
  try {
    const CmapReader reader(bytes);
    const std::size_t cmap = reader.FindTable(reader.FontOffset(), 0x636D6170u);  // "cmap"
    std::uint32_t format = 0;
    const std::size_t table = reader.FindSubtable(cmap, format);
    FontCoverage coverage;
    if (format == 12) {
      reader.ReadFormat12(table, coverage);
    } else {
      reader.ReadFormat4(table, coverage);
    }
    // The file may list its groups or segments out of order, but the lookup is a binary search by
    // first.
    std::sort(coverage.ranges_.begin(), coverage.ranges_.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    return coverage;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool FontCoverage::Covers(char32_t codePoint) const {
  // Finds the first range that starts after the code point and tests the end of the one before it.
  // With 0x41-0x5A and 0x61-0x7A, 0x5B lands on the first range and fails, as it lies past 0x5A.
  // Without ranges the answer is false.
  const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), codePoint,
                                   [](char32_t c, const Range& range) { return c < range.first; });
  return it != ranges_.begin() && codePoint <= std::prev(it)->last;
}

}  // namespace lv::story
