/*
 * Stores rasterised pictures as files and streams them back in bands, treating a doubtful file as
 * a miss. A read turns the source bytes and height into a key, opens the entry of that name,
 * checks its header against the key, and then passes decompressed rows to the caller's callbacks.
 * A store writes the same layout to a temporary, renames it over the entry and trims the folder
 * when the running byte count passes the bound. Reading and writing share band_ as scratch space,
 * so a callback must not call Read or Store on the same cache.
 */
#include "platform/sdl/RasterCache.h"

#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <tuple>

namespace lv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic = {'L', 'V', 'R', 'A', 'S', 'T', 'E', 'R'};
// The layout of an entry; raise it when the header or the pixel layout changes.
constexpr std::uint32_t kFormatVersion = 4;
// The sum of what Encode writes: 8 magic, 4 format version, 4 rasteriser version, 8 length, 8
// hash, 4 each for asked height, width, height and flags, 4 colour, 4 checksum. A new field must
// change this number as well as the format version.
constexpr std::size_t kHeaderBytes = 56;
// The header's own checksum covers every byte before it.
constexpr std::size_t kCheckedBytes = kHeaderBytes - 4;
constexpr std::uint32_t kOpaqueFlag = 1;
// The picture is one colour, kept in the header; no pixels follow.
constexpr std::uint32_t kUniformFlag = 2;
constexpr std::uint32_t kKnownFlags = kOpaqueFlag | kUniformFlag;
// Bounds what a header can make a read allocate: at this width a band is 16384 * 4 * 64 bytes,
// which is 4 MiB.
constexpr std::int32_t kMaxSide = 16384;
constexpr std::size_t kBytesPerPixel = 4;
// zstd's fastest level: vector art compresses about a hundredfold at it.
constexpr int kCompressionLevel = 1;
// A temporary this old was left by a run that was killed while writing it.
constexpr auto kStaleTemporary = std::chrono::minutes(10);
constexpr const char* kTemporarySuffix = ".tmp";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct CCtxFree {
  void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};

// 64-bit FNV-1a, which xors each byte in before multiplying. Its results are part of the entry
// names and headers on disk, so changing it makes the existing entries unreachable.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) {
    hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

// The header's checksum: FNV-1a folded to 32 bits, enough to tell a damaged header from a sound
// one (what follows it has zstd's checksums).
std::uint32_t HeaderCheck(std::span<const std::uint8_t> bytes) {
  const std::uint64_t hash = Fnv1a(bytes);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The header, little-endian whatever the machine.
struct Header {
  std::uint32_t RasterizerVersion = 0;
  std::uint64_t FileLength = 0;
  std::uint64_t FileHash = 0;
  std::int32_t Asked = 0;  // the height the pixels were rasterised for
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint32_t Flags = 0;
  std::array<std::uint8_t, 4> Colour{};  // R, G, B, A of every pixel, with kUniformFlag

  std::array<std::uint8_t, kHeaderBytes> Encode() const {
    std::array<std::uint8_t, kHeaderBytes> out{};
    std::size_t at = 0;
    for (const char c : kMagic) {
      out[at++] = static_cast<std::uint8_t>(c);
    }
    // Appends the lowest `bytes` bytes of a value, least significant first: a width of 1920
    // (0x780) becomes 80 07 00 00.
    const auto put = [&](std::uint64_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) {
        out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    };
    put(kFormatVersion, 4);
    put(RasterizerVersion, 4);
    put(FileLength, 8);
    put(FileHash, 8);
    put(static_cast<std::uint32_t>(Asked), 4);
    put(static_cast<std::uint32_t>(Width), 4);
    put(static_cast<std::uint32_t>(Height), 4);
    put(Flags, 4);
    for (const std::uint8_t byte : Colour) {
      out[at++] = byte;
    }
    // Must come last, since it covers the 52 bytes already written before it.
    put(HeaderCheck({out.data(), kCheckedBytes}), 4);
    return out;
  }

  // False when the bytes are no header of this layout.
  bool Decode(const std::array<std::uint8_t, kHeaderBytes>& in) {
    if (!std::equal(kMagic.begin(), kMagic.end(), in.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
      return false;
    }
    std::size_t at = kMagic.size();
    const auto get = [&](int bytes) {
      std::uint64_t value = 0;
      for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(in[at++]) << (8 * i);
      }
      return value;
    };
    if (get(4) != kFormatVersion) {
      return false;
    }
    RasterizerVersion = static_cast<std::uint32_t>(get(4));
    FileLength = get(8);
    FileHash = get(8);
    Asked = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(4)));
    Width = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(4)));
    Height = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(4)));
    Flags = static_cast<std::uint32_t>(get(4));
    for (std::uint8_t& byte : Colour) {
      byte = in[at++];
    }
    if (get(4) != HeaderCheck({in.data(), kCheckedBytes})) {
      return false;
    }
    // A matching checksum only shows that the bytes are as written. The ranges are tested as well
    // because the read sizes its buffers from them, and an unknown flag is refused because its
    // meaning for the pixels could not be honoured.
    return Width > 0 && Height > 0 && Width <= kMaxSide && Height <= kMaxSide &&
           (Flags & ~kKnownFlags) == 0;
  }

  RasterCache::Size SizeOf() const {
    RasterCache::Size size{Width, Height, (Flags & kOpaqueFlag) != 0, std::nullopt};
    if ((Flags & kUniformFlag) != 0) {
      size.Colour = Colour;
    }
    return size;
  }
};

}  // namespace

