#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/AudioDecoder.h"

namespace lv::platform {

// One clip in an OpenAL buffer. Without a mixer (no OpenAL context at all) the clip keeps only
// its length, so players can still hold it and report it.
//
// A clip made from its file's bytes keeps only those (a few kilobytes of Vorbis) and is decoded
// and uploaded when it is first played: a game loads every sound at start but plays few of them
// soon, and decoded music is megabytes of PCM.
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
  // The AL buffer name, decoding and uploading the clip first if it has not been; 0 when there
  // is no mixer or the clip could not be decoded (reported once, as an error).
  std::uint32_t Buffer();
  // Whether the clip still waits to be decoded.
  bool IsEncoded() const { return !encoded_.empty(); }

 private:
  OpenAlClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
  void Upload(const DecodedAudio& audio);

  std::string name_;
  double duration_ = 0.0;
  std::uint32_t buffer_ = 0;
  std::vector<std::uint8_t> encoded_;
};

}  // namespace lv::platform
