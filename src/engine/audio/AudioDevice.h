#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

namespace lv::engine {

// The audio output of a backend: it makes the channels behind audio players and loads clips.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::unique_ptr<AudioChannel> CreateChannel() = 0;
  // Loads a clip from a file path; nullptr (and a log message) when it cannot be read.
  virtual AudioClipPtr LoadClip(std::string_view path) = 0;
};

}  // namespace lv::engine
