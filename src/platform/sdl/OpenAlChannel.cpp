/*
 * Plays one clip and a pool of one-shots on OpenAL sources, or keeps up the same state by flags
 * and countdowns while source_ is 0. Calls from the engine store volume, pitch, loop and clip
 * first and touch OpenAL only when there is a source, so TakeMixer can later build the sources
 * from the stored values. With a source, a clip passes from SetClip to AttachIfReady, at once or
 * in a later StartWhenDecoded; starting_ remembers a Play that came before the buffer was
 * attached.
 */
#include "platform/sdl/OpenAlChannel.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace lv::platform {
namespace {

ALint StateOf(ALuint source) {
  // A failed query leaves the variable as it is, so it then reads as stopped.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

ALuint NewSource() {
  if (alcGetCurrentContext() == nullptr) {
    return 0;
  }
  // Clears an error left by an earlier call, which would otherwise be taken for a failure of
  // alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    return 0;
  }
  // Music and effects are not placed in space: keep them at the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  return source;
}

// OpenAL accepts any pitch above 0; 0 or less would be an error that leaves the old pitch.
float SafePitch(float pitch) {
  return std::max(pitch, 0.01f);
}

}  // namespace

OpenAlChannel::OpenAlChannel() : source_(NewSource()) {}

OpenAlChannel::~OpenAlChannel() {
  // Sources belong to the context and are gone once it is, so there is nothing left to delete.
  if (alcGetCurrentContext() == nullptr) {
    return;
  }
  for (OneShot& shot : oneShots_) {
    alSourceStop(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    alDeleteSources(1, &shot.source);
  }
  if (source_ != 0) {
    alSourceStop(source_);
    // OpenAL refuses to delete a buffer that a source still holds. The clips are released only
    // after this body, when the members are destroyed.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
}

std::shared_ptr<OpenAlClip> OpenAlChannel::ClipOf(const engine::AudioClipPtr& clip) {
  // The cast is unchecked: BackendData must really point to an OpenAlClip.
  return clip ? std::static_pointer_cast<OpenAlClip>(clip->BackendData) : nullptr;
}

void OpenAlChannel::Play(const engine::AudioClipPtr& clip, bool loop) {
  SetClip(ClipOf(clip));
  SetLoop(loop);
  Play();
}

void OpenAlChannel::PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) {
  PlayOneShot(ClipOf(clip), volumeScale);
}

void OpenAlChannel::SetClip(std::shared_ptr<OpenAlClip> clip) {
  // OpenAL rejects a new buffer on a playing or paused source, so the source is stopped before its
  // buffer is changed.
  Stop();
  clip_ = std::move(clip);
  if (!HasMixer()) {
    return;
  }
  alSourcei(source_, AL_BUFFER, 0);
  attached_ = false;
  if (clip_) {
    clip_->DecodeAhead();
  }
  AttachIfReady();
}

void OpenAlChannel::AttachIfReady() {
  // A null clip counts as ready: its empty buffer is attached, and attached_ becomes true.
  if (attached_ || (clip_ && !clip_->Ready())) {
    return;
  }
  alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->Buffer()) : 0);
  attached_ = true;
}

void OpenAlChannel::StartWhenDecoded() {
  if (!HasMixer() || attached_) {
    return;
  }
  AttachIfReady();
  // After a Pause during the wait starting_ is false: the buffer is attached, but the source stays
  // silent until Resume.
  if (attached_ && starting_) {
    starting_ = false;
    alSourceRewind(source_);
    alSourcePlay(source_);
  }
}

void OpenAlChannel::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!HasMixer()) {
    return;
  }
  alSourcef(source_, AL_GAIN, volume_);
  for (OneShot& shot : oneShots_) {
    // With the player at 0.5 and a scale of 0.8 the one-shot's gain is 0.4.
    alSourcef(shot.source, AL_GAIN, volume_ * shot.volumeScale);
  }
}

void OpenAlChannel::SetPitch(float pitch) {
  // Kept as given, so Pitch() returns what was set; the lower limit is applied only where the
  // value is used.
  pitch_ = pitch;
  if (!HasMixer()) {
    return;
  }
  alSourcef(source_, AL_PITCH, SafePitch(pitch_));
  for (OneShot& shot : oneShots_) {
    alSourcef(shot.source, AL_PITCH, SafePitch(pitch_));
  }
}

