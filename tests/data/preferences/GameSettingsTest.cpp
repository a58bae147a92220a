/*
 * Checks that settings written to a folder come back unchanged and that bad input falls back to
 * defaults. Each test works in its own scratch folder and calls Load before it looks at Current. A
 * bad file gives a single warning however many members are wrong, and a good one gives none.
 */
#include "data/preferences/GameSettings.h"

#include <gtest/gtest.h>

#include "core/log/ScopedLogCapture.h"
#include "support/ScratchFolder.h"

namespace lv::data {
namespace {

TEST(GameSettingsTest, SettingsPersistAcrossARestart) {
  testing::ScratchFolder folder;
  GameSettings::Values chosen;
  chosen.MusicVolume = 0.25f;
  chosen.EffectsVolume = 0.5f;
  chosen.Text = GameSettings::TextSize::Large;
  chosen.SkipSpeed = 8;
  chosen.WindowWidth = 720;
  chosen.WindowHeight = 1280;
  chosen.Fullscreen = true;
  {
    // The inner scope ends this object before the next one loads, so the values can only come from
    // the saved file.
    GameSettings settings(folder.Path());
    settings.Load();
    settings.Current = chosen;
    ASSERT_TRUE(settings.Save());
  }
  GameSettings again(folder.Path());
  again.Load();
  EXPECT_EQ(again.Current, chosen);
  EXPECT_FLOAT_EQ(again.TextScale(), 1.2f);
}

TEST(GameSettingsTest, BrokenFilesAndMembersGiveDefaultsAndOneWarning) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    GameSettings::Values expected;
  };
  GameSettings::Values quiet;
  // Only the two valid members of the last case differ from the defaults: a volume of 0 is in
  // range and is kept, while 3, 9, -5 and "yes" are dropped one by one.
  quiet.MusicVolume = 0.0f;
  quiet.SkipSpeed = 2;
  const Case cases[] = {
      {"missing", nullptr, {}},
      {"not JSON", "{\"musicVolume\": 0.", {}},
      {"not an object", "\"loud\"", {}},
      {"out of range and wrong types",
       R"({"musicVolume": 0, "effectsVolume": 3, "textSize": 9, "skipSpeed": 2,
           "windowWidth": -5, "fullscreen": "yes"})",
       quiet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchFolder folder;
    if (c.text != nullptr) {
      folder.Write("settings.json", c.text);
    }
    // A new capture for each case starts the warning count at zero.
    core::ScopedLogCapture log;
    GameSettings settings(folder.Path());
    settings.Load();
    EXPECT_EQ(settings.Current, c.expected);
    EXPECT_EQ(log->Messages(core::LogLevel::Warning).size(), 1u);
  }
}

TEST(GameSettingsTest, AWellFormedFileLoadsWithoutWarnings) {
  testing::ScratchFolder folder;
  folder.Write("settings.json", R"({"version": 1, "textSize": 0, "effectsVolume": 0.75})");
  core::ScopedLogCapture log;
  GameSettings settings(folder.Path());
  settings.Load();
  EXPECT_EQ(settings.Current.Text, GameSettings::TextSize::Small);
  EXPECT_FLOAT_EQ(settings.Current.EffectsVolume, 0.75f);
  // A member absent from the file keeps its default and is not warned about.
  EXPECT_FLOAT_EQ(settings.Current.MusicVolume, 1.0f);
  EXPECT_TRUE(log->Messages(core::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace lv::data
