#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv::story {

// Which characters a font file can draw, read from its character map ("cmap" table, formats 4
// and 12) of a TrueType or OpenType file, or of the first font of a collection. The file is
// checked bounds by bounds: a short or malformed file gives an error, never a bad read.
class FontCoverage {
 public:
  // The coverage of the font at path; nullopt and a reason in error when it cannot be read.
  static std::optional<FontCoverage> Load(const std::string& path, std::string& error);
  // The same from the file's bytes.
  static std::optional<FontCoverage> FromBytes(const std::string& bytes, std::string& error);

  // True when the font maps the code point to a glyph other than the missing-glyph one.
  bool Covers(char32_t codePoint) const;

 private:
  struct Range {
    char32_t first;
    char32_t last;
  };
  std::vector<Range> ranges_;  // sorted, not overlapping

  friend class CmapReader;
};

}  // namespace lv::story
