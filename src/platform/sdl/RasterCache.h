#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ZSTD_DCtx_s;

namespace lv::platform {

// Rasterised SVG art kept on disk between runs, so that a start shows the art of the last one
// without rasterising it again (a full-screen background takes tens of milliseconds to rasterise
// and well under one to read back).
//
// An entry is the RGBA32 pixels of one SVG file rasterised for one pixel height, compressed with
// zstd (flat vector art shrinks a hundredfold) behind a header that names the file's bytes (their
// length and hash), the rasteriser's version, the height asked for and the size made (a pixel
// more or less than asked, as the rasteriser rounds). Each band of kBandRows rows is a zstd frame
// of its own, which a read decodes in one call straight into the band. Art whose pixels are all
// one colour keeps only that colour, in the header, and no pixels at all: reading it back decodes
// nothing. An entry is found by the hash of the file's bytes and the height asked for, so changed
// art or another window size simply misses. The header carries a checksum of its own and each
// frame's checksum covers its pixels: a torn or damaged entry is refused and removed, never drawn.
// Entries are written to a temporary and renamed into place, so a reader sees a whole one or none;
// they are not fsynced (a lost entry is only rasterised again). The folder is kept under a size
// bound, the least recently used going first.
//
// Pixels are read back a band of rows at a time, so the whole picture need never be in memory
// beside its texture. Used from the frame thread only.
class RasterCache {
 public:
  struct Size {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Opaque = false;  // every pixel fully opaque
    // Every pixel exactly this (R, G, B, A): the entry keeps no pixels, and a read gives no rows.
    std::optional<std::array<std::uint8_t, 4>> Colour;
  };
  // Told the entry's size (and its one colour, if it has one) before any row; false stops the
  // reading.
  using BeginFn = std::function<bool(const Size&)>;
  // Given `rows` rows from row `top` on, `pitch` bytes apart; false stops the reading.
  using RowsFn = std::function<bool(std::int32_t top, std::int32_t rows, const std::uint8_t* pixels,
                                    std::size_t pitch)>;

  // An empty folder keeps nothing. `rasterizerVersion` names what made the pixels: entries of
  // another version are not used.
  RasterCache(std::string folder, std::uint32_t rasterizerVersion,
              std::uint64_t maxBytes = kDefaultMaxBytes);

  bool Enabled() const { return !folder_.empty(); }
  const std::string& Folder() const { return folder_; }

  // Reads the pixels kept for `file` rasterised for `height` into the callbacks; false when none
  // are kept, they are damaged (the entry is then removed) or a callback stopped the reading. Rows
  // given before a false are not to be used.
  bool Read(std::span<const std::uint8_t> file, std::int32_t height, const BeginFn& begin,
            const RowsFn& rows);
  // Keeps the RGBA32 pixels of `file` rasterised for `height` (of `size`, rows `pitch` bytes
  // apart); false when they could not be written (the cache then stays as it was). Where
  // `size` gives the one colour of all the pixels, only that is kept and `pixels` may be nullptr.
  bool Store(std::span<const std::uint8_t> file, std::int32_t height, const Size& size,
             const std::uint8_t* pixels, std::size_t pitch);

  // The name of the entry for a file's bytes at a height, inside the folder.
  static std::string EntryName(std::span<const std::uint8_t> file, std::int32_t height);

  static constexpr std::uint64_t kDefaultMaxBytes = 32ull * 1024 * 1024;
  // Rows read back at once: a band of a 1080-pixel-wide picture is about a quarter MiB.
  static constexpr std::int32_t kBandRows = 64;
  static constexpr const char* kEntrySuffix = ".lvraster";

 private:
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  // What an entry is looked for by: the file's length and hash, and the height asked for.
  struct Key {
    std::uint64_t FileLength = 0;
    std::uint64_t FileHash = 0;
    std::int32_t Height = 0;
  };
  enum class Outcome { Read, Missing, Damaged, Stopped };
  static Key KeyOf(std::span<const std::uint8_t> file, std::int32_t height);
  static std::string EntryName(const Key& key);
  Outcome ReadEntry(const std::string& path, const Key& key, const BeginFn& begin,
                    const RowsFn& rows);
  bool WriteEntry(const std::string& path, const Key& key, const Size& size,
                  const std::uint8_t* pixels, std::size_t pitch);
  // Writes the bands of pixels after the header, each a zstd frame with its checksum.
  bool WriteBands(std::FILE* out, const Size& size, const std::uint8_t* pixels, std::size_t pitch);
  // Decodes the bands that follow the header into `rows`.
  Outcome ReadBands(std::FILE* in, const Size& size, const RowsFn& rows);
  // The most bytes the bands of a picture of this size can take compressed.
  static std::size_t CompressedBound(std::size_t rowBytes, std::int32_t height);
  // Reads what is left of the file into input_; false past `bound` bytes or on a read error.
  bool ReadRest(std::FILE* in, std::size_t bound);
  // Removes the least recently used entries (and temporaries left by killed runs) while the
  // folder holds more than the bound.
  void Trim();

  std::string folder_;
  std::uint32_t version_;
  std::uint64_t maxBytes_;
  // Bytes written since the folder was last measured; none known at first.
  std::optional<std::uint64_t> heldBytes_;
  std::vector<std::uint8_t> band_;
  std::vector<std::uint8_t> input_;
  struct DecoderFree {
    void operator()(ZSTD_DCtx_s* decoder) const;
  };
  // zstd's decoding state, kept from one read to the next rather than allocated for each.
  std::unique_ptr<ZSTD_DCtx_s, DecoderFree> decoder_;
};

}  // namespace lv::platform
