/*
 * Stores rasterised pictures in a scratch folder, reads them back and checks both the pixels and
 * which files remain on disk. An entry is found by the source file's bytes and the height asked
 * for, and its header must also agree with the reader's version and with its own checksum. Read
 * first offers the size, then hands over bands of rows, and either callback can stop it; ReadAll
 * gathers all of this into a ReadBack. A second cache object on the same folder plays the part of
 * the next run, so what it finds can only have come from disk. Entries that are damaged or from
 * another version are removed, while a reader that stops leaves them alone.
 */
#include "platform/sdl/RasterCache.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

namespace fs = std::filesystem;

// Compared for a match: the test for another rasteriser opens the same folder with this value plus
// one.
constexpr std::uint32_t kVersion = 0x020604;

using Colour = std::array<std::uint8_t, 4>;

// Copies the characters without a terminating zero, so the file's identity rests on the visible
// text alone.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// A picture whose rows differ and do not compress to nothing, `pitch` bytes a row (padding
// bytes after each row's pixels hold a marker that must never come back).
struct Picture {
  std::int32_t Width;
  std::int32_t Height;
  std::size_t Pitch;
  std::vector<std::uint8_t> Pixels;

  Picture(std::int32_t width, std::int32_t height, std::size_t padding = 0)
      : Width(width), Height(height), Pitch(static_cast<std::size_t>(width) * 4 + padding) {
    // The whole buffer is filled first and the pixel bytes are then overwritten, so the marker
    // stays in the padding. With width 37 and padding 12 a row is 160 bytes, of which the last 12
    // are padding.
    Pixels.assign(Pitch * static_cast<std::size_t>(height), 0xEE);
    // A fixed seed makes two pictures of the same size identical, so a test can build one again
    // and compare sizes or rows.
    std::uint32_t seed = 12345;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width * 4; ++x) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform.
        // The top byte is used because the low bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        // One group of eight bytes in seven is noise and the rest hold the row number, so the data
        // compresses but not to nothing. In row 0, bytes 0 to 7 are noise, 8 to 55 are zero and 56
        // to 63 are noise again. The noisy groups shift from row to row.
        Pixels[y * Pitch + x] = static_cast<std::uint8_t>((x / 8 + y) % 7 == 0 ? seed >> 24 : y);
      }
    }
  }
  // Gives the pixels without the padding, which is the form ReadAll collects.
  std::vector<std::uint8_t> Row(std::int32_t y) const {
    const auto first = Pixels.begin() + static_cast<std::ptrdiff_t>(y * Pitch);
    return {first, first + Width * 4};
  }
};

// What a read gave: the size it began with and every row, in the order given.
struct ReadBack {
  bool Ok = false;
  bool Began = false;
  RasterCache::Size Size;
  std::vector<std::vector<std::uint8_t>> Rows;
  std::vector<std::int32_t> Bands;  // rows given at once, in order
  bool InOrder = true;
};

// The height is the one asked for when storing, which can differ from the number of rows that come
// back. With acceptSize false the size is noted and then refused, like a caller that cannot use
// the picture.
ReadBack ReadAll(RasterCache& cache, const std::vector<std::uint8_t>& file, std::int32_t height,
                 bool acceptSize = true) {
  ReadBack back;
  back.Ok = cache.Read(
      file, height,
      [&](const RasterCache::Size& size) {
        back.Began = true;
        back.Size = size;
        return acceptSize;
      },
      [&](std::int32_t top, std::int32_t rows, const std::uint8_t* pixels, std::size_t pitch) {
        // A band must begin at the number of rows received so far. A gap, a repeat or a swap turns
        // the flag false, and it stays false for the rest of the read.
        back.InOrder = back.InOrder && top == static_cast<std::int32_t>(back.Rows.size());
        back.Bands.push_back(rows);
        for (std::int32_t i = 0; i < rows; ++i) {
          const std::uint8_t* row = pixels + static_cast<std::size_t>(i) * pitch;
          // Each row is copied with the width announced earlier, so the size callback must have
          // run before the first band. The copy keeps the result independent of the cache's own
          // memory once Read returns.
          back.Rows.emplace_back(row, row + back.Size.Width * 4);
        }
        return true;
      });
  return back;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  // The name is made from the file's bytes and the height asked for, with no version in it, so
  // caches of different versions share one path for the same art.
  std::string EntryPath(const std::vector<std::uint8_t>& file, std::int32_t height) const {
    return folder_.PathOf("rasters/" + RasterCache::EntryName(file, height));
  }
  // Stored as rasterised for the picture's own height, unless another is given.
  bool Store(RasterCache& cache, const std::vector<std::uint8_t>& file, const Picture& picture,
             bool opaque = false, std::int32_t asked = 0) {
    return cache.Store(file, asked > 0 ? asked : picture.Height,
                       {picture.Width, picture.Height, opaque, std::nullopt}, picture.Pixels.data(),
                       picture.Pitch);
  }
  // Stored as art of one colour: no pixels given.
  bool StoreColour(RasterCache& cache, const std::vector<std::uint8_t>& file, std::int32_t height,
                   Colour colour) {
    // The colour's fourth byte is its alpha, and the entry counts as opaque only when that is 255.
    // A null pointer and a pitch of 0 are accepted because a colour is given.
    return cache.Store(file, height, {37, height, colour[3] == 255, colour}, nullptr, 0);
  }

  // Declared before the cache, as members are initialised in this order and the cache's path is
  // taken from the folder.
  lv::testing::ScratchFolder folder_;
  RasterCache cache_{folder_.PathOf("rasters"), kVersion};
  const std::vector<std::uint8_t> svg_ = Bytes("<svg width='37' height='150'/>");
};

