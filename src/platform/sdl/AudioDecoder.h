#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lv::platform {

// Decoded PCM of one clip: interleaved signed 16-bit samples, one or two channels.
struct DecodedAudio {
  std::int32_t Channels = 0;
  std::int32_t SampleRate = 0;
  std::vector<std::int16_t> Samples;

  std::int64_t FrameCount() const { return Channels > 0 ? Samples.size() / Channels : 0; }
  double DurationSeconds() const {
    return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0;
  }
};

// What a clip's header says, read without decoding its samples.
struct AudioInfo {
  std::int32_t Channels = 0;  // as decoded: at most two
  std::int32_t SampleRate = 0;
  std::int64_t Frames = 0;

  double DurationSeconds() const {
    return SampleRate > 0 ? static_cast<double>(Frames) / SampleRate : 0.0;
  }
};

// Decodes an audio file (OGG Vorbis, WAV, anything libsndfile reads) from the bytes of the file,
// so that clips can come from the app package as well as from a folder. Clips with more than two
// channels are mixed down to stereo by keeping the first two, since the players only need music
// and effects. On failure it returns nullopt and puts libsndfile's reason into *error.
class AudioDecoder {
 public:
  static std::optional<DecodedAudio> Decode(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
  // Reads and checks the header only (the same checks as Decode), so a clip's length is known
  // without decoding it.
  static std::optional<AudioInfo> Probe(std::span<const std::uint8_t> bytes,
                                        std::string* error = nullptr);
};

}  // namespace lv::platform
