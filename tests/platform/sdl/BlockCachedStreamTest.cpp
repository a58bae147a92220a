#include "platform/sdl/BlockCachedStream.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace lv::platform {
namespace {

constexpr std::size_t kBlock = BlockCachedStream::kBlockSize;

// Bytes that differ from block to block and within one, so a piece from the wrong place shows.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 251) & 0xff);
  }
  return bytes;
}

struct Streams {
  explicit Streams(const std::vector<std::uint8_t>& bytes)
      : plain(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))),
        cached(BlockCachedStream::Wrap(
            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))) {}
  ~Streams() {
    SDL_RWclose(plain);
    SDL_RWclose(cached);
  }
  SDL_RWops* plain;
  SDL_RWops* cached;
};

// Reads `count` single bytes from `offset` on, as FreeType's small reads do.
void ReadBytesFrom(SDL_RWops* stream, std::int64_t offset, std::size_t count) {
  ASSERT_EQ(SDL_RWseek(stream, offset, RW_SEEK_SET), offset);
  std::uint8_t byte = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(SDL_RWread(stream, &byte, 1, 1), 1u);
  }
}

TEST(BlockCachedStream, ReadsWhatThePlainStreamReadsAtEverySeekAndSize) {
  // Not a whole number of blocks, so the last one is short.
  const std::vector<std::uint8_t> bytes = Pattern(kBlock * 40 + 123);
  Streams s(bytes);
  ASSERT_NE(s.cached, nullptr);
  EXPECT_EQ(SDL_RWsize(s.cached), static_cast<Sint64>(bytes.size()));
  std::mt19937 random(7);
  const auto size = static_cast<std::int64_t>(bytes.size());
  for (int step = 0; step < 3000; ++step) {
    const int whence = std::uniform_int_distribution<int>(0, 2)(random);
    std::int64_t target = std::uniform_int_distribution<std::int64_t>(0, size)(random);
    const std::int64_t here = SDL_RWtell(s.plain);
    const std::int64_t offset = whence == RW_SEEK_SET   ? target
                                : whence == RW_SEEK_CUR ? target - here
                                                        : target - size;
    ASSERT_EQ(SDL_RWseek(s.cached, offset, whence), SDL_RWseek(s.plain, offset, whence));
    // Mostly small pieces, some across blocks, some longer than a block.
    const std::size_t sizes[] = {1, 2, 4, 16, 100, kBlock - 1, kBlock + 5, 3 * kBlock};
    const std::size_t item = step % 5 == 0 ? 4 : 1;
    const std::size_t count = sizes[std::uniform_int_distribution<int>(0, 7)(random)] / item;
    std::vector<std::uint8_t> fromPlain(item * count + 1, 0);
    std::vector<std::uint8_t> fromCached(item * count + 1, 0);
    ASSERT_EQ(SDL_RWread(s.cached, fromCached.data(), item, count),
              SDL_RWread(s.plain, fromPlain.data(), item, count))
        << "step " << step << " at " << target;
    ASSERT_EQ(fromCached, fromPlain) << "step " << step;
    ASSERT_EQ(SDL_RWtell(s.cached), SDL_RWtell(s.plain)) << "step " << step;
  }
}

TEST(BlockCachedStream, ReadsEachBlockOnceWhileItIsKeptAndTheLeastRecentlyUsedGoesFirst) {
  const std::vector<std::uint8_t> bytes = Pattern(kBlock * (BlockCachedStream::kBlocks + 4));
  Streams s(bytes);
  // Every byte of the blocks that fit, one read each, and then all of them again.
  const std::size_t kept = BlockCachedStream::kBlocks;
  ReadBytesFrom(s.cached, 0, kept * kBlock);
  EXPECT_EQ(BlockCachedStream::SourceReads(s.cached), kept);
  ReadBytesFrom(s.cached, 0, kept * kBlock);
  EXPECT_EQ(BlockCachedStream::SourceReads(s.cached), kept);

  // Block 0 is used again, then one block more than fit: block 1 goes, block 0 stays.
  ReadBytesFrom(s.cached, 10, 1);
  ReadBytesFrom(s.cached, static_cast<std::int64_t>(kept * kBlock), 1);
  EXPECT_EQ(BlockCachedStream::SourceReads(s.cached), kept + 1);
  ReadBytesFrom(s.cached, 20, 1);
  EXPECT_EQ(BlockCachedStream::SourceReads(s.cached), kept + 1);
  ReadBytesFrom(s.cached, static_cast<std::int64_t>(kBlock) + 5, 1);
  EXPECT_EQ(BlockCachedStream::SourceReads(s.cached), kept + 2);
}