void OpenAlChannel::SetLoop(bool loop) {
  loop_ = loop;
  if (HasMixer()) {
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlChannel::Play() {
  paused_ = false;
  if (!clip_) {
    playing_ = false;
    return;
  }
  playing_ = true;
  if (!HasMixer()) {
    return;
  }
  if (!attached_) {
    starting_ = true;
    return;
  }
  // Playing a paused source would go on from where it was held; the rewind makes it begin at the
  // start.
  alSourceRewind(source_);
  alSourcePlay(source_);
}

void OpenAlChannel::Stop() {
  playing_ = false;
  paused_ = false;
  starting_ = false;
  if (HasMixer()) {
    alSourceStop(source_);
  }
}

void OpenAlChannel::Pause() {
  // Without this, pausing a stopped player would set paused_, and Resume would then start it.
  if (!IsPlaying()) {
    return;
  }
  paused_ = true;
  playing_ = false;
  starting_ = false;
  if (HasMixer()) {
    alSourcePause(source_);
  }
}

void OpenAlChannel::Resume() {
  if (!paused_) {
    return;
  }
  paused_ = false;
  playing_ = true;
  if (!HasMixer()) {
    return;
  }
  if (!attached_) {
    starting_ = true;  // paused before it could start: it starts from the beginning
    return;
  }
  // A held source goes on from its place; one that got its buffer during the pause has not played
  // yet and begins at the start.
  alSourcePlay(source_);
}

bool OpenAlChannel::IsPlaying() const {
  if (HasMixer()) {
    // The source's own state shows when a clip without loop has run out, which playing_ does not.
    return starting_ || StateOf(source_) == AL_PLAYING;
  }
  return playing_;
}

bool OpenAlChannel::OneShotSounding(const OneShot& shot) const {
  if (shot.source != 0) {
    return StateOf(shot.source) == AL_PLAYING;
  }
  return shot.remaining > 0.0;
}

// The pointer returned lies inside oneShots_ and holds only until the next push_back.
OpenAlChannel::OneShot* OpenAlChannel::FreeOneShot() {
  for (OneShot& shot : oneShots_) {
    if (!OneShotSounding(shot)) {
      return &shot;
    }
  }
  if (oneShots_.size() < kMaxOneShots) {
    OneShot shot;
    shot.source = HasMixer() ? NewSource() : 0;
    oneShots_.push_back(shot);
    return &oneShots_.back();
  }
  // Every slot sounds: the one closest to its end gives way.
  OneShot* closest = &oneShots_.front();
  for (OneShot& shot : oneShots_) {
    if (OneShotRemaining(shot) < OneShotRemaining(*closest)) {
      closest = &shot;
    }
  }
  return closest;
}

double OpenAlChannel::OneShotRemaining(const OneShot& shot) const {
  if (shot.source == 0) {
    return shot.remaining;
  }
  ALfloat offset = 0.0f;
  alGetSourcef(shot.source, AL_SEC_OFFSET, &offset);
  const double duration = shot.clip ? shot.clip->DurationSeconds() : 0.0;
  // Pitch shortens the time left: a 3 second clip at offset 1 with pitch 2 has (3 - 1) / 2 = 1
  // second to go.
  return std::max(0.0, duration - static_cast<double>(offset)) / SafePitch(pitch_);
}

void OpenAlChannel::PlayOneShot(std::shared_ptr<OpenAlClip> clip, float volumeScale) {
  if (!clip) {
    return;
  }
  OneShot* shot = FreeOneShot();
  shot->clip = std::move(clip);
  shot->volumeScale = std::max(volumeScale, 0.0f);
  shot->remaining = shot->clip->DurationSeconds() / SafePitch(pitch_);
  if (shot->source == 0) {
    return;
  }
  // The slot may be one that gave way while sounding, and its buffer can be replaced only once it
  // has stopped.
  alSourceStop(shot->source);
  alSourcei(shot->source, AL_BUFFER, static_cast<ALint>(shot->clip->Buffer()));
  alSourcef(shot->source, AL_GAIN, volume_ * shot->volumeScale);
  alSourcef(shot->source, AL_PITCH, SafePitch(pitch_));
  alSourcei(shot->source, AL_LOOPING, AL_FALSE);
  alSourcePlay(shot->source);
}

std::size_t OpenAlChannel::SoundingOneShots() const {
  return static_cast<std::size_t>(std::count_if(
      oneShots_.begin(), oneShots_.end(), [this](const OneShot& s) { return OneShotSounding(s); }));
}

void OpenAlChannel::TakeMixer() {
  // The source is made inside the condition; if that fails source_ stays 0 and the next call can
  // try again.
  if (HasMixer() || (source_ = NewSource()) == 0) {
    return;
  }
  alSourcef(source_, AL_GAIN, volume_);
  alSourcef(source_, AL_PITCH, SafePitch(pitch_));
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  // Slots of one-shots played without a mixer get sources too, or a later one-shot given such a
  // slot would not be heard.
  for (OneShot& shot : oneShots_) {
    if (shot.source == 0) {
      shot.source = NewSource();
      // Ends the silent countdown, so the slot counts as free whether or not it got a source.
      shot.remaining = 0.0;
    }
  }
  // The new source holds no buffer yet, which is right only when there is no clip.
  attached_ = !clip_;
  if (clip_) {
    clip_->DecodeAhead();
    AttachIfReady();
  }
  // Playing: it starts from the clip's start, at once or once the clip is decoded; paused: as a
  // player paused before its clip could start.
  starting_ = playing_ && !attached_;
  if (playing_ && attached_) {
    alSourcePlay(source_);
  }
}

void OpenAlChannel::Advance(double seconds) {
  for (OneShot& shot : oneShots_) {
    // Also covers a slot whose own source could not be made on a player that has a mixer.
    if (shot.source == 0) {
      shot.remaining = std::max(0.0, shot.remaining - seconds);
    }
  }
}

}  // namespace lv::platform
