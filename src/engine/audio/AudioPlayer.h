#pragma once

#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// An audio player on a scene object: a current clip, volume, pitch and looping; play from the
// start, stop, pause, resume, is-playing; and one-shots that overlap earlier ones. The player's
// pitch and volume apply to every one-shot still sounding on it. A new player has volume 1,
// pitch 1, no looping. It sounds through a channel of the engine's audio device, taken when it
// is created and given back when it is destroyed.
class AudioPlayer : public Component {
 public:
  const AudioClipPtr& Clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // The player's own level for this player (a settings volume, 0…1): the channel sounds at
  // Volume() × OutputScale(), so fades and per-sound volumes keep working under it.
  float OutputScale() const { return outputScale_; }
  void SetOutputScale(float scale);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);

  // Plays the current clip from the start (nothing without a clip).
  void Play();
  void Stop();
  void Pause();
  // Goes on from where Pause left off.
  void Resume();
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  AudioChannel* Channel();

  std::unique_ptr<AudioChannel> channel_;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float outputScale_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool paused_ = false;
};

}  // namespace lv::engine
