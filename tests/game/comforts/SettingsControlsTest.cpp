/*
 * Checks the settings rows first as plain values, stepping one row without a scene, then by taps
 * in a running scene. The scene tests follow a setting from its control to the live settings, the
 * label sizes, the effects volume and the file in the run's folder. A settings file counts only
 * for comforts placed after it was written, so tests that prepare one destroy the fixture's
 * comforts, place new ones and only then enter the scene.
 */
#include "game/comforts/SettingsControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/json/Json.h"
#include "engine/render/TextLabel.h"
#include "game/comforts/ComfortsSceneFixture.h"
#include "game/comforts/TextScaler.h"
#include "game/scene/GameSceneLayout.h"

namespace lv::game::testing {
namespace {

using Row = SettingsControls::Row;
using Size = data::GameSettings::TextSize;
using Values = data::GameSettings::Values;

TEST(SettingsControlsSteps, MoveEachRowOneStepAndStopAtItsEnds) {
  struct Case {
    Row row;
    int direction;
    Values from;
    Values to;
    const char* shown;
  };
  // Starts from the default values and changes one field, so each case names only what differs
  // from the defaults.
  const auto with = [](auto change) {
    Values v;
    change(v);
    return v;
  };
  // Volumes land on whole tenths instead of moving by a fixed 0.1: 0.33 stepped up gives 0.4, not
  // 0.43, and 0.04 stepped down gives 0, not a negative volume. A row already at its end keeps its
  // value, as with music at 100% or skip speed at 1.
  const Case cases[] = {
      {Row::Music, -1, Values{}, with([](Values& v) { v.MusicVolume = 0.9f; }), "90%"},
      {Row::Music, 1, Values{}, Values{}, "100%"},
      {Row::Effects, -1, with([](Values& v) { v.EffectsVolume = 0.04f; }),
       with([](Values& v) { v.EffectsVolume = 0.0f; }), "0%"},
      {Row::Effects, 1, with([](Values& v) { v.EffectsVolume = 0.33f; }),
       with([](Values& v) { v.EffectsVolume = 0.4f; }), "40%"},
      {Row::Text, 1, Values{}, with([](Values& v) { v.Text = Size::Large; }), "大"},
      {Row::Text, 1, with([](Values& v) { v.Text = Size::Large; }),
       with([](Values& v) { v.Text = Size::Large; }), "大"},
      {Row::Text, -1, with([](Values& v) { v.Text = Size::Small; }),
       with([](Values& v) { v.Text = Size::Small; }), "小"},
      {Row::Skip, 1, Values{}, with([](Values& v) { v.SkipSpeed = 5; }), "5 行/秒"},
      {Row::Skip, -1, with([](Values& v) { v.SkipSpeed = 1; }),
       with([](Values& v) { v.SkipSpeed = 1; }), "1 行/秒"},
  };
  for (const Case& c : cases) {
    // Folds row and direction into one number for the failure message: a row of value 2 stepped
    // down reads 19.
    SCOPED_TRACE(static_cast<int>(c.row) * 10 + c.direction);
    const Values stepped = SettingsControls::Stepped(c.row, c.direction, c.from);
    EXPECT_NEAR(stepped.MusicVolume, c.to.MusicVolume, 1e-5f);
    EXPECT_NEAR(stepped.EffectsVolume, c.to.EffectsVolume, 1e-5f);
    EXPECT_EQ(stepped.Text, c.to.Text);
    EXPECT_EQ(stepped.SkipSpeed, c.to.SkipSpeed);
    EXPECT_EQ(SettingsControls::ValueText(c.row, stepped), c.shown);
  }
}

class SettingsControlsTest : public ComfortsSceneTest {
 protected:
  // The row's step control in the settings panel ("down" or "up").
  SceneObject* StepControl(Row row, const char* which) {
    // The rows' controls share the names "down" and "up", so a row is found by counting matches in
    // child order, which must follow the order of Row. The count grows only on a matching name:
    // for row value 2, two matches are passed over and the third is returned.
    int seen = 0;
    for (SceneObject* child : settings->Object()->Children()) {
      if (child->Name() == which && seen++ == static_cast<int>(row)) {
        return child;
      }
    }
    ADD_FAILURE() << "no " << which << " control for row " << static_cast<int>(row);
    return nullptr;
  }
  // The volume of the newest one-shot sound, or -1 when none was played, which no real volume
  // equals.
  float LastEffectVolume() {
    const auto events = backend.RecordingAudio().EventsOf(platform::AudioEvent::Kind::OneShot);
    return events.empty() ? -1.0f : events.back().Volume;
  }
  // Loads through a separate object, so the result shows what is on disk and not what the running
  // comforts hold.
  Values Saved() {
    data::GameSettings saved(Folder());
    saved.Load();
    return saved.Current;
  }
};

TEST_F(SettingsControlsTest, TheRowsApplyAndSaveAtOnceAndANewRunReadsThem) {
  EnterComfortsScene();
  Key("Escape");
  ASSERT_TRUE(pm->settingPanel->ActiveSelf());
  // Taken before the first step, as the base for both the enlarged and the restored size.
  const float dialogueSize = pm->dialogueText->FontSize;

  // Effects one step down: the click of the step itself still at full volume, the next at 90%.
  Tap(UiPoint(StepControl(Row::Effects, "down")));
  const float full = LastEffectVolume();
  Tap(UiPoint(StepControl(Row::Music, "down")));
  // Stepping the music row leaves the effects volume alone, so its click serves as the probe for
  // the effects step before it.
  EXPECT_NEAR(LastEffectVolume(), full * 0.9f, 1e-4f);
  Tap(UiPoint(StepControl(Row::Text, "up")));
  Tap(UiPoint(StepControl(Row::Skip, "up")));
  EXPECT_NEAR(pm->dialogueText->FontSize, dialogueSize * 1.2f, 1e-4f) << "every label grows";
  EXPECT_EQ(settings->values[static_cast<int>(Row::Text)]->Text(), "大");
  EXPECT_EQ(settings->values[static_cast<int>(Row::Effects)]->Text(), "90%");

  const Values saved = Saved();
  EXPECT_NEAR(saved.EffectsVolume, 0.9f, 1e-5f);
  EXPECT_NEAR(saved.MusicVolume, 0.9f, 1e-5f);
  EXPECT_EQ(saved.Text, Size::Large);
  EXPECT_EQ(saved.SkipSpeed, 5);
  // Compares the whole set exactly, so a field that changed in memory without being saved would
  // show.
  EXPECT_EQ(saved, comforts->Settings());

  // Back to the normal size: the labels go back to what they were built with.
  Tap(UiPoint(StepControl(Row::Text, "down")));
  // Measured against the size before any step: if scaling started from the current size, a factor
  // of 1 would leave the label at 1.2 times its base.
  EXPECT_NEAR(pm->dialogueText->FontSize, dialogueSize, 1e-4f);
}

TEST_F(SettingsControlsTest, ARunStartsWithTheSavedSettingsApplied) {
  data::GameSettings stored(Folder());
  stored.Current.Text = Size::Small;
  stored.Current.EffectsVolume = 0.5f;
  ASSERT_TRUE(stored.Save());
  // The run's comforts were read before the file was written: a new run reads it.
  engine.Destroy(comforts->Object());
  Frames(1);
  PlayerComforts::Place(engine, Folder());
  comforts = PlayerComforts::Instance();
  EnterComfortsScene();
  EXPECT_EQ(comforts->Settings(), stored.Current);
  EXPECT_NEAR(pm->dialogueText->FontSize, GameSceneLayout::kDialogue.FontSize * 0.85f, 1e-4f);
  Key("Escape");
  EXPECT_EQ(settings->values[static_cast<int>(Row::Text)]->Text(), "小");
}

TEST_F(SettingsControlsTest, ABrokenFileGivesTheDefaultsAndOneWarning) {
  lv::testing::ScratchFolder other;
  // The volume before the break is readable, yet it must not be taken over: the expected result is
  // the full set of defaults.
  other.Write("settings.json", "{\"musicVolume\": 0.5, oops");
  engine.Destroy(comforts->Object());
  Frames(1);
  // Cleared just before placing, so the count below covers only the warnings from reading the
  // broken file.
  log->Clear();
  PlayerComforts::Place(engine, other.Path());
  comforts = PlayerComforts::Instance();
  EXPECT_EQ(comforts->Settings(), Values{});
  EXPECT_EQ(log->Messages(core::LogLevel::Warning).size(), 1u);
  EnterComfortsScene();
  EXPECT_NEAR(pm->dialogueText->FontSize, GameSceneLayout::kDialogue.FontSize, 1e-4f);
  EXPECT_TRUE(Screen().CanAdvance()) << "the game goes on";
}

}  // namespace
}  // namespace lv::game::testing
