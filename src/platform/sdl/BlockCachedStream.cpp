/*
 * Wrap puts a BlockCachedStream behind the callbacks of a new SDL_RWops, and each callback finds
 * it again through Of. Seeks only move position_; short reads are copied out of blocks that Fetch
 * finds or fills, and long ones go through ReadSource directly. The blocks, the position and the
 * use counter are shared without a lock, so one stream must not be used by two threads at once.
 */
#include "platform/sdl/BlockCachedStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace lv::platform {

// All blocks exist from the start but are empty; each gets its bytes when it is first filled.
BlockCachedStream::BlockCachedStream(SDL_RWops* source, std::int64_t size)
    : source_(source), size_(size), blocks_(kBlocks) {}

SDL_RWops* BlockCachedStream::Wrap(SDL_RWops* source) {
  if (source == nullptr) {
    return nullptr;
  }
  const Sint64 size = SDL_RWsize(source);
  if (size < 0) {
    return source;
  }
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    // Without a wrapper the source itself is given back, so the caller still has a stream that
    // reads and must close it.
    return source;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = &BlockCachedStream::Size;
  stream->seek = &BlockCachedStream::Seek;
  stream->read = &BlockCachedStream::Read;
  stream->write = &BlockCachedStream::Write;
  stream->close = &BlockCachedStream::Close;
  // Owned by the stream from here on; Close deletes it.
  stream->hidden.unknown.data1 = new BlockCachedStream(source, size);
  return stream;
}

std::size_t BlockCachedStream::SourceReads(SDL_RWops* stream) {
  // The close callback marks a stream made by Wrap; for another kind, data1 must not be cast.
  return stream != nullptr && stream->close == &BlockCachedStream::Close ? Of(stream).sourceReads_
                                                                         : 0;
}

BlockCachedStream& BlockCachedStream::Of(SDL_RWops* stream) {
  return *static_cast<BlockCachedStream*>(stream->hidden.unknown.data1);
}

std::int64_t BlockCachedStream::Size(SDL_RWops* stream) {
  return Of(stream).size_;
}

std::int64_t BlockCachedStream::Seek(SDL_RWops* stream, std::int64_t offset, int whence) {
  BlockCachedStream& self = Of(stream);
  std::int64_t base = 0;
  if (whence == RW_SEEK_CUR) {
    base = self.position_;
  } else if (whence == RW_SEEK_END) {
    base = self.size_;
  } else if (whence != RW_SEEK_SET) {
    return SDL_SetError("unknown seek origin %d", whence);
  }
  // Both are at least 0, so only a positive offset can overflow.
  if (offset > std::numeric_limits<std::int64_t>::max() - base || base + offset < 0) {
    return SDL_SetError("seek outside the stream");
  }
  // A position past the end is accepted, as it is by ordinary files; reads there give 0 bytes.
  self.position_ = base + offset;
  return self.position_;
}

std::size_t BlockCachedStream::Read(SDL_RWops* stream, void* out, std::size_t size,
                                    std::size_t count) {
  if (size == 0 || count == 0) {
    return 0;
  }
  BlockCachedStream& self = Of(stream);
  // A product too large for size_t becomes 0, so the read gives nothing instead of using a wrapped
  // length.
  const std::size_t wanted =
      count > std::numeric_limits<std::size_t>::max() / size ? 0 : size * count;
  auto* bytes = static_cast<std::uint8_t*>(out);
  std::size_t got = 0;
  if (wanted >= kBlockSize) {
    // Kept blocks would save little here and push out the small pieces that are read again.
    got = self.position_ < self.size_ ? self.ReadSource(self.position_, bytes, wanted) : 0;
    self.position_ += static_cast<std::int64_t>(got);
  } else {
    got = self.ReadAt(bytes, wanted);
  }
  // Only whole items are counted: 10 bytes read as items of 4 give 2, although the position has
  // moved by 10.
  return got / size;
}

std::size_t BlockCachedStream::Write(SDL_RWops*, const void*, std::size_t, std::size_t) {
  SDL_SetError("the stream reads only");
  return 0;
}

int BlockCachedStream::Close(SDL_RWops* stream) {
  auto* self = &Of(stream);
  const int status = SDL_RWclose(self->source_);
  delete self;
  SDL_FreeRW(stream);
  return status;
}

std::size_t BlockCachedStream::ReadAt(std::uint8_t* out, std::size_t length) {
  std::size_t done = 0;
  // One read may cross blocks: 10 bytes at position 8190 take 2 from block 0 and 8 from block 1.
  while (done < length && position_ < size_) {
    const std::int64_t index = position_ / static_cast<std::int64_t>(kBlockSize);
    const Block* block = Fetch(index);
    if (block == nullptr) {
      break;
    }
    const auto within =
        static_cast<std::size_t>(position_ - index * static_cast<std::int64_t>(kBlockSize));
    // Going on would copy nothing for ever when the two are equal, and wrap the subtraction below
    // when within is larger.
    if (within >= block->length) {
      break;  // the source ended before its size said
    }
    const std::size_t n = std::min(length - done, block->length - within);
    std::memcpy(out + done, block->bytes.data() + within, n);
    done += n;
    position_ += static_cast<std::int64_t>(n);
  }
  return done;
}

const BlockCachedStream::Block* BlockCachedStream::Fetch(std::int64_t index) {
  auto found = std::find_if(blocks_.begin(), blocks_.end(),
                            [index](const Block& block) { return block.index == index; });
  if (found == blocks_.end()) {
    // An empty block has never been used, so it goes before any that holds bytes.
    found = std::min_element(blocks_.begin(), blocks_.end(),
                             [](const Block& a, const Block& b) { return a.used < b.used; });
    found->bytes.resize(kBlockSize);
    const std::int64_t offset = index * static_cast<std::int64_t>(kBlockSize);
    // The last block may be partial: of 20000 bytes, block 2 starts at 16384 and asks for 3616.
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(kBlockSize, size_ - offset));
    found->length = ReadSource(offset, found->bytes.data(), wanted);
    // A failed read may have overwritten the old bytes, so the block is marked empty, and used = 0
    // makes it the first to be filled again.
    found->index = found->length > 0 ? index : -1;
    if (found->index < 0) {
      found->used = 0;
      return nullptr;
    }
  }
  // Counted up before it is stored, so a block in use has at least 1 and ranks after the empty
  // ones. The pointer returned holds its block only until the next miss, which may refill it.
  found->used = ++clock_;
  return &*found;
}

std::size_t BlockCachedStream::ReadSource(std::int64_t offset, std::uint8_t* out,
                                          std::size_t length) {
  // Counts one per call, even if the seek fails or the loop below needs several reads.
  ++sourceReads_;
  if (SDL_RWseek(source_, offset, RW_SEEK_SET) < 0) {
    return 0;
  }
  std::size_t done = 0;
  // The source may give less than asked, so reading goes on until it gives 0.
  while (done < length) {
    const std::size_t n = SDL_RWread(source_, out + done, 1, length - done);
    if (n == 0) {
      break;
    }
    done += n;
  }
  return done;
}

}  // namespace lv::platform
