#pragma once

#include "engine/audio/AudioClip.h"

namespace lv::engine {

// One audio player's voice in the backend: a main voice (the current clip, with looping, pause
// and resume) and any number of overlapping one-shots. Volume and pitch apply to the main voice
// and to every one-shot still sounding.
class AudioChannel {
 public:
  virtual ~AudioChannel() = default;
  // Starts the clip from its beginning on the main voice, replacing what it played.
  virtual void Play(const AudioClipPtr& clip, bool loop) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual void SetLoop(bool loop) = 0;
  // Plays the clip once at volume * the channel's volume, overlapping earlier one-shots.
  virtual void PlayOneShot(const AudioClipPtr& clip, float volumeScale) = 0;
};

}  // namespace lv::engine
