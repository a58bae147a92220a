/*
 * Keeps a player's settings in its own fields and passes them on to a backend channel that
 * Channel() makes on first need. Setters store the value before asking for the channel, so a
 * channel made by that very call already starts with it. Without a channel, calls change only the
 * fields.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/Engine.h"

namespace lv::engine {

AudioChannel* AudioPlayer::Channel() {
  // A component not yet on an object has no engine to ask, so callers must handle null; a failed
  // creation is tried again on the next call.
  if (!channel_ && Object() != nullptr) {
    channel_ = GetEngine().GetBackend().Audio().CreateChannel();
    if (channel_) {
      channel_->SetVolume(volume_ * outputScale_);
      channel_->SetPitch(pitch_);
      channel_->SetLoop(loop_);
    }
  }
  return channel_.get();
}

void AudioPlayer::OnCreate() {
  Channel();
}

void AudioPlayer::OnDestroy() {
  if (channel_) {
    channel_->Stop();
    channel_.reset();
  }
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = volume < 0.0f ? 0.0f : volume;
  if (AudioChannel* c = Channel()) {
    c->SetVolume(volume_ * outputScale_);
  }
}

void AudioPlayer::SetOutputScale(float scale) {
  // Volume 0.8 at scale 0.5 sounds at 0.4. The scale is capped at 1, the volume is not.
  outputScale_ = scale < 0.0f ? 0.0f : (scale > 1.0f ? 1.0f : scale);
  if (AudioChannel* c = Channel()) {
    c->SetVolume(volume_ * outputScale_);
  }
}

void AudioPlayer::SetPitch(float pitch) {
  pitch_ = pitch;
  if (AudioChannel* c = Channel()) {
    c->SetPitch(pitch_);
  }
}

void AudioPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioChannel* c = Channel()) {
    c->SetLoop(loop_);
  }
}

void AudioPlayer::Play() {
  paused_ = false;
  if (!clip_) {
    return;
  }
  if (AudioChannel* c = Channel()) {
    c->Play(clip_, loop_);
  }
}

void AudioPlayer::Stop() {
  paused_ = false;
  if (AudioChannel* c = Channel()) {
    c->Stop();
  }
}

void AudioPlayer::Pause() {
  AudioChannel* c = Channel();
  // paused_ is set only if something was sounding, so Resume does nothing after a Pause in
  // silence.
  if (c != nullptr && c->IsPlaying()) {
    c->Pause();
    paused_ = true;
  }
}

void AudioPlayer::Resume() {
  AudioChannel* c = Channel();
  if (c != nullptr && paused_) {
    c->Resume();
    paused_ = false;
  }
}

bool AudioPlayer::IsPlaying() const {
  return channel_ && channel_->IsPlaying();
}

void AudioPlayer::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    return;
  }
  if (AudioChannel* c = Channel()) {
    c->PlayOneShot(clip, volumeScale);
  }
}

}  // namespace lv::engine