TEST_F(RasterCacheTest, PixelsStoredComeBackWholeInBandsOfRowsInOrder) {
  const Picture picture(37, 150, 12);  // 150 rows: two whole bands and a short one
  ASSERT_TRUE(Store(cache_, svg_, picture, true));

  RasterCache later(folder_.PathOf("rasters"), kVersion);  // the next run
  const ReadBack back = ReadAll(later, svg_, 150);
  ASSERT_TRUE(back.Ok);
  EXPECT_EQ(back.Size.Width, 37);
  EXPECT_EQ(back.Size.Height, 150);
  EXPECT_TRUE(back.Size.Opaque);
  EXPECT_FALSE(back.Size.Colour.has_value());
  EXPECT_TRUE(back.InOrder);
  // 64 + 64 + 22 = 150: a last band that is not full is given with just the rows it has.
  EXPECT_EQ(back.Bands, (std::vector<std::int32_t>{64, 64, 22}));
  ASSERT_EQ(back.Rows.size(), 150u);
  for (std::int32_t y = 0; y < 150; ++y) {
    ASSERT_EQ(back.Rows[y], picture.Row(y)) << "row " << y;
  }
  EXPECT_LT(fs::file_size(EntryPath(svg_, 150)), picture.Pixels.size()) << "kept compressed";
}

