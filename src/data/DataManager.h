#pragma once

// data: the story's people and the game's data tables.
// Character (one interrogated character: fixed data, five kinds of events, a status table) and
// Player (the persistent record of the player and its collections) are plain records read and
// written by CharacterJson and PlayerJson. DataManager reads the packaged content into lookup
// tables, reads and writes the two save files and resets the game; loading is a core::Task
// spread over frames, every save an atomic replace, asynchronous ones on one background writer.
// Design: records are shared and changed in place; readers throw core::JsonError inside the
// layer, loaders catch it and log. Depends on: plot (PlotUnit, Effect), core.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/Callback.h"
#include "core/clock/FrameClock.h"
#include "core/clock/Task.h"
#include "core/files/BackgroundWriter.h"
#include "core/files/FileOps.h"
#include "core/files/PackagedFolder.h"
#include "core/files/Platform.h"
#include "core/json/OrderedMap.h"
#include "data/Character.h"
#include "data/Player.h"
#include "data/SaveInfo.h"
#include "data/StoryCollections.h"
#include "plot/PlotUnit.h"

namespace lv::data {

// Owns the content tables (events, characters, part lists) and the current player; other parts
// of the game hold references to the same objects and change statuses in place.
//
// It does nothing until LoadAllJsonAsync is called (once, by the game flow). The load runs on
// the frame thread across ticks of the clock; between its yields the tables may be half-filled,
// so readers wait for IsReady(). The manager, the clock and the packaged folder must outlive any
// load or save task still waiting on the clock (or the clock must be destroyed first, which ends
// the waiting tasks).
class DataManager {
 public:
  // packaged: the read-only content folder. userFolder: the per-user writable folder of the
  // save files. useRequests: read the content by requests through the manifest (the phone's
  // way) instead of from the file system; the platform answers it unless a test forces it.
  // fileOps: the system calls behind every save and every read of a save (tests make them fail).
  DataManager(core::FrameClock& clock, const core::PackagedFolder& packaged, std::string userFolder,
              bool useRequests = core::Platform::RunsOnAndroid(),
              core::FileOps& fileOps = core::FileOps::System());
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // ---- Content tables (filled by the load; public so that other layers and tests can read and,
  // in tests, fill them directly) ----
  core::OrderedMap<std::int32_t, std::shared_ptr<plot::PlotUnit>> LoopEvent;
  core::OrderedMap<std::string, std::shared_ptr<plot::PlotUnit>> EndEvents;
  core::OrderedMap<std::string, std::shared_ptr<Character>> AllCharacters;
  std::vector<std::string> Part0CharacterIDs;
  std::vector<std::string> Part1CharacterIDs;
  std::vector<std::string> Part2CharacterIDs;
  // The current player; none until the player save has been loaded.
  std::shared_ptr<lv::data::Player> Player;
  // The story's own keyword and BUG lists from its "collections.json", which a new player's
  // tables follow; none when the content has no such file (or it cannot be read), and a new
  // player gets the fixed tables of the shipped story.
  std::shared_ptr<StoryCollections> Collections;

  // Invoked once at the end of each successful load, after IsReady() has become true.
  core::Callback<> OnReady;

  // True after a complete, successful load.
  bool IsReady() const { return isReady_; }

  // ---- Loading ----
  // Loads the loop events, the ending events, the characters, the character status save and
  // the player save, one after another, yielding to the frame loop between files. Never fails
  // towards its caller: errors end in the debug log and in IsReady() staying false. Must not be
  // started while another load is running.
  core::Task<> LoadAllJsonAsync();

  // ---- Lookups ----
  // The part's id list itself for 0, 1 or 2 (copy it before reordering); an empty list for any
  // other number.
  const std::vector<std::string>& GetCharacterIDsByPart(std::int32_t partNumber) const;
  // A new list of the characters of the part's ids, in order.
  std::vector<std::shared_ptr<Character>> GetCharactersByPart(std::int32_t partNumber) const;
  // The character of that id, or nullptr.
  std::shared_ptr<Character> GetCharacterById(const std::string& id) const;
  // The part's characters whose IsKeyCharacter is true, in part order.
  std::vector<std::shared_ptr<Character>> GetAllKeyCharacter(std::int32_t partNumber) const;
  // The loop event stored under that number, or nullptr.
  std::shared_ptr<plot::PlotUnit> GetLoopEventByPart(std::int32_t partNumber) const;
  // The ending event of that id, or nullptr.
  std::shared_ptr<plot::PlotUnit> GetEndEventById(const std::string& endId) const;
  std::vector<std::string> GetAllEndEventIds() const;
  std::vector<std::shared_ptr<plot::PlotUnit>> GetAllEndEvents() const;