void RasterCache::DecoderFree::operator()(ZSTD_DCtx_s* decoder) const {
  ZSTD_freeDCtx(decoder);
}

RasterCache::RasterCache(std::string folder, std::uint32_t rasterizerVersion,
                         std::uint64_t maxBytes)
    : folder_(std::move(folder)), version_(rasterizerVersion), maxBytes_(maxBytes) {
  // PathOf adds its own slash, so "art//" becomes "art". A lone "/" is kept, because stripping it
  // would leave an empty folder, which means disabled.
  while (folder_.size() > 1 && folder_.back() == '/') {
    folder_.pop_back();
  }
}

RasterCache::Key RasterCache::KeyOf(std::span<const std::uint8_t> file, std::int32_t height) {
  return {file.size(), Fnv1a(file), height};
}

std::string RasterCache::EntryName(const Key& key) {
  // Sixteen hex digits and the terminator. Zero padding keeps the hash at a fixed width: hash 0x2a
  // at height 720 gives 000000000000002a-720.lvraster. The file's length and the rasteriser's
  // version are not in the name, so ReadEntry compares them from the header.
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(key.FileHash));
  return std::string(hex.data()) + "-" + std::to_string(key.Height) + kEntrySuffix;
}

std::string RasterCache::EntryName(std::span<const std::uint8_t> file, std::int32_t height) {
  return EntryName(KeyOf(file, height));
}

bool RasterCache::Read(std::span<const std::uint8_t> file, std::int32_t height,
                       const BeginFn& begin, const RowsFn& rows) {
  if (!Enabled() || height <= 0) {
    return false;
  }
  const Key key = KeyOf(file, height);
  const std::string path = PathOf(EntryName(key));
  // Only Damaged deletes the file and only Read refreshes its time. Missing and Stopped leave it
  // as it is, since neither says anything against the entry.
  const Outcome outcome = ReadEntry(path, key, begin, rows);
  std::error_code error;
  if (outcome == Outcome::Damaged) {
    fs::remove(path, error);  // damaged or not this file's: it would only miss again
  } else if (outcome == Outcome::Read) {
    // Used now: the bound lets go of what was used least recently.
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
  }
  return outcome == Outcome::Read;
}

RasterCache::Outcome RasterCache::ReadEntry(const std::string& path, const Key& key,
                                            const BeginFn& begin, const RowsFn& rows) {
  const File in(std::fopen(path.c_str(), "rb"));
  if (!in) {
    return Outcome::Missing;
  }
  std::array<std::uint8_t, kHeaderBytes> headerBytes{};
  Header header;
  // An intact entry made by another rasteriser version, or for a file whose hash happens to be
  // equal but whose length differs, also counts as Damaged. Read then removes it, which frees the
  // name for a fresh one.
  if (std::fread(headerBytes.data(), 1, headerBytes.size(), in.get()) != kHeaderBytes ||
      !header.Decode(headerBytes) || header.RasterizerVersion != version_ ||
      header.FileLength != key.FileLength || header.FileHash != key.FileHash ||
      header.Asked != key.Height) {
    return Outcome::Damaged;
  }
  const Size size = header.SizeOf();
  if (!begin(size)) {
    return Outcome::Stopped;
  }
  if (size.Colour) {
    // The colour was all there is: nothing may follow it.
    return std::fgetc(in.get()) == EOF && std::ferror(in.get()) == 0 ? Outcome::Read
                                                                     : Outcome::Damaged;
  }
  return ReadBands(in.get(), size, rows);
}

