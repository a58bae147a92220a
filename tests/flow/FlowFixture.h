/*
 * Builds a whole game flow in memory, so that a test can fill the data tables, drive the states
 * and read back which presentation calls came out. The data manager and the game share one frame
 * clock, and delayed work such as the load moves on as RunFrames ticks it. A test adds its
 * characters and endings first, starts or steps the game, then takes the recorded calls.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakePresentation.h"
#include "core/files/FileSystemFolder.h"
#include "core/clock/FrameClock.h"
#include "core/log/ScopedLogCapture.h"
#include "support/ScratchFolder.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "flow/GameManager.h"
#include "flow/ShuffleRandom.h"
#include "plot/PlotUnit.h"

namespace lv::flow {

// A game flow on an empty content folder and a fresh saves folder, loaded, with a recording
// presentation; the tests put their characters and events into the data manager's tables.
class FlowFixture : public ::testing::Test {
 protected:
  FlowFixture() : content_(scratch_.PathOf("content")) {
    std::filesystem::create_directories(scratch_.PathOf("content"));
    data_ = std::make_unique<data::DataManager>(clock_, content_, scratch_.PathOf("saves"), false);
    presentation_ = std::make_shared<FakePresentation>();
    locator_.Presentation = presentation_;
    GameServices services;
    services.PresentationLocator = &locator_;
    // The game gets the address of random_, so assigning a new generator to the member changes the
    // shuffles of the existing game.
    services.Random = &random_;
    game_ = std::make_unique<GameManager>(*data_, clock_, services);
    // The load ends on clock frames, not in the constructor; until then the game reports
    // IsLoading.
    RunFrames(20);
    // As if a loop had started in the loaded game scene.
    game_->plotManager = presentation_;
    // Drops the lines of this first load, so that a log check matches what the test itself caused.
    log_->Clear();
  }

  ~FlowFixture() override {
    // The game was built on *data_, so it must go first.
    game_.reset();
    data_.reset();
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_.Tick(1.0 / 60.0);
    }
  }

  static std::shared_ptr<plot::PlotUnit> Event(const std::string& id) {
    auto event = std::make_shared<plot::PlotUnit>();
    event->ID = id;
    return event;
  }

  struct CharacterSetup {
    std::string Id;
    std::int32_t Part = 0;
    bool Key = false;
    // Empty leaves the entry out of Statue altogether, which the flow treats differently from a
    // stored 0.
    std::optional<std::int32_t> IsAlive = 0;
    std::vector<std::string> Intro = {"intro"};
    std::vector<std::string> Observe = {"obs"};
    std::vector<std::string> Judge = {"judge"};
    std::vector<std::string> Hidden = {};
  };

  // A character whose events are empty events named "<id>.<event>", stored in the tables.
  std::shared_ptr<data::Character> AddCharacter(const CharacterSetup& setup) {
    auto character = std::make_shared<data::Character>();
    character->ID = setup.Id;
    character->Name = setup.Id;
    character->PartNumber = setup.Part;
    character->IsKeyCharacter = setup.Key;
    if (setup.IsAlive) {
      character->Statue.Set("IsAlive", *setup.IsAlive);
    }
    auto fill = [&](plot::EventTable& table, std::vector<std::string>& ids,
                    const std::vector<std::string>& names) {
      for (const std::string& name : names) {
        // For character cat0 the name intro becomes the table key intro and the event ID
        // cat0.intro, so a recorded call shows whose event played.
        table.Set(name, Event(setup.Id + "." + name));
        ids.push_back(name);
      }
    };
    fill(character->IntroEvents, character->IntroEventIds, setup.Intro);
    fill(character->ObserveEvents, character->ObserveEventIds, setup.Observe);
    fill(character->JudgeEvents, character->JudgeEventIds, setup.Judge);
    fill(character->HidenJudgeEvents, character->HidenJudgeEventIds, setup.Hidden);
    data_->AllCharacters.Set(setup.Id, character);
    (setup.Part == 0   ? data_->Part0CharacterIDs
     : setup.Part == 1 ? data_->Part1CharacterIDs
                       : data_->Part2CharacterIDs)
        .push_back(setup.Id);
    return character;
  }

  void AddEndings(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      // The key 1 holds an event with the ID end1.
      data_->EndEvents.Set(id, Event("end" + id));
    }
  }

  data::Player& Player() { return *data_->Player; }
  std::vector<std::string> Calls() { return presentation_->TakeCalls(); }

  // Members are built in this order: scratch_ must stand before content_, whose path comes from
  // it.
  core::ScopedLogCapture log_;
  lv::testing::ScratchFolder scratch_;
  core::FrameClock clock_;
  core::FileSystemFolder content_;
  ShuffleRandom random_{1};
  std::unique_ptr<data::DataManager> data_;
  std::shared_ptr<FakePresentation> presentation_;
  FakeLocator locator_;
  std::unique_ptr<GameManager> game_;
};

}  // namespace lv::flow
