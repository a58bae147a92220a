/*
 * Simulates one voice by arithmetic on the clock and logs each request to an event list shared
 * with the device. The position in the clip is playedBefore_ plus the current stretch, which runs
 * from segmentStart_ at the current pitch. Whatever ends a stretch or changes its speed must first
 * bank its time in playedBefore_.
 */
#include "platform/headless/RecordingAudioChannel.h"

namespace lv::platform {

RecordingAudioChannel::RecordingAudioChannel(int id, std::function<double()> clock,
                                             std::shared_ptr<std::vector<AudioEvent>> events)
    : id_(id), clock_(std::move(clock)), events_(std::move(events)) {}

void RecordingAudioChannel::Record(AudioEvent::Kind kind, const engine::AudioClipPtr& clip,
                                   float volume) {
  // Pitch and loop come from the current state, so setters must store the new value before they
  // record.
  events_->push_back(
      AudioEvent{kind, id_, clock_(), clip ? clip->Name : std::string(), volume, pitch_, loop_});
}

double RecordingAudioChannel::Played() const {
  if (!playing_ || paused_) {
    return playedBefore_;
  }
  // With 1 second banked, 3 clock seconds at pitch 2 give a position of 7.
  return playedBefore_ + (clock_() - segmentStart_) * pitch_;
}

void RecordingAudioChannel::Play(const engine::AudioClipPtr& clip, bool loop) {
  clip_ = clip;
  loop_ = loop;
  playing_ = clip_ != nullptr;
  paused_ = false;
  segmentStart_ = clock_();
  playedBefore_ = 0.0;
  Record(AudioEvent::Kind::Play, clip_, volume_);
}

void RecordingAudioChannel::Stop() {
  playing_ = false;
  paused_ = false;
  playedBefore_ = 0.0;
  Record(AudioEvent::Kind::Stop, clip_, volume_);
}

void RecordingAudioChannel::Pause() {
  if (!playing_ || paused_) {
    return;
  }
  // Must come before paused_ is set, since Played() leaves out the running stretch once paused.
  playedBefore_ = Played();
  paused_ = true;
  Record(AudioEvent::Kind::Pause, clip_, volume_);
}

void RecordingAudioChannel::Resume() {
  if (!playing_ || !paused_) {
    return;
  }
  paused_ = false;
  segmentStart_ = clock_();
  Record(AudioEvent::Kind::Resume, clip_, volume_);
}

bool RecordingAudioChannel::IsPlaying() const {
  if (!playing_ || paused_ || !clip_) {
    return false;
  }
  // A looping clip, or one without a positive length, plays until stopped or paused; others end by
  // the clock alone, with no event recorded.
  return loop_ || clip_->Length <= 0.0 || Played() < clip_->Length;
}

void RecordingAudioChannel::SetVolume(float volume) {
  volume_ = volume;
  Record(AudioEvent::Kind::Volume, clip_, volume_);
}

void RecordingAudioChannel::SetPitch(float pitch) {
  // Keep the position of what is playing while the speed changes.
  playedBefore_ = Played();
  // Starting a new stretch keeps the banked time from being counted twice or at the new pitch.
  segmentStart_ = clock_();
  pitch_ = pitch;
  Record(AudioEvent::Kind::Pitch, clip_, volume_);
}

void RecordingAudioChannel::SetLoop(bool loop) {
  loop_ = loop;
  Record(AudioEvent::Kind::Loop, clip_, volume_);
}

void RecordingAudioChannel::PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) {
  // Leaves the channel's own clip and position alone, so IsPlaying does not reflect one-shots.
  Record(AudioEvent::Kind::OneShot, clip, volumeScale * volume_);
}

}  // namespace lv::platform
