#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace lv::platform {

// A channel of the recording audio device: records each request with the virtual time and
// keeps the playing state a real voice would have.
class RecordingAudioChannel : public engine::AudioChannel {
 public:
  RecordingAudioChannel(int id, std::function<double()> clock,
                        std::shared_ptr<std::vector<AudioEvent>> events);

  void Play(const engine::AudioClipPtr& clip, bool loop) override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  bool IsPlaying() const override;
  void SetVolume(float volume) override;
  void SetPitch(float pitch) override;
  void SetLoop(bool loop) override;
  void PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) override;

 private:
  void Record(AudioEvent::Kind kind, const engine::AudioClipPtr& clip, float volume);
  // Seconds of the clip played so far (pitch speeds it up).
  double Played() const;

  int id_;
  std::function<double()> clock_;
  std::shared_ptr<std::vector<AudioEvent>> events_;
  engine::AudioClipPtr clip_;
  bool playing_ = false;
  bool paused_ = false;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  double segmentStart_ = 0.0;  // when the current stretch of playing began
  double playedBefore_ = 0.0;  // clip seconds played before that stretch
};

}  // namespace lv::platform