TEST_F(RasterCacheTest, ArtOfOneColourComesBackAsThatColourAndNoRows) {
  struct Case {
    const char* what;
    Colour colour;
  };
  const Case cases[] = {
      {"opaque", {0x0d, 0x0b, 0x0a, 0xff}},
      {"see-through", {0x33, 0x66, 0x99, 0x80}},
      {"transparent", {0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    // The file and height are the same for each case, so each store must replace the entry of the
    // case before.
    ASSERT_TRUE(StoreColour(cache_, svg_, 150, c.colour)) << c.what;
    RasterCache later(folder_.PathOf("rasters"), kVersion);  // the next run
    const ReadBack back = ReadAll(later, svg_, 150);
    ASSERT_TRUE(back.Ok) << c.what;
    ASSERT_TRUE(back.Size.Colour.has_value()) << c.what;
    EXPECT_EQ(*back.Size.Colour, c.colour) << c.what;
    EXPECT_EQ(back.Size.Opaque, c.colour[3] == 0xff) << c.what;
    EXPECT_EQ(back.Size.Width, 37) << c.what;
    EXPECT_EQ(back.Size.Height, 150) << c.what;
    EXPECT_TRUE(back.Rows.empty()) << c.what << ": nothing to decode";
    EXPECT_LT(fs::file_size(EntryPath(svg_, 150)), 64u) << c.what << ": no pixels kept";
  }
  // Pixels stored over it make it a picture again.
  const Picture picture(37, 150);
  ASSERT_TRUE(Store(cache_, svg_, picture));
  const ReadBack back = ReadAll(cache_, svg_, 150);
  ASSERT_TRUE(back.Ok);
  EXPECT_FALSE(back.Size.Colour.has_value());
  ASSERT_EQ(back.Rows.size(), 150u);
  EXPECT_EQ(back.Rows[149], picture.Row(149));
  EXPECT_FALSE(cache_.Store(svg_, 150, {37, 150, false, std::nullopt}, nullptr, 0))
      << "neither pixels nor a colour";
}

TEST_F(RasterCacheTest, PixelsAreFoundByTheHeightAskedForThoughTheRasteriserMadeAnother) {
  // Asked for 144 rows, a rasteriser rounding up its scale makes 145.
  const Picture picture(37, 145);
  // The last argument is the height asked for: the entry is filed under 144 while its header tells
  // of 145 rows.
  ASSERT_TRUE(Store(cache_, svg_, picture, false, 144));
  const ReadBack back = ReadAll(cache_, svg_, 144);
  ASSERT_TRUE(back.Ok);
  EXPECT_EQ(back.Size.Height, 145);
  ASSERT_EQ(back.Rows.size(), 145u);
  EXPECT_EQ(back.Rows[144], picture.Row(144));
  EXPECT_FALSE(ReadAll(cache_, svg_, 145).Ok) << "145 was never asked for";
}

TEST_F(RasterCacheTest, OnlyTheSameFileAtTheSameHeightFromTheSameRasteriserIsFound) {
  ASSERT_TRUE(Store(cache_, svg_, Picture(37, 150)));
  std::vector<std::uint8_t> edited = svg_;
  // Turns the w of width into a capital. With the length unchanged, only a key that covers the
  // content can tell the two files apart.
  edited[5] = 'W';  // same length, other art
  RasterCache otherVersion(folder_.PathOf("rasters"), kVersion + 1);
  RasterCache none("", kVersion);
  struct Case {
    const char* what;
    RasterCache* cache;
    std::vector<std::uint8_t> file;
    std::int32_t height;
  };
  const Case cases[] = {
      {"an edited file", &cache_, edited, 150},
      {"another height", &cache_, svg_, 160},
      {"no folder", &none, svg_, 150},
  };
  for (const Case& c : cases) {
    const ReadBack back = ReadAll(*c.cache, c.file, c.height);
    EXPECT_FALSE(back.Ok) << c.what;
    EXPECT_TRUE(back.Rows.empty()) << c.what;
  }
  EXPECT_FALSE(none.Store(svg_, 150, {37, 150, false, std::nullopt}, Picture(37, 150).Pixels.data(),
                          37 * 4));
  EXPECT_TRUE(ReadAll(cache_, svg_, 150).Ok) << "the entry is still there for its own file";

  // Pixels of another rasteriser would never be used again by this one: they go.
  EXPECT_FALSE(ReadAll(otherVersion, svg_, 150).Ok);
  EXPECT_FALSE(fs::exists(EntryPath(svg_, 150)));
}

TEST_F(RasterCacheTest, ADamagedEntryIsRefusedAndRemovedAndTheNextStoreReplacesIt) {
  const Picture picture(37, 150);
  // Each damage is done to an entry of pixels and to one of a single colour.
  const std::function<bool()> stores[] = {
      [&] { return Store(cache_, svg_, picture); },
      [&] {
        return StoreColour(cache_, svg_, 150, {0x12, 0x34, 0x56, 0xFF});
      },
  };
  using Damage = std::function<void(std::vector<char>&)>;
  struct Case {
    const char* what;
    Damage damage;
  };
  // The fixed offsets follow the header's layout, so a change to it must be matched here. The
  // pixel case picks byte size / 2 + 22. A one-colour entry is under 64 bytes long but reaches at
  // least byte 53, so there the change falls between bytes 49 and 53, inside the header.
  const Case cases[] = {
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 9); }},
      {"cut inside the header", [](std::vector<char>& b) { b.resize(20); }},
      {"empty", [](std::vector<char>& b) { b.clear(); }},
      {"a pixel byte changed", [](std::vector<char>& b) { b[b.size() / 2 + 22] ^= 0x5A; }},
      {"bytes after the pixels", [](std::vector<char>& b) { b.insert(b.end(), 16, 'x'); }},
      {"another magic", [](std::vector<char>& b) { b[0] = 'X'; }},
      {"another height asked for in the header", [](std::vector<char>& b) { b[32] = 0x20; }},
      {"another row count in the header", [](std::vector<char>& b) { b[40] = 0x20; }},
      {"the one-colour flag turned", [](std::vector<char>& b) { b[44] ^= 0x02; }},
      {"the colour changed", [](std::vector<char>& b) { b[49] ^= 0x01; }},
      {"the header's checksum changed", [](std::vector<char>& b) { b[53] ^= 0x40; }},
      {"an earlier layout's version", [](std::vector<char>& b) { b[8] = 3; }},
  };
  for (const auto& store : stores) {
    for (const Case& c : cases) {
      // Stored anew for each case, because the refused read of the case before has removed the
      // file.
      ASSERT_TRUE(store()) << c.what;
      const std::string path = EntryPath(svg_, 150);
      std::vector<char> bytes;
      {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      c.damage(bytes);
      {
        // The inner block closes the stream, so the damaged bytes are on disk before the cache
        // reads them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
      EXPECT_FALSE(ReadAll(cache_, svg_, 150).Ok) << c.what;
      EXPECT_FALSE(fs::exists(path)) << c.what << ": removed, so it is made again";
    }
    // A refusal must not be remembered against the file: a fresh store under the same name is read
    // again by the same cache object.
    ASSERT_TRUE(store());
    EXPECT_TRUE(ReadAll(cache_, svg_, 150).Ok);
  }
}

// Read fails here just as for a damaged entry, but the reason lies with the caller. Removing the
// entry would throw away good pixels, so the file must stay and a later read must succeed.
TEST_F(RasterCacheTest, AReaderThatStopsLeavesTheEntryInPlace) {
  ASSERT_TRUE(Store(cache_, svg_, Picture(37, 150)));
  const ReadBack refused = ReadAll(cache_, svg_, 150, false);  // e.g. no texture could be made
  EXPECT_FALSE(refused.Ok);
  EXPECT_TRUE(refused.Began);
  EXPECT_TRUE(refused.Rows.empty());
  EXPECT_TRUE(fs::exists(EntryPath(svg_, 150)));
  EXPECT_TRUE(ReadAll(cache_, svg_, 150).Ok);

  // One that wants pixels, not a colour, stops at an entry of one colour and leaves it too.
  ASSERT_TRUE(StoreColour(cache_, svg_, 150, {1, 2, 3, 255}));
  EXPECT_FALSE(ReadAll(cache_, svg_, 150, false).Ok);
  EXPECT_TRUE(fs::exists(EntryPath(svg_, 150)));
  EXPECT_TRUE(ReadAll(cache_, svg_, 150).Ok);
}

TEST_F(RasterCacheTest, OverItsBoundTheLeastRecentlyUsedEntriesGoAndLeftTemporariesToo) {
  const Picture picture(64, 64);
  // Measure one entry, then bound the folder to a little over three of them.
  RasterCache probe(folder_.PathOf("probe"), kVersion);
  // Measured in a folder of its own, so the probe's entry takes no room in the bounded one. The
  // same picture is used throughout, so one entry's size stands for the others.
  ASSERT_TRUE(Store(probe, svg_, picture));
  const std::uint64_t entry =
      fs::file_size(folder_.PathOf("probe/" + RasterCache::EntryName(svg_, 64)));
  // Three and a half entries: three fit, and a fourth brings the folder to about four, over the
  // bound, so one has to go.
  RasterCache cache(folder_.PathOf("rasters"), kVersion, entry * 3 + entry / 2);

  std::vector<std::vector<std::uint8_t>> files;
  const auto now = fs::file_time_type::clock::now();
  // The entries end up three, two and one hours old, whatever the speed of the test or the
  // resolution of the file clock.
  for (int i = 0; i < 3; ++i) {
    files.push_back(Bytes("<svg id='" + std::to_string(i) + "'/>"));
    ASSERT_TRUE(Store(cache, files.back(), picture));
    // Made an hour apart, oldest first.
    fs::last_write_time(EntryPath(files.back(), 64), now - std::chrono::hours(3 - i));
  }
  const std::string stale = folder_.PathOf("rasters/x-64.lvraster.999.tmp");
  std::ofstream(stale) << "left by a killed run";
  fs::last_write_time(stale, now - std::chrono::hours(2));
  // The read must renew the oldest entry's place. That leaves files[1], two hours old, as the
  // least recently used.
  ASSERT_TRUE(ReadAll(cache, files[0], 64).Ok);  // used now: the most recent

  // A new object has seen none of the stores and reads above, so the order of use must come from
  // the folder itself.
  RasterCache nextRun(folder_.PathOf("rasters"), kVersion, entry * 3 + entry / 2);
  files.push_back(Bytes("<svg id='3'/>"));
  ASSERT_TRUE(Store(nextRun, files.back(), picture));
  EXPECT_TRUE(fs::exists(EntryPath(files[0], 64))) << "read last: kept";
  EXPECT_FALSE(fs::exists(EntryPath(files[1], 64))) << "the least recently used goes first";
  EXPECT_TRUE(fs::exists(EntryPath(files[3], 64))) << "just made";
  EXPECT_FALSE(fs::exists(stale));
  std::uint64_t held = 0;
  // Adds up whatever is in the folder, not just the entries checked by name, so a forgotten
  // temporary would count against the bound too.
  for (const auto& item : fs::directory_iterator(folder_.PathOf("rasters"))) {
    held += item.file_size();
  }
  EXPECT_LE(held, entry * 3 + entry / 2);
}

}  // namespace
}  // namespace lv::platform