RasterCache::Outcome RasterCache::ReadBands(std::FILE* in, const Size& size, const RowsFn& rows) {
  const std::size_t rowBytes = static_cast<std::size_t>(size.Width) * kBytesPerPixel;
  // The bound comes from the checked width and height, so a file with a long tail is given up
  // before it fills memory.
  if (!ReadRest(in, CompressedBound(rowBytes, size.Height))) {
    return Outcome::Damaged;  // larger than any entry of this size can be
  }
  if (!decoder_) {
    decoder_.reset(ZSTD_createDCtx());
    if (!decoder_) {
      return Outcome::Missing;  // out of memory: the entry itself may be sound
    }
  }
  band_.resize(rowBytes * kBandRows);
  std::size_t at = 0;
  // The last band may be shorter: a height of 150 gives bands of 64, 64 and 22 rows. WriteBands
  // cuts the picture the same way, and both must agree on kBandRows.
  for (std::int32_t top = 0; top < size.Height; top += kBandRows) {
    const std::int32_t bandRows = std::min(kBandRows, size.Height - top);
    const std::size_t bandBytes = static_cast<std::size_t>(bandRows) * rowBytes;
    // Each band is a frame of its own, decoded in one call straight into the band: no window of
    // zstd's own is filled and copied out.
    const std::span<const std::uint8_t> rest(input_.data() + at, input_.size() - at);
    // Finds where this band's frame ends, which is also where the next one starts. If the file
    // stops at a band's edge, `rest` is empty and this returns an error, so the missing rows are
    // noticed.
    const std::size_t frame = ZSTD_findFrameCompressedSize(rest.data(), rest.size());
    if (ZSTD_isError(frame) || ZSTD_getFrameContentSize(rest.data(), frame) != bandBytes ||
        ZSTD_decompressDCtx(decoder_.get(), band_.data(), bandBytes, rest.data(), frame) !=
            bandBytes) {
      return Outcome::Damaged;  // cut short, damaged (the checksum), or another size than told
    }
    at += frame;
    // The rows sit in band_, which the next band overwrites, so the callback has to use or copy
    // them before it returns.
    if (!rows(top, bandRows, band_.data(), rowBytes)) {
      return Outcome::Stopped;
    }
  }
  return at == input_.size() ? Outcome::Read : Outcome::Damaged;  // nothing may follow
}

// Adds up the bound band by band, because each frame has its own overhead; a single bound for the
// whole picture could be too small for many frames.
std::size_t RasterCache::CompressedBound(std::size_t rowBytes, std::int32_t height) {
  std::size_t bound = 0;
  for (std::int32_t top = 0; top < height; top += kBandRows) {
    bound +=
        ZSTD_compressBound(static_cast<std::size_t>(std::min(kBandRows, height - top)) * rowBytes);
  }
  return bound;
}

bool RasterCache::ReadRest(std::FILE* in, std::size_t bound) {
  // Clearing keeps the capacity, so later reads can reuse the memory.
  input_.clear();
  std::array<std::uint8_t, 64 * 1024> chunk{};
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    if (input_.size() + got > bound) {
      return false;
    }
    input_.insert(input_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  return std::ferror(in) == 0;
}

bool RasterCache::Store(std::span<const std::uint8_t> file, std::int32_t height, const Size& size,
                        const std::uint8_t* pixels, std::size_t pitch) {
  // A negative width is raised to 0 first, as the cast would otherwise turn it into a huge size.
  // The check below then refuses it.
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(size.Width, 0)) * kBytesPerPixel;
  const bool pixelsGiven = size.Colour || (pixels != nullptr && pitch >= rowBytes);
  if (!Enabled() || !pixelsGiven || height <= 0 || size.Width <= 0 || size.Height <= 0 ||
      size.Width > kMaxSide || size.Height > kMaxSide) {
    return false;
  }
  std::error_code error;
  // A failure here is not tested by itself: opening the temporary fails next and Store returns
  // false.
  fs::create_directories(folder_, error);
  const Key key = KeyOf(file, height);
  const std::string path = PathOf(EntryName(key));
  // Lies in the same folder as the entry, so the rename stays within one file system. The process
  // id keeps two running processes from writing to the same temporary, and the suffix lets Trim
  // recognise one that was left behind.
  const std::string temporary = path + "." + std::to_string(::getpid()) + kTemporarySuffix;
  if (!WriteEntry(temporary, key, size, pixels, pitch)) {
    fs::remove(temporary, error);
    return false;
  }
  const std::uint64_t written = fs::file_size(temporary, error);
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  // The first store has no count yet and measures the folder. After that the count only grows by
  // what is written, and replacing an entry adds its size again, so it may run high until Trim
  // sets it right.
  if (!heldBytes_ || *heldBytes_ + written > maxBytes_) {
    Trim();
  } else {
    *heldBytes_ += written;
  }
  return true;
}

