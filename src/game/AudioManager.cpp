/*
 * Plays named sounds through two players created with the component, one for music and one for
 * effects. Requests are announced to the callbacks first, then Playable() resolves the name, and
 * only a sound with a clip reaches a player. StartTrack() and StopTrack() do the work without
 * announcing, so a fade can use them after its request has already been told.
 */
#include "game/AudioManager.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace lv::game {

void AudioManager::OnCreate() {
  // A duplicate stops here, before it has players or a table; the null checks on the players in
  // the other methods cover that state.
  if (!ClaimInstance(this)) {
    return;
  }
  GetEngine().KeepAlive(Object());
  bgmSource_ = Object()->AddComponent<engine::AudioPlayer>();
  sfxSource_ = Object()->AddComponent<engine::AudioPlayer>();
  // Volumes set before creation were merely stored, as there was no player to take them, so they
  // are applied now.
  SetVolumes(musicVolume_, effectsVolume_);
  for (const auto& sound : sounds) {
    if (sound && !soundMap_.Contains(sound->name)) {
      soundMap_.Set(sound->name, sound);
    }
  }
}

const Sound* AudioManager::Playable(const std::string& name, bool music) const {
  const auto* entry = soundMap_.Find(name);
  if (entry == nullptr) {
    core::Log::Warning((music ? "[AudioManager] 未找到BGM：" : "[AudioManager] 未找到音效：") +
                       name);
    return nullptr;
  }
  if (!(*entry)->clip) {
    core::Log::Warning((music ? "[AudioManager] BGM " : "[AudioManager] 音效 ") + name +
                       " 没有绑定 AudioClip");
    return nullptr;
  }
  return entry->get();
}

void AudioManager::PlayBGM(const std::string& name) {
  MusicRequested.Invoke(name);
  StartTrack(name);
}

void AudioManager::StartTrack(const std::string& name) {
  const Sound* sound = Playable(name, true);
  if (sound == nullptr) {
    return;
  }
  if (bgmSource_ == nullptr) {
    return;
  }
  // Asking for the clip already playing changes nothing, so the music does not jump back to its
  // beginning.
  if (bgmSource_->Clip() == sound->clip && bgmSource_->IsPlaying()) {
    return;
  }
  bgmSource_->SetClip(sound->clip);
  bgmSource_->SetVolume(sound->volume);
  bgmSource_->SetPitch(sound->pitch);
  bgmSource_->SetLoop(true);
  bgmSource_->Play();
}

void AudioManager::PlaySFX(const std::string& name) {
  EffectRequested.Invoke(name);
  const Sound* sound = Playable(name, false);
  if (sound == nullptr) {
    return;
  }
  if (sfxSource_ == nullptr) {
    return;
  }
  sfxSource_->SetPitch(sound->pitch);
  // The volume goes with this one shot, while the pitch is set on the shared effects player.
  sfxSource_->PlayOneShot(sound->clip, sound->volume);
}

void AudioManager::StopBGM() {
  MusicRequested.Invoke(std::nullopt);
  StopTrack();
}

void AudioManager::StopTrack() {
  if (bgmSource_ != nullptr) {
    bgmSource_->Stop();
  }
}

void AudioManager::PauseBGM() {
  if (bgmSource_ != nullptr && bgmSource_->IsPlaying()) {
    bgmSource_->Pause();
  }
}

void AudioManager::ResumeBGM() {
  if (bgmSource_ != nullptr && bgmSource_->Clip() && !bgmSource_->IsPlaying()) {
    bgmSource_->Resume();
  }
}

void AudioManager::SetVolumes(float music, float effects) {
  musicVolume_ = music;
  effectsVolume_ = effects;
  if (bgmSource_ != nullptr) {
    // The player's setting is a separate output scale, so the sound's own volume and a running
    // fade's writes do not overwrite it.
    bgmSource_->SetOutputScale(music);
  }
  if (sfxSource_ != nullptr) {
    sfxSource_->SetOutputScale(effects);
  }
}

void AudioManager::CrossFadeBGM(const std::string& newName, float fadeTime) {
  MusicRequested.Invoke(newName);
  StartRoutine(FadeRoutine(newName, fadeTime));
}

// Lowers the volume in a straight line. From 0.8 over 1 second with frames of 0.25 seconds, it
// writes 0.6, 0.4, 0.2 and 0. The name is taken by value because the routine outlives the call
// that started it.
engine::Routine AudioManager::FadeRoutine(std::string newName, float fadeTime) {
  const float startVolume = bgmSource_ != nullptr ? bgmSource_->Volume() : 1.0f;
  double t = 0.0;
  // With fadeTime at or below 0 the loop is skipped, which also keeps the division by fadeTime
  // from meeting a zero.
  while (t < fadeTime) {
    t += GetEngine().DeltaTime();
    const double share = std::min(1.0, std::max(0.0, t / fadeTime));
    if (bgmSource_ != nullptr) {
      bgmSource_->SetVolume(static_cast<float>(startVolume * (1.0 - share)));
    }
    co_await engine::NextFrame{};
  }
  StopTrack();
  // StartTrack() sets the new sound's volume, but it returns early for a name it cannot play;
  // without this line the player would then stay at zero volume.
  if (bgmSource_ != nullptr) {
    bgmSource_->SetVolume(startVolume);
  }
  StartTrack(newName);
}

}  // namespace lv::game
