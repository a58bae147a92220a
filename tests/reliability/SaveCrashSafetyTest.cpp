// A process saving loop after loop is killed with SIGKILL at random moments, again and again.
// After every kill both save files must parse and hold a complete save, the one before or one
// after the kill, and the next start must remove every temporary file the kill left.
//
// LV_CRASH_KILLS sets the number of kills (default 30; tools/crash-test runs thousands) and
// LV_CRASH_SEED the random moments; the figures of the run are printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SaveLoopProcess.h"
#include "core/json/Json.h"
#include "data/CharacterStatusData.h"
#include "data/PlayerJson.h"
#include "support/ScratchFolder.h"

namespace lv::testing {
namespace {

constexpr int kDefaultKills = 30;
// Kills land up to this long after the saving starts: a few dozen saves at most.
constexpr int kMaxDelayMicroseconds = 40000;

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

std::vector<std::string> Temporaries(const ScratchFolder& saves) {
  std::vector<std::string> names;
  for (const std::string& name : saves.Names()) {
    if (name.find(".tmp.") != std::string::npos) {
      names.push_back(name);
    }
  }
  return names;
}

// The save number a player file holds, checked for being one whole save; none when it is
// missing.
std::optional<long> PlayerSave(const std::string& path) {
  if (!std::filesystem::exists(path)) {
    return std::nullopt;
  }
  const auto player = data::PlayerJson::Read(core::ParseJson(ScratchFolder::Read(path)), "");
  EXPECT_NE(player, nullptr);
  if (!player) {
    return std::nullopt;
  }
  const long save = player->LoopNumber;
  EXPECT_EQ(player->Name, "第" + std::to_string(save) + "轮");
  const std::int32_t* saved = player->Statue.Find("Saved");
  EXPECT_TRUE(saved != nullptr && *saved == save) << "player file of save " << save;
  return save;
}

// The same for the character status file: every character holds the same save number.
std::optional<long> StatusSave(const std::string& path) {
  if (!std::filesystem::exists(path)) {
    return std::nullopt;
  }
  const auto data = data::CharacterStatusData::Read(core::ParseJson(ScratchFolder::Read(path)));
  EXPECT_TRUE(data && data->CharacterStatuses && !data->CharacterStatuses->empty());
  if (!data || !data->CharacterStatuses || data->CharacterStatuses->empty()) {
    return std::nullopt;
  }
  std::optional<long> save;
  for (const auto& status : *data->CharacterStatuses) {
    const std::int32_t* saved = status && status->Statue ? status->Statue->Find("Saved") : nullptr;
    EXPECT_NE(saved, nullptr);
    if (saved != nullptr) {
      EXPECT_TRUE(!save || *save == *saved)
          << "status file mixes saves " << *save << " and " << *saved;
      save = *saved;
    }
  }
  return save;
}

// The file's save must lie between the newest written before the kill (or the file's save
// before this run) and the newest started.
void ExpectBetween(std::optional<long> held, std::optional<long> before, long done, long begun,
                   const char* file) {
  const long lowest = std::max(before.value_or(-1), done);
  const long highest = std::max(before.value_or(-1), begun);
  if (lowest < 0) {
    return;  // nothing written yet: the file may not exist
  }
  ASSERT_TRUE(held.has_value()) << file << " is missing";
  EXPECT_GE(*held, lowest) << file << " lost a save that was written";
  EXPECT_LE(*held, highest) << file << " holds a save never started";
}

TEST(SaveCrashSafety, KilledSavesStayWholeAndLeaveNoTemporaryAfterTheNextStart) {
  const long kills = FromEnvironment("LV_CRASH_KILLS", kDefaultKills);
  const auto seed = static_cast<unsigned>(FromEnvironment("LV_CRASH_SEED", std::random_device{}()));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
  ScratchFolder saves;
  const std::string playerPath = saves.PathOf("player_data.json");
  const std::string statusPath = saves.PathOf("character_status.json");

  std::optional<long> player;
  std::optional<long> status;
  long midWrite = 0;
  long newest = 0;   // kills after which the player file held the newest save started
  long started = 0;  // kills that came after at least one save had started
  long written = 0;
  for (long kill = 0; kill <= kills && !HasFatalFailure(); ++kill) {
    SaveLoopProcess process(LV_SAVE_LOOP_PROGRAM, saves.Path());
    ASSERT_TRUE(process.WaitUntilReady()) << "start " << kill;
    EXPECT_EQ(Temporaries(saves), std::vector<std::string>{}) << "after start " << kill;
    EXPECT_EQ(process.Reported().Loaded, player.value_or(0)) << "start " << kill;
    if (kill == kills) {
      break;  // the last start only checks what the last kill left
    }
    process.Go();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    process.Kill();

    midWrite += Temporaries(saves).empty() ? 0 : 1;
    const SaveLoopProcess::Reports& reports = process.Reported();
    const std::optional<long> heldPlayer = PlayerSave(playerPath);
    const std::optional<long> heldStatus = StatusSave(statusPath);
    ExpectBetween(heldPlayer, player, reports.PlayerDone, reports.PlayerBegun, "player_data.json");
    ExpectBetween(heldStatus, status, reports.BothDone, reports.BothBegun, "character_status.json");
    started += reports.PlayerBegun >= 0 ? 1 : 0;
    newest += reports.PlayerBegun >= 0 && heldPlayer == reports.PlayerBegun ? 1 : 0;
    written += reports.Written;
    player = heldPlayer;
    status = heldStatus;
  }
  std::printf(
      "crash test (seed %u): %ld kills, %ld of them during a write (a temporary file left, removed "
      "at the next start), %ld saves written; of the %ld kills after a save had started, the "
      "player file held the newest started save at %ld and an earlier whole one at %ld\n",
      seed, kills, midWrite, written, started, newest, started - newest);
}

}  // namespace
}  // namespace lv::testing
