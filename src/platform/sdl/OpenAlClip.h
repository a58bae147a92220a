#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/AudioDecoder.h"

namespace lv::platform {

// One clip in an OpenAL buffer. Without a mixer (no OpenAL context at all) the clip keeps only
// its length, so players can still hold it and report it.
//
// A clip made from its file's bytes keeps only those (a few kilobytes of Vorbis) and is decoded
// and uploaded when it is first played: a game loads every sound at start but plays few of them
// soon, and decoded music is megabytes of PCM. A player about to play it can have it decoded on a
// worker thread (DecodeAhead) and start it once Ready(): decoding a piece of music takes longer
// than a frame.
class OpenAlClip {
 public:
  static std::shared_ptr<OpenAlClip> FromAudio(std::string name, const DecodedAudio& audio);
  // A clip decoded on first use; `info` is what AudioDecoder::Probe read from the same bytes.
  static std::shared_ptr<OpenAlClip> FromEncoded(std::string name, const AudioInfo& info,
                                                 std::vector<std::uint8_t> encoded);
  ~OpenAlClip();
  OpenAlClip(const OpenAlClip&) = delete;
  OpenAlClip& operator=(const OpenAlClip&) = delete;

  const std::string& Name() const { return name_; }
  double DurationSeconds() const { return duration_; }
  // The AL buffer name, decoding and uploading the clip first if it has not been (or waiting for
  // the decoding ahead); 0 when there is no mixer or the clip could not be decoded (reported
  // once, as an error).
  std::uint32_t Buffer();
  // Starts decoding the clip on a worker thread, if it waits to be decoded and there is a mixer.
  void DecodeAhead();
  // Whether Buffer() gives the buffer without decoding or waiting.
  bool Ready() const;
  // Whether the clip still waits to be decoded (or is being decoded ahead).
  bool IsEncoded() const { return !encoded_.empty() || decoding_.valid(); }

 private:
  OpenAlClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
  struct Decoded {
    std::optional<DecodedAudio> Audio;
    std::string Error;
  };
  static Decoded Decode(const std::vector<std::uint8_t>& encoded);
  void Upload(const Decoded& decoded);
  void Upload(const DecodedAudio& audio);

  std::string name_;
  double duration_ = 0.0;
  std::uint32_t buffer_ = 0;
  std::vector<std::uint8_t> encoded_;
  std::future<Decoded> decoding_;  // valid while decoded ahead and not yet uploaded
};

}  // namespace lv::platform