bool RasterCache::WriteEntry(const std::string& path, const Key& key, const Size& size,
                             const std::uint8_t* pixels, std::size_t pitch) {
  // The "x" makes the open fail if the file exists, rather than overwrite it. Store then removes
  // that file, so a later attempt can succeed.
  const File out(std::fopen(path.c_str(), "wbx"));
  if (!out) {
    return false;
  }
  Header header;
  header.RasterizerVersion = version_;
  header.FileLength = key.FileLength;
  header.FileHash = key.FileHash;
  header.Asked = key.Height;
  header.Width = size.Width;
  header.Height = size.Height;
  header.Flags = (size.Opaque ? kOpaqueFlag : 0) | (size.Colour ? kUniformFlag : 0);
  header.Colour = size.Colour.value_or(std::array<std::uint8_t, 4>{});
  const auto headerBytes = header.Encode();
  if (std::fwrite(headerBytes.data(), 1, headerBytes.size(), out.get()) != headerBytes.size() ||
      (!size.Colour && !WriteBands(out.get(), size, pixels, pitch))) {
    return false;
  }
  // Flushing here brings out errors, such as a full disk, that would otherwise appear only in the
  // closing fclose, whose result FileCloser drops. Store must not rename an entry that was cut
  // short.
  return std::fflush(out.get()) == 0 && std::ferror(out.get()) == 0;
}

bool RasterCache::WriteBands(std::FILE* out, const Size& size, const std::uint8_t* pixels,
                             std::size_t pitch) {
  const std::unique_ptr<ZSTD_CCtx, CCtxFree> context(ZSTD_createCCtx());
  if (!context ||
      ZSTD_isError(
          ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kCompressionLevel)) ||
      ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1))) {
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(size.Width) * kBytesPerPixel;
  // Sized for a full band at its worst compression, so each band fits, including a shorter last
  // one.
  std::vector<std::uint8_t> compressed(ZSTD_compressBound(rowBytes * kBandRows));
  band_.resize(rowBytes * kBandRows);
  for (std::int32_t top = 0; top < size.Height; top += kBandRows) {
    // One frame a band, with its size and checksum, so that a reader decodes each in one call.
    const std::int32_t bandRows = std::min(kBandRows, size.Height - top);
    // Packs the rows tightly, dropping any padding: at 100 pixels wide and a pitch of 512, 400
    // bytes of each row are kept and 112 skipped.
    for (std::int32_t y = 0; y < bandRows; ++y) {
      std::copy_n(pixels + static_cast<std::size_t>(top + y) * pitch, rowBytes,
                  band_.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    const std::size_t frame =
        ZSTD_compress2(context.get(), compressed.data(), compressed.size(), band_.data(),
                       static_cast<std::size_t>(bandRows) * rowBytes);
    if (ZSTD_isError(frame) || std::fwrite(compressed.data(), 1, frame, out) != frame) {
      return false;
    }
  }
  return true;
}

// Measures the folder afresh, then deletes entries from the oldest use on if they exceed the
// bound. Files with neither suffix are neither counted nor touched.
void RasterCache::Trim() {
  struct Held {
    fs::file_time_type Used;
    std::uint64_t Bytes;
    fs::path Path;
  };
  std::vector<Held> entries;
  std::uint64_t total = 0;
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto used = it->last_write_time(error);
    const std::uint64_t bytes = it->is_regular_file(error) ? it->file_size(error) : 0;
    if (error) {
      // A file that vanished or cannot be examined is skipped. The error has to be cleared,
      // because the loop's condition would otherwise end the scan there.
      error.clear();
      continue;
    }
    if (name.ends_with(kTemporarySuffix)) {
      // A younger temporary may still be in use by another process, so it is left alone.
      if (now - used > kStaleTemporary) {
        fs::remove(it->path(), error);
        error.clear();
      }
    } else if (name.ends_with(kEntrySuffix)) {
      entries.push_back({used, bytes, it->path()});
      total += bytes;
    }
  }
  if (total > maxBytes_) {
    // Down to three quarters, so that the next few entries do not each measure the folder again.
    std::sort(entries.begin(), entries.end(),
              [](const Held& a, const Held& b) { return a.Used < b.Used; });
    for (const Held& entry : entries) {
      // With the default bound of 32 MiB, removal begins above 32 and stops at 24 MiB or less.
      if (total <= maxBytes_ / 4 * 3) {
        break;
      }
      // An entry that could not be removed still takes up space, so its bytes stay in the total
      // and the next oldest is tried.
      if (fs::remove(entry.Path, error)) {
        total -= entry.Bytes;
      }
    }
  }
  heldBytes_ = total;
}

}  // namespace lv::platform
