#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_RWops;

namespace lv::platform {

// A read-only stream over another that keeps a few aligned blocks of it in memory.
//
// FreeType reads a font in many small pieces at scattered offsets, and SDL's file reading turns
// each into a seek and a read of the file below: opening the bundled CJK font and drawing the
// menu's first glyphs made about 9 000 system calls. Here a read is served from the blocks kept
// (least recently used goes first) and only a miss reads the file, one whole block at a time, so
// the font is still read as it is needed while holding a bounded amount of it. A read longer
// than a block goes straight to the file.
class BlockCachedStream {
 public:
  static constexpr std::size_t kBlockSize = 8192;
  static constexpr std::size_t kBlocks = 16;

  // Takes the stream, which is closed with the one returned; that one reads only. A stream whose
  // size is unknown is given back as it is (the blocks need to know where the end is), and so
  // is a null one.
  static SDL_RWops* Wrap(SDL_RWops* source);

  // How many reads the stream returned by Wrap made of its source so far (for checks).
  static std::size_t SourceReads(SDL_RWops* stream);

 private:
  struct Block {
    std::int64_t index = -1;  // which block of the source, or -1 when empty
    std::size_t length = 0;   // bytes held: less than a block at the end of the source
    std::uint64_t used = 0;   // when it last served a read
    std::vector<std::uint8_t> bytes;
  };

  BlockCachedStream(SDL_RWops* source, std::int64_t size);

  static BlockCachedStream& Of(SDL_RWops* stream);
  static std::int64_t Size(SDL_RWops* stream);
  static std::int64_t Seek(SDL_RWops* stream, std::int64_t offset, int whence);
  static std::size_t Read(SDL_RWops* stream, void* out, std::size_t size, std::size_t count);
  static std::size_t Write(SDL_RWops* stream, const void* in, std::size_t size, std::size_t count);
  static int Close(SDL_RWops* stream);

  // Copies up to `length` bytes from the current position; gives how many (0 at the end or on a
  // failed read of the source).
  std::size_t ReadAt(std::uint8_t* out, std::size_t length);
  // The block holding `index`, read from the source when it is not kept; nullptr on failure.
  const Block* Fetch(std::int64_t index);
  // Reads `length` bytes at `offset` of the source into `out`; gives how many were read.
  std::size_t ReadSource(std::int64_t offset, std::uint8_t* out, std::size_t length);

  SDL_RWops* source_;
  std::int64_t size_;
  std::int64_t position_ = 0;
  std::uint64_t clock_ = 0;
  std::size_t sourceReads_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace lv::platform
