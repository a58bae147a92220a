#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace lv::platform {

// What an audio channel was asked to do, when (virtual time), with which clip, volume and pitch.
struct AudioEvent {
  enum class Kind : std::int32_t { Play, Stop, Pause, Resume, OneShot, Volume, Pitch, Loop };
  Kind What = Kind::Play;
  int Channel = 0;
  double Time = 0.0;
  std::string Clip;
  float Volume = 1.0f;  // for one-shots: the volume scale times the channel's volume
  float Pitch = 1.0f;
  bool Loop = false;
};

// The headless audio output: channels that record every request instead of sounding, and keep
// the state a real output would have (a non-looping clip of known length stops playing at its
// end; pitch speeds it up).
class RecordingAudioDevice : public engine::AudioDevice {
 public:
  // The clock that stamps the events (the virtual time).
  explicit RecordingAudioDevice(std::function<double()> clock);

  std::unique_ptr<engine::AudioChannel> CreateChannel() override;
  // A clip named after the file; its length is DefaultClipLength.
  engine::AudioClipPtr LoadClip(std::string_view path) override;

  const std::vector<AudioEvent>& Events() const { return *events_; }
  void ClearEvents() { events_->clear(); }
  // The events of one kind, in order.
  std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind) const;
  double DefaultClipLength = 0.0;  // 0: unknown, a clip plays until stopped

  // Makes a clip directly (tests).
  static engine::AudioClipPtr MakeClip(std::string name, double length = 0.0);

 private:
  std::function<double()> clock_;
  std::shared_ptr<std::vector<AudioEvent>> events_;
  int nextChannel_ = 1;
};

}  // namespace lv::platform
