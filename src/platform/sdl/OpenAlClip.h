#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/AudioDecoder.h"

namespace lv::platform {

// One decoded clip uploaded into an OpenAL buffer. Without a mixer (no OpenAL context at all)
// the clip keeps only its length, so players can still hold it and report it.
class OpenAlClip {
 public:
  static std::shared_ptr<OpenAlClip> FromAudio(std::string name, const DecodedAudio& audio);
  ~OpenAlClip();
  OpenAlClip(const OpenAlClip&) = delete;
  OpenAlClip& operator=(const OpenAlClip&) = delete;

  const std::string& Name() const { return name_; }
  double DurationSeconds() const { return duration_; }
  // The AL buffer name; 0 when there is no mixer.
  std::uint32_t Buffer() const { return buffer_; }

 private:
  OpenAlClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}

  std::string name_;
  double duration_ = 0.0;
  std::uint32_t buffer_ = 0;
};

}  // namespace lv::platform
