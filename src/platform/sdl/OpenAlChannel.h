#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "platform/sdl/OpenAlClip.h"

namespace lv::platform {

// The voice of one audio player over OpenAL: one source for its clip, and a small pool of extra
// sources for one-shots, so that a new one-shot never cuts one that is still sounding. The player's
// pitch is set on every one of its sources, so a pitch change reaches the one-shots still playing
// too.
//
// Without a mixer (no OpenAL context) the player keeps the same state by itself: it plays from
// Play() until Stop() (or Pause()), a one-shot counts as sounding for its clip's length.
//
// A clip still to be decoded (music, when first played) is decoded on a worker thread: the player
// counts as playing from Play() on, and its source starts at the first frame (StartWhenDecoded)
// after the decoding has ended, from the clip's start. One-shots are short and decode at once.
//
// A player made while the output is still opening keeps its state by itself, as without a mixer,
// until the device calls TakeMixer: its sources are made then, with its volume, pitch and loop,
// and a clip it plays starts as a clip still to be decoded does, from its start. One-shots played
// before are not heard.
class OpenAlChannel : public engine::AudioChannel {
 public:
  OpenAlChannel();
  ~OpenAlChannel() override;
  OpenAlChannel(const OpenAlChannel&) = delete;
  OpenAlChannel& operator=(const OpenAlChannel&) = delete;

  // The engine's side. Clips must come from an OpenAlAudioDevice (their data is an OpenAlClip).
  void Play(const engine::AudioClipPtr& clip, bool loop) override;
  void PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) override;
  static std::shared_ptr<OpenAlClip> ClipOf(const engine::AudioClipPtr& clip);

  void SetClip(std::shared_ptr<OpenAlClip> clip);
  const std::shared_ptr<OpenAlClip>& Clip() const { return clip_; }
  void SetVolume(float volume) override;
  float Volume() const { return volume_; }
  void SetPitch(float pitch) override;
  float Pitch() const { return pitch_; }
  void SetLoop(bool loop) override;
  bool Loop() const { return loop_; }

  // Plays the clip from its start.
  void Play();
  void Stop() override;
  void Pause() override;
  // Goes on from where Pause left the clip; does nothing unless paused.
  void Resume() override;
  bool IsPlaying() const override;
  bool IsPaused() const { return paused_; }

  // Plays a clip once at volumeScale × the player's volume, on top of whatever sounds.
  void PlayOneShot(std::shared_ptr<OpenAlClip> clip, float volumeScale);
  // One-shots still sounding.
  std::size_t SoundingOneShots() const;

  // Once a frame, before the mixer renders: gives the source its clip if the clip has been
  // decoded since, and starts it if it was to play.
  void StartWhenDecoded();
  // Whether it waits for its clip to be decoded to start.
  bool Starting() const { return starting_; }
  // Advances the state kept without a mixer (a mixer keeps its own time).
  void Advance(double seconds);
  // The output has opened since the player was made: make its sources (see above). Does nothing
  // when it has them, or when there is still no context.
  void TakeMixer();

  static constexpr std::size_t kMaxOneShots = 16;

 private:
  struct OneShot {
    std::uint32_t source = 0;
    std::shared_ptr<OpenAlClip> clip;  // held while it may sound
    float volumeScale = 1.0f;
    double remaining = 0.0;  // without a mixer
  };

  bool HasMixer() const { return source_ != 0; }
  bool OneShotSounding(const OneShot& shot) const;
  // Seconds until a sounding one-shot ends, at the player's pitch.
  double OneShotRemaining(const OneShot& shot) const;
  OneShot* FreeOneShot();
  // Gives the source the clip's buffer, when the clip needs no decoding or waiting for it.
  void AttachIfReady();

  std::uint32_t source_ = 0;
  std::shared_ptr<OpenAlClip> clip_;
  std::vector<OneShot> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;  // without a mixer
  bool paused_ = false;
  bool attached_ = true;   // the source holds clip_'s buffer (or there is no clip)
  bool starting_ = false;  // to play as soon as the clip is attached
};

}  // namespace lv::platform
