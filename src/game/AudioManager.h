#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/Callback.h"
#include "core/json/OrderedMap.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "flow/IMusicPlayer.h"
#include "game/Sound.h"

namespace lv::game {

// All music and sound effects of the game: one looping music player, one effects player whose
// effects overlap, and a table of named sounds. Callers name the sound they want by a string.
//
// A single instance kept alive across scene changes; a second audio manager destroys its own
// scene object. The table is built once, when the component is created: the first entry of a
// name wins, later changes to `sounds` are not seen. Missing names and sounds without a clip
// are reported once per call as warnings and play nothing.
class AudioManager : public engine::Component,
                     public engine::SingleInstance<AudioManager>,
                     public flow::IMusicPlayer {
 public:
  AudioManager() = default;
  explicit AudioManager(std::vector<std::shared_ptr<Sound>> soundList)
      : sounds(std::move(soundList)) {}

  // The sound list ("音频资源列表"), set by the scene before the component is created.
  std::vector<std::shared_ptr<Sound>> sounds;

  // Plays the named sound as music; the track already playing goes on undisturbed.
  void PlayBGM(const std::string& name) override;
  // Plays the named sound once as an effect, over the effects still sounding.
  void PlaySFX(const std::string& name);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  // Fades the music out over fadeTime seconds, then plays newName. Returns at once; with
  // fadeTime <= 0 the switch happens within the call. A running fade is not cancelled by later
  // calls: each one keeps writing the volume until its end and then plays its own track.
  void CrossFadeBGM(const std::string& newName, float fadeTime = 0.0f);
  // The player's music and effects volumes (0…1) from the settings, over every sound's own.
  void SetVolumes(float music, float effects);

  // Told of every request as it is made: the track named by PlayBGM or CrossFadeBGM (none for
  // StopBGM), and the effect named by PlaySFX, whether or not it can be played.
  core::Callback<const std::optional<std::string>&> MusicRequested;
  core::Callback<const std::string&> EffectRequested;

  const core::OrderedMap<std::string, std::shared_ptr<Sound>>& soundMap() const {
    return soundMap_;
  }
  engine::AudioPlayer* bgmSource() const { return bgmSource_; }
  engine::AudioPlayer* sfxSource() const { return sfxSource_; }

 protected:
  void OnCreate() override;

 private:
  engine::Routine FadeRoutine(std::string newName, float fadeTime);
  void StartTrack(const std::string& name);
  void StopTrack();
  // The entry of that name if it has a clip; otherwise nullptr after the warning for a missing
  // name or a missing clip (of music or of an effect).
  const Sound* Playable(const std::string& name, bool music) const;

  core::OrderedMap<std::string, std::shared_ptr<Sound>> soundMap_;
  engine::AudioPlayer* bgmSource_ = nullptr;
  engine::AudioPlayer* sfxSource_ = nullptr;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace lv::game