TEST(BlockCachedStream, EndsWhereTheStreamEndsAndRefusesWhatItCannotDo) {
  const std::vector<std::uint8_t> bytes = Pattern(kBlock + 10);
  Streams s(bytes);
  std::uint8_t out[64] = {};
  // A read over the end gives what is there, then nothing.
  ASSERT_EQ(SDL_RWseek(s.cached, -4, RW_SEEK_END), static_cast<Sint64>(bytes.size() - 4));
  EXPECT_EQ(SDL_RWread(s.cached, out, 1, sizeof out), 4u);
  EXPECT_EQ(out[3], bytes.back());
  EXPECT_EQ(SDL_RWread(s.cached, out, 1, sizeof out), 0u);
  // Whole items only: 4 bytes left make one item of 3 (the rest is consumed, as SDL's own
  // memory stream does).
  ASSERT_GE(SDL_RWseek(s.cached, -4, RW_SEEK_END), 0);
  EXPECT_EQ(SDL_RWread(s.cached, out, 3, 5), 1u);
  // Past the end reads nothing; before the start, or from an unknown origin, is refused.
  EXPECT_EQ(SDL_RWseek(s.cached, 100, RW_SEEK_END), static_cast<Sint64>(bytes.size() + 100));
  EXPECT_EQ(SDL_RWread(s.cached, out, 1, sizeof out), 0u);
  EXPECT_LT(SDL_RWseek(s.cached, -1, RW_SEEK_SET), 0);
  EXPECT_LT(SDL_RWseek(s.cached, 0, 42), 0);
  EXPECT_EQ(SDL_RWtell(s.cached), static_cast<Sint64>(bytes.size() + 100));
  EXPECT_EQ(SDL_RWwrite(s.cached, out, 1, 1), 0u);
  // A null stream stays null.
  EXPECT_EQ(BlockCachedStream::Wrap(nullptr), nullptr);
}

// A source that says it is longer than what it can give, as a file cut short while open does.
SDL_RWops* ClaimsFourBlocks(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  source->size = [](SDL_RWops*) -> Sint64 { return 4 * static_cast<Sint64>(kBlock); };
  return source;
}

TEST(BlockCachedStream, ASourceShorterThanItsSizeGivesWhatItHas) {
  const std::vector<std::uint8_t> bytes = Pattern(kBlock + 100);
  SDL_RWops* cached = BlockCachedStream::Wrap(ClaimsFourBlocks(bytes));
  ASSERT_NE(cached, nullptr);
  std::vector<std::uint8_t> out(3 * kBlock, 0);
  ASSERT_EQ(SDL_RWseek(cached, static_cast<Sint64>(kBlock) - 50, RW_SEEK_SET),
            static_cast<Sint64>(kBlock) - 50);
  EXPECT_EQ(SDL_RWread(cached, out.data(), 1, 1000), 150u);
  EXPECT_EQ(out[149], bytes.back());
  // Small reads past what the source has give nothing, again and again, without a fault.
  ASSERT_GE(SDL_RWseek(cached, 3 * static_cast<Sint64>(kBlock), RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWread(cached, out.data(), 1, 10), 0u);
  EXPECT_EQ(SDL_RWread(cached, out.data(), 1, 10), 0u);
  SDL_RWclose(cached);
}

}  // namespace
}  // namespace lv::platform
