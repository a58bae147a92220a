#include "platform/sdl/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace lv::platform {
namespace {

// A read-only cursor over the file's bytes, the user data of libsndfile's virtual I/O.
struct MemoryCursor {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryCursor*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* cursor = static_cast<MemoryCursor*>(user);
  const auto size = static_cast<sf_count_t>(cursor->bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) {
    target = cursor->position + offset;
  } else if (whence == SEEK_END) {
    target = size + offset;
  }
  cursor->position = std::clamp<sf_count_t>(target, 0, size);
  return cursor->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  auto* cursor = static_cast<MemoryCursor*>(user);
  const auto size = static_cast<sf_count_t>(cursor->bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - cursor->position);
  if (n > 0) {
    std::memcpy(destination, cursor->bytes.data() + cursor->position, static_cast<size_t>(n));
  }
  cursor->position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* user) {
  return static_cast<MemoryCursor*>(user)->position;
}

// Longest clip accepted: ten minutes of stereo at 48 kHz keeps a bad header from asking for
// gigabytes.
constexpr sf_count_t kMaxFrames = 48000LL * 600;

// A clip opened from its bytes with its header checked; File is nullptr (and the reason in
// *error) when libsndfile cannot read them or the clip is out of range. libsndfile reads through
// the cursor for as long as the file is open, so neither is copied or moved.
struct OpenedClip {
  OpenedClip(std::span<const std::uint8_t> bytes, std::string* error) : Cursor{bytes, 0} {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    File = sf_open_virtual(&io, SFM_READ, &Info, &Cursor);
    if (File == nullptr) {
      if (error != nullptr) {
        *error = sf_strerror(nullptr);
      }
      return;
    }
    if (Info.channels <= 0 || Info.samplerate <= 0 || Info.frames <= 0 ||
        Info.frames > kMaxFrames) {
      sf_close(File);
      File = nullptr;
      if (error != nullptr) {
        *error = "unsupported clip (channels, rate or length)";
      }
    }
  }
  ~OpenedClip() {
    if (File != nullptr) {
      sf_close(File);
    }
  }
  OpenedClip(const OpenedClip&) = delete;
  OpenedClip& operator=(const OpenedClip&) = delete;

  MemoryCursor Cursor;
  SF_INFO Info{};
  SNDFILE* File = nullptr;
};

}  // namespace

std::optional<AudioInfo> AudioDecoder::Probe(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  const OpenedClip clip(bytes, error);
  if (clip.File == nullptr) {
    return std::nullopt;
  }
  return AudioInfo{std::min(clip.Info.channels, 2), clip.Info.samplerate, clip.Info.frames};
}

std::optional<DecodedAudio> AudioDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                 std::string* error) {
  const OpenedClip clip(bytes, error);
  if (clip.File == nullptr) {
    return std::nullopt;
  }
  const SF_INFO& info = clip.Info;
  std::vector<std::int16_t> all(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t framesRead = sf_readf_short(clip.File, all.data(), info.frames);

  DecodedAudio audio;
  audio.Channels = std::min(info.channels, 2);
  audio.SampleRate = info.samplerate;
  audio.Samples.reserve(static_cast<size_t>(framesRead * audio.Channels));
  for (sf_count_t frame = 0; frame < framesRead; ++frame) {
    for (int channel = 0; channel < audio.Channels; ++channel) {
      audio.Samples.push_back(all[static_cast<size_t>(frame * info.channels + channel)]);
    }
  }
  if (audio.Samples.empty()) {
    if (error != nullptr) {
      *error = "clip holds no samples";
    }
    return std::nullopt;
  }
  return audio;
}

}  // namespace lv::platform