  // ---- Saves ----
  // The two save files: the per-user folder joined with "player_data.json" /
  // "character_status.json", worked out at each call.
  std::string PlayerDataPath() const;
  std::string CharacterStatusPath() const;

  // Writes the player file in the background with the player as it is now; the task finishes
  // on the frame thread once the file is written. Callers may drop the task.
  core::Task<> SavePlayerDataAsync();
  // Logs, awaits SavePlayerDataAsync, logs. Writes the player file only.
  core::Task<> SaveAllDataAsync();
  // Immediate saves of the character status file and the player file.
  void SaveCharacterStatus();
  void SavePlayerData();
  // Both immediate saves, with their log lines.
  void SaveAllData();
  // Deletes both save files, makes a new player and empties every character's status.
  void ResetGameData();
  // True when either save file exists.
  bool HasSaveData() const;
  // The player file's summary, or none when it is missing or cannot be read.
  std::optional<SaveInfo> GetSaveInfo() const;

  // Blocks until every asynchronous save started so far has been written. Called before the
  // program exits (the destructor does it too).
  void WaitForPendingSaves();

  // Invoked on the frame thread after a save has failed (a full disk, no access), once its
  // error has been logged, so that the player can be told: the game goes on, but the progress
  // since the last save that worked is not kept. kSaveFailedNotice is the sentence to show.
  core::Callback<> OnSaveFailed;
  static constexpr const char* kSaveFailedNotice = "进度未能保存";

 private:
  // One event file (loop or ending events) and its messages.
  struct EventFile {
    std::string DataManager::*path;
    const char* missing;
    const char* loaded;
    const char* failed;
    const char* parseFailed;
    // Parses the whole text and stores its events; false when the root or its list is absent.
    bool (DataManager::*store)(const std::string& text);
    std::size_t (DataManager::*count)() const;
  };

  core::Task<> LoadLoopEventsAsync();
  core::Task<> LoadEndEventsAsync();
  core::Task<> LoadEventFileAsync(const EventFile& file);
  bool StoreLoopEvents(const std::string& text);
  bool StoreEndEvents(const std::string& text);
  std::size_t LoopEventCount() const { return LoopEvent.size(); }
  std::size_t EndEventCount() const { return EndEvents.size(); }

  core::Task<> LoadAllCharactersAsync();
  core::Task<> LoadCharactersFromFolderAsync();
  core::Task<> LoadCharactersFromManifestAsync();
  void LoadCharacterFile(const std::string& file);
  void LoadCharacterResponse(const std::string& entry, const std::string& text);
  void StoreCharacter(const std::shared_ptr<Character>& character);
  // Sends a request and waits a frame at a time until it has finished (at least one frame).
  core::Task<std::shared_ptr<core::FileRequest>> RequestAsync(const std::string& path);

  // Reads "collections.json" when the content holds it, within the current load step.
  void LoadCollections();
  core::Task<> LoadCharacterStatusAsync();
  void ApplyCharacterStatus(const std::string& path);
  core::Task<> LoadPlayerDataAsync();
  void ReadPlayerData(const std::string& path);
  std::shared_ptr<lv::data::Player> CreateNewPlayer() const;

  // Removes the temporary files that saves cut off by the end of an earlier process left in the
  // save folder.
  void RemoveStaleSaveTemporaries();
  void ReportSaveFailed();

  std::string ReadUserFile(const std::string& path) const;
  // Creates the folder of a save file when it is missing.
  static void EnsureFolderOf(const std::string& path);

  core::FrameClock& clock_;
  const core::PackagedFolder& packaged_;
  std::string userFolder_;
  bool useRequests_;
  core::FileOps& fileOps_;
  core::AtomicFile atomicFile_;
  core::BackgroundWriter writer_;
  bool isReady_ = false;
  // Expires with the manager: an asynchronous save that ends after it tells no one.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // The content paths: the packaged folder's path and the name, joined as plain text.
  std::string LoopEventPath;
  std::string EndEventsPath;
  std::string CharacterDataPath;
  std::string manifestPath;
};

}  // namespace lv::data
