/*
 * Checks that loading the game's sounds yields one entry per music and effect name, with clips
 * from the shipped assets. When the files are absent the entries are still there but have no clip,
 * and the audio manager reports that only once such a sound is asked for.
 */
#include "game/GameSounds.h"

#include <gtest/gtest.h>

#include <set>

#include "core/log/ScopedLogCapture.h"
#include "engine/Engine.h"
#include "game/AudioManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace lv::game {
namespace {

TEST(GameSounds, EveryNameOfTheGameHasAClipInTheShippedAssets) {
  platform::HeadlessBackend backend;
  backend.SetAssetsFolder(LV_ASSETS_DIR);
  const auto sounds = GameSounds::Load(backend);
  // The size alone would still be right if one name stood twice and another were left out, so the
  // names are also gathered in a set and counted.
  ASSERT_EQ(sounds.size(), GameSounds::MusicNames().size() + GameSounds::EffectNames().size());
  std::set<std::string> names;
  for (const auto& sound : sounds) {
    names.insert(sound->name);
    EXPECT_NE(sound->clip, nullptr) << sound->name;
    EXPECT_FLOAT_EQ(sound->volume, 1.0f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
  }
  EXPECT_EQ(names.size(), sounds.size()) << "no name twice";
  for (const std::string& music : GameSounds::MusicNames()) {
    const auto it =
        std::find_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s->name == music; });
    // The iterator is dereferenced next, which must not happen at the end of the list.
    ASSERT_NE(it, sounds.end());
    EXPECT_TRUE((*it)->isBGM && (*it)->loop) << music;
  }
}

TEST(GameSounds, AMissingFileLeavesAnEntryThatIsReportedWhenPlayed) {
  platform::HeadlessBackend backend;
  backend.SetAssetsFolder(LV_TESTS_DIR "/no-such-assets");
  core::ScopedLogCapture log;
  auto sounds = GameSounds::Load(backend);
  engine::Engine engine(backend);
  auto* manager = engine.CreateObject("AudioManager")->AddComponent<AudioManager>(sounds);
  // Drops whatever loading and start-up have logged, leaving only the warnings of the two calls
  // below.
  log->Clear();
  manager->PlayBGM("IntroBgm");
  manager->PlaySFX("Hit");
  EXPECT_EQ(log->Messages(core::LogLevel::Warning),
            (std::vector<std::string>{"[AudioManager] BGM IntroBgm 没有绑定 AudioClip",
                                      "[AudioManager] 音效 Hit 没有绑定 AudioClip"}));
  // Frees the static instance while the engine still exists, so that a later test can create its
  // own manager.
  engine.Destroy(manager->Object());
}

}  // namespace
}  // namespace lv::game
