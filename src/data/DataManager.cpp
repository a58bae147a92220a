/*
 * Fills the lookup tables from the packaged content, lays the two save files over them and writes
 * those files back. LoadAllJsonAsync runs the steps in a fixed order, because later ones use what
 * earlier ones stored. Content arrives through polled requests or from the file system, and both
 * ways end in the same store functions. A bad event or character file is logged and passed over,
 * while an error that no step catches ends the load. Saves turn the live records into text before
 * they touch a file.
 */
#include "data/DataManager.h"

#include <exception>
#include <filesystem>
#include <iterator>
#include <utility>

#include "core/files/FileError.h"
#include "core/files/LocalFiles.h"
#include "core/json/Json.h"
#include "core/json/JsonError.h"
#include "core/log/Log.h"
#include "data/CharacterJson.h"
#include "data/CharacterManifest.h"
#include "data/CharacterStatusData.h"
#include "data/EndEventData.h"
#include "data/LoopEventData.h"
#include "data/NewPlayerCollections.h"
#include "data/PlayerJson.h"

namespace lv::data {

namespace {

using core::Log;

// The log's stand-in for a stack trace: where the failure happened (the file operation and its
// path, when a file operation failed) and in which operation of the data manager.
std::string WhereOf(const std::exception& error, const char* operation) {
  std::string where;
  if (const auto* fileError = dynamic_cast<const core::FileError*>(&error)) {
    where = "  " + fileError->Where() + "\n";
  }
  // A file error gives two lines, the file operation first; other errors give only this last one,
  // such as "at DataManager::SavePlayerData".
  return where + "  at DataManager::" + operation;
}

// The error message a loader logs: a file error also names its path.
std::string MessageOf(const std::exception& error) {
  if (const auto* fileError = dynamic_cast<const core::FileError*>(&error)) {
    return std::string(error.what()) + " (" + fileError->Operation() + " " + fileError->Path() +
           ")";
  }
  return error.what();
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// GetCharacterIDsByPart returns a reference, so its empty answer needs a list that outlives the
// call.
const std::vector<std::string>& NoCharacterIds() {
  static const std::vector<std::string> empty;
  return empty;
}

}  // namespace

DataManager::DataManager(core::FrameClock& clock, const core::PackagedFolder& packaged,
                         std::string userFolder, bool useRequests, core::FileOps& fileOps)
    : clock_(clock),
      packaged_(packaged),
      userFolder_(std::move(userFolder)),
      useRequests_(useRequests),
      fileOps_(fileOps),
      atomicFile_(fileOps),
      writer_(clock, fileOps),
      LoopEventPath(packaged.Path() + "/loop_events.json"),
      EndEventsPath(packaged.Path() + "/end_events.json"),
      CharacterDataPath(packaged.Path() + "/Characters"),
      manifestPath(packaged.Path() + "/character_list.json") {
  // Runs before this manager can start a save, so the sweep cannot take away a temporary file that
  // one of its own writes is still using.
  RemoveStaleSaveTemporaries();
}

// A save interrupted by the end of the process (a phone ends apps without warning) leaves its
// temporary file behind; nothing else would ever remove it.
void DataManager::RemoveStaleSaveTemporaries() {
  for (const std::string& path : {PlayerDataPath(), CharacterStatusPath()}) {
    for (const std::string& stale : atomicFile_.RemoveStaleTemporaries(path)) {
      Log::Info("已删除残留的临时存档文件: " + stale);
    }
  }
}

// Members go in reverse order of declaration, so alive_ expires before writer_ is destroyed. A
// save that ends while writer_ shuts down therefore finds the manager gone and does not report
// through it.
DataManager::~DataManager() = default;

// ---- Loading everything ----

core::Task<> DataManager::LoadAllJsonAsync() {
  // Cleared first, so that during a repeated load readers do not take half-rebuilt tables for
  // finished ones.
  isReady_ = false;
  Log::Info("开始加载游戏数据...");
  // Names the running operation for the single catch below, so it has to be set before each call.
  // An error from listing the character folder, for example, is logged under
  // LoadAllCharactersAsync.
  const char* step = "LoadAllJsonAsync";
  try {
    step = "LoadLoopEventsAsync";
    co_await LoadLoopEventsAsync();
    step = "LoadEndEventsAsync";
    co_await LoadEndEventsAsync();
    step = "LoadAllCharactersAsync";
    // Has to come before the status step, which looks up each saved id in AllCharacters and skips
    // those it does not find.
    co_await LoadAllCharactersAsync();
    step = "LoadCollections";
    // Has to come before the player step, because CreateNewPlayer takes its keyword and bug tables
    // from Collections.
    LoadCollections();
    step = "LoadCharacterStatusAsync";
    co_await LoadCharacterStatusAsync();
    step = "LoadPlayerDataAsync";
    co_await LoadPlayerDataAsync();
    // Set before OnReady, so that subscribers already see IsReady() as true. If one of them throws
    // a std::exception, the catch below turns it back to false.
    isReady_ = true;
    step = "OnReady";
    if (OnReady.HasSubscribers()) {
      OnReady.Invoke();
    }
    step = "LoadAllJsonAsync";
    Log::Info("所有数据加载完成 - 角色数: " + std::to_string(AllCharacters.size()) +
              ", 玩家: " + (Player ? Player->Name : std::string()) +
              ", 轮回事件: " + std::to_string(LoopEvent.size()) +
              "个, 结局事件: " + std::to_string(EndEvents.size()) + "个");
    Log::Info("章节分布 - 第0章: " + std::to_string(Part0CharacterIDs.size()) +
              "个, 第1章: " + std::to_string(Part1CharacterIDs.size()) +
              "个, 第2章: " + std::to_string(Part2CharacterIDs.size()) + "个");
  } catch (const std::exception& e) {
    Log::Error("加载数据时出错: " + std::string(e.what()) + "\n" + WhereOf(e, step));
    isReady_ = false;
  }
}

// ---- Loop and ending events ----

core::Task<> DataManager::LoadLoopEventsAsync() {
  static const EventFile kLoopEvents{
      &DataManager::LoopEventPath, "轮回事件文件不存在: ", "轮回事件加载成功，共 ",
      "加载轮回事件失败: ",        "解析轮回事件失败: ",   &DataManager::StoreLoopEvents,
      &DataManager::LoopEventCount};
  // Emptied before the file is tried, so a missing or unreadable file leaves no events of an
  // earlier load behind.
  LoopEvent.clear();
  co_await LoadEventFileAsync(kLoopEvents);
  Log::Info("加载了 " + std::to_string(LoopEvent.size()) + " 个轮回事件");
}

core::Task<> DataManager::LoadEndEventsAsync() {
  static const EventFile kEndEvents{
      &DataManager::EndEventsPath, "结局事件文件不存在: ", "结局事件加载成功，共 ",
      "加载结局事件失败: ",        "解析结局事件失败: ",   &DataManager::StoreEndEvents,
      &DataManager::EndEventCount};
  EndEvents.clear();
  co_await LoadEventFileAsync(kEndEvents);
  Log::Info("加载了 " + std::to_string(EndEvents.size()) + " 个结局事件");
}

// The file-system way yields once, then reads; the request way polls its request once a frame.
// file is one of the static descriptions above, so the reference outlives every wait.
core::Task<> DataManager::LoadEventFileAsync(const EventFile& file) {
  // The member pointers in file choose the path, the store function and the counter, so one body
  // serves both event files.
  const std::string path = this->*file.path;
  const auto storeAndReport = [this, &file](const std::string& text) {
    if ((this->*file.store)(text)) {
      // The number is the size of the table after storing, not the number of entries in the file:
      // entries that were skipped do not count.
      Log::Info(file.loaded + std::to_string((this->*file.count)()) + " 个");
    }
  };
  // Here a failed request and a failed parse get different messages; the file-system way below
  // logs both with file.failed.
  if (useRequests_) {
    std::shared_ptr<core::FileRequest> request = co_await RequestAsync(path);
    if (!request->Succeeded()) {
      Log::Error(file.failed + request->ErrorText());
      co_return;
    }
    try {
      storeAndReport(request->Text());
    } catch (const std::exception& e) {
      Log::Error(file.parseFailed + MessageOf(e));
    }
    co_return;
  }
  co_await clock_.NextFrame();
  if (!packaged_.FileExists(path)) {
    Log::Warning(file.missing + path);
    co_return;
  }
  try {
    storeAndReport(packaged_.ReadAllText(path));
  } catch (const std::exception& e) {
    Log::Error(file.failed + MessageOf(e));
  }
}

// A false result makes LoadEventFileAsync leave out its success line, but LoadLoopEventsAsync
// still logs the table's size.
bool DataManager::StoreLoopEvents(const std::string& text) {
  const std::shared_ptr<LoopEventData> data = LoopEventData::Read(core::ParseJson(text));
  if (!data || !data->Events) {
    return false;
  }
  for (std::size_t i = 0; i < data->Events->size(); ++i) {
    const std::shared_ptr<LoopEventEntry>& entry = (*data->Events)[i];
    if (!entry) {
      // The throw ends the loop but takes nothing back: with a null at index 2, the events of
      // entries 0 and 1 stay in the table.
      throw core::JsonError("Events[" + std::to_string(i) + "]: the entry is null");
    }
    // An entry without a PlotUnit is passed over quietly, so the table gets no null values from
    // here.
    if (entry->PlotUnit) {
      LoopEvent.Set(entry->LoopNumber, entry->PlotUnit);
    }
  }
  return true;
}

bool DataManager::StoreEndEvents(const std::string& text) {
  const std::shared_ptr<EndEventData> data = EndEventData::Read(core::ParseJson(text));
  if (!data || !data->EndEvents) {
    return false;
  }
  for (std::size_t i = 0; i < data->EndEvents->size(); ++i) {
    const std::shared_ptr<EndEventEntry>& entry = (*data->EndEvents)[i];
    if (!entry) {
      throw core::JsonError("EndEvents[" + std::to_string(i) + "]: the entry is null");
    }
    // An ending can only be looked up by its id, so an entry with a missing or empty EndId is
    // skipped just like one without a PlotUnit.
    if (entry->PlotUnit && entry->EndId && !entry->EndId->empty()) {
      EndEvents.Set(*entry->EndId, entry->PlotUnit);
    }
  }
  return true;
}

core::Task<std::shared_ptr<core::FileRequest>> DataManager::RequestAsync(const std::string& path) {
  std::shared_ptr<core::FileRequest> request = packaged_.Request(path);
  // From here on the loop uses only locals, not members of the manager.
  core::FrameClock& clock = clock_;
  // Like a file read after a yield, a request costs at least one frame, even one that is
  // answered at once.
  do {
    co_await clock.NextFrame();
  } while (!request->Poll());
  co_return request;
}

// ---- Characters ----

core::Task<> DataManager::LoadAllCharactersAsync() {
  // The table and the three part lists are emptied together because StoreCharacter appends to the
  // lists; otherwise a second load would list each id twice.
  AllCharacters.clear();
  Part0CharacterIDs.clear();
  Part1CharacterIDs.clear();
  Part2CharacterIDs.clear();
  Log::Info("开始加载角色数据，路径: " + CharacterDataPath);
  if (useRequests_) {
    co_await LoadCharactersFromManifestAsync();
  } else {
    co_await LoadCharactersFromFolderAsync();
  }
  Log::Info("加载了 " + std::to_string(AllCharacters.size()) + " 个角色静态数据");
}

// Characters are stored in the order of the listing, and that order becomes the order within each
// part. On the request way the manifest's order takes its place.
core::Task<> DataManager::LoadCharactersFromFolderAsync() {
  if (!packaged_.DirectoryExists(CharacterDataPath)) {
    Log::Warning("角色数据文件夹不存在: " + CharacterDataPath);
    co_return;
  }
  // A listing error is not caught here: it ends the whole load.
  const std::vector<std::string> files = packaged_.ListFiles(CharacterDataPath, "*.json");
  for (const std::string& file : files) {
    // One wait per file spreads the parsing over frames, so 30 files take at least 30 frames.
    co_await clock_.NextFrame();
    LoadCharacterFile(file);
  }
}

// Catches its own errors, so one broken file costs one character and the loop in
// LoadCharactersFromFolderAsync goes on.
void DataManager::LoadCharacterFile(const std::string& file) {
  const std::string name = FileNameOf(file);
  try {
    const std::shared_ptr<Character> character =
        CharacterJson::Read(core::ParseJson(packaged_.ReadAllText(file)), "");
    if (!character || !character->ID || character->ID->empty()) {
      Log::Warning("角色文件无效或缺少 ID: " + name);
      return;
    }
    StoreCharacter(character);
  } catch (const std::exception& e) {
    Log::Error("加载角色文件失败 " + name + ": " + MessageOf(e));
  }
}

core::Task<> DataManager::LoadCharactersFromManifestAsync() {
  std::shared_ptr<CharacterManifest> manifest;
  {
    // The request is held only inside this block, so the coroutine lets go of it before it asks
    // for the character files.
    std::shared_ptr<core::FileRequest> request = co_await RequestAsync(manifestPath);
    if (!request->Succeeded()) {
      Log::Error("加载角色清单失败: " + request->ErrorText());
      co_return;
    }
    // A manifest that cannot be parsed is not caught here: it ends the whole load.
    manifest = CharacterManifest::Read(core::ParseJson(request->Text()));
  }
  // Without a list there is nothing to fetch; the load goes on, and LoadAllCharactersAsync logs a
  // count of 0.
  if (!manifest || !manifest->CharacterIDs) {
    co_return;
  }
  for (const std::string& entry : *manifest->CharacterIDs) {
    // The entry is appended as it stands, so "a.json" becomes "<CharacterDataPath>/a.json", and
    // the empty name of a null element gives the folder's path with a slash at its end.
    const std::string path = CharacterDataPath + "/" + entry;
    Log::Info("加载角色 " + entry + "，路径: " + path);
    std::shared_ptr<core::FileRequest> request = co_await RequestAsync(path);
    if (!request->Succeeded()) {
      Log::Error("加载角色 " + entry + " 失败: " + request->ErrorText());
      // Only this character is given up; the remaining entries are still requested.
      continue;
    }
    LoadCharacterResponse(entry, request->Text());
  }
}

// Does for a response what LoadCharacterFile does for a file, except that a character without an
// ID is dropped without a log line.
void DataManager::LoadCharacterResponse(const std::string& entry, const std::string& text) {
  try {
    const std::shared_ptr<Character> character = CharacterJson::Read(core::ParseJson(text), "");
    if (character && character->ID && !character->ID->empty()) {
      StoreCharacter(character);
    }
  } catch (const std::exception& e) {
    Log::Error("解析角色 " + entry + " 失败: " + MessageOf(e));
  }
}

// The ID must be present, since it is dereferenced without a check; both callers test for a
// non-empty one first.
void DataManager::StoreCharacter(const std::shared_ptr<Character>& character) {
  const std::string& id = *character->ID;
  AllCharacters.Set(id, character);
  switch (character->PartNumber) {
    case 0:
      Part0CharacterIDs.push_back(id);
      break;
    case 1:
      Part1CharacterIDs.push_back(id);
      break;
    case 2:
      Part2CharacterIDs.push_back(id);
      break;
    // The character is already in AllCharacters at this point. With PartNumber 3, for example,
    // GetCharacterById still finds it and its status is saved, but no part list contains it.
    default:
      Log::Warning("角色 " + id + " (" + character->Name.value_or("") +
                   ") 的章节号无效: " + std::to_string(character->PartNumber));
      break;
  }
}

// ---- Save files: loading ----

core::Task<> DataManager::LoadCharacterStatusAsync() {
  co_await clock_.NextFrame();
  const std::string path = CharacterStatusPath();
  if (!core::LocalFiles::FileExists(path)) {
    Log::Info("角色状态文件不存在，使用默认状态（首次启动游戏）");
    co_return;
  }
  ApplyCharacterStatus(path);
}

// Applies the saved tables one by one, with no way back: a null element or a missing CharacterID
// ends the loop, and the statuses set before it stay. An unknown id is milder and skips only its
// own element.
void DataManager::ApplyCharacterStatus(const std::string& path) {
  try {
    const std::shared_ptr<CharacterStatusData> data =
        CharacterStatusData::Read(core::ParseJson(ReadUserFile(path)));
    if (!data || !data->CharacterStatuses) {
      return;
    }
    std::size_t loaded = 0;
    for (std::size_t i = 0; i < data->CharacterStatuses->size(); ++i) {
      const std::shared_ptr<CharacterStatus>& status = (*data->CharacterStatuses)[i];
      const std::string where = "CharacterStatuses[" + std::to_string(i) + "]";
      if (!status) {
        throw core::JsonError(where + ": the element is null");
      }
      if (!status->CharacterID) {
        throw core::JsonError(where + ": CharacterID is missing");
      }
      const std::shared_ptr<Character> character = GetCharacterById(*status->CharacterID);
      if (!character) {
        Log::Warning("找不到角色 ID: " + *status->CharacterID + "，跳过状态加载");
        continue;
      }
      // A saved table replaces the character's whole table, with no merging by key. Without one,
      // the table from the character file stays.
      if (status->Statue) {
        character->Statue = *status->Statue;
      }
      // Counts the elements whose character was found, including those that brought no table.
      ++loaded;
    }
    Log::Info("加载了 " + std::to_string(loaded) + " 个角色的状态数据");
  } catch (const std::exception& e) {
    Log::Error("加载角色状态时出错: " + MessageOf(e));
  }
}

core::Task<> DataManager::LoadPlayerDataAsync() {
  co_await clock_.NextFrame();
  const std::string path = PlayerDataPath();
  if (!core::LocalFiles::FileExists(path)) {
    Log::Info("玩家数据文件不存在，创建新玩家（首次启动游戏）");
    // The new player exists only in memory; no file appears until the first save.
    Player = CreateNewPlayer();
    co_return;
  }
  ReadPlayerData(path);
}

// Leaves a usable player behind when the save is bad: both a null result and an exception lead to
// CreateNewPlayer. The damaged file itself is not touched here, so it stays until a later save or
// reset.
void DataManager::ReadPlayerData(const std::string& path) {
  try {
    Player = PlayerJson::Read(core::ParseJson(ReadUserFile(path)), "");
    if (Player) {
      Log::Info("玩家数据加载成功 - " + Player->Name +
                ", 章节: " + std::to_string(Player->PartNumber) +
                ", 轮回: " + std::to_string(Player->LoopNumber));
    } else {
      Log::Warning("玩家数据解析失败，创建新玩家");
      Player = CreateNewPlayer();
    }
  } catch (const std::exception& e) {
    Log::Error("加载玩家数据时出错: " + MessageOf(e));
    Player = CreateNewPlayer();
  }
}

std::string DataManager::ReadUserFile(const std::string& path) const {
  return core::LocalFiles::ReadAllText(path, fileOps_);
}

// ---- Lookups ----

const std::vector<std::string>& DataManager::GetCharacterIDsByPart(std::int32_t partNumber) const {
  switch (partNumber) {
    case 0:
      return Part0CharacterIDs;
    case 1:
      return Part1CharacterIDs;
    case 2:
      return Part2CharacterIDs;
    default:
      return NoCharacterIds();
  }
}

std::vector<std::shared_ptr<Character>> DataManager::GetCharactersByPart(
    std::int32_t partNumber) const {
  std::vector<std::shared_ptr<Character>> characters;
  for (const std::string& id : GetCharacterIDsByPart(partNumber)) {
    // Only a table filled by hand can lack a listed id; such an id has no character to give.
    if (std::shared_ptr<Character> character = GetCharacterById(id)) {
      characters.push_back(std::move(character));
    }
  }
  return characters;
}

// An unknown id and an id stored with a null character both give nullptr.
std::shared_ptr<Character> DataManager::GetCharacterById(const std::string& id) const {
  const std::shared_ptr<Character>* character = AllCharacters.Find(id);
  return character ? *character : nullptr;
}

std::vector<std::shared_ptr<Character>> DataManager::GetAllKeyCharacter(
    std::int32_t partNumber) const {
  std::vector<std::shared_ptr<Character>> keys;
  // GetCharactersByPart returns a new list that lives until the loop ends, so moving pointers out
  // of it leaves the tables unchanged. It leaves out null characters, which is why IsKeyCharacter
  // can be read without a check.
  for (std::shared_ptr<Character>& character : GetCharactersByPart(partNumber)) {
    if (character->IsKeyCharacter) {
      keys.push_back(std::move(character));
    }
  }
  return keys;
}

std::shared_ptr<plot::PlotUnit> DataManager::GetLoopEventByPart(std::int32_t partNumber) const {
  // The argument is compared with the LoopNumber under which StoreLoopEvents filed each event.
  const std::shared_ptr<plot::PlotUnit>* unit = LoopEvent.Find(partNumber);
  return unit ? *unit : nullptr;
}

std::shared_ptr<plot::PlotUnit> DataManager::GetEndEventById(const std::string& endId) const {
  const std::shared_ptr<plot::PlotUnit>* unit = EndEvents.Find(endId);
  return unit ? *unit : nullptr;
}

std::vector<std::string> DataManager::GetAllEndEventIds() const {
  return EndEvents.Keys();
}

std::vector<std::shared_ptr<plot::PlotUnit>> DataManager::GetAllEndEvents() const {
  std::vector<std::shared_ptr<plot::PlotUnit>> events;
  events.reserve(EndEvents.size());
  for (const auto& [id, unit] : EndEvents) {
    events.push_back(unit);
  }
  return events;
}

// ---- Save files: writing, reset ----

std::string DataManager::PlayerDataPath() const {
  // The path operator adds a separator only where userFolder_ does not end in one.
  return (std::filesystem::path(userFolder_) / "player_data.json").string();
}

std::string DataManager::CharacterStatusPath() const {
  return (std::filesystem::path(userFolder_) / "character_status.json").string();
}

void DataManager::EnsureFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // The folder is empty for a bare file name, which is what an empty userFolder_ gives; there is
  // nothing to create then.
  if (!folder.empty() && !core::LocalFiles::DirectoryExists(folder)) {
    core::LocalFiles::CreateDirectories(folder);
  }
}

void DataManager::SaveCharacterStatus() {
  try {
    CharacterStatusData data;
    // Creates the list even if there are no characters, because CharacterStatusData::Write leaves
    // the member out when the list is absent.
    data.CharacterStatuses.emplace();
    for (const auto& [id, character] : AllCharacters) {
      auto status = std::make_shared<CharacterStatus>();
      status->CharacterID = id;
      if (character) {
        status->Statue = character->Statue;
      }
      data.CharacterStatuses->push_back(std::move(status));
    }
    // The text is complete before the disk is touched, so an error while building it leaves the
    // previous save as it was.
    const std::string text = core::WriteJson(CharacterStatusData::Write(data));
    const std::string path = CharacterStatusPath();
    EnsureFolderOf(path);
    // There is no wait for writer_ here, because only the player file is written through it.
    atomicFile_.Write(path, text);
    Log::Info("角色状态保存成功: " + path);
  } catch (const std::exception& e) {
    Log::Error("保存角色状态时出错: " + std::string(e.what()) + "\n" +
               WhereOf(e, "SaveCharacterStatus"));
    ReportSaveFailed();
  }
}

void DataManager::SavePlayerData() {
  // Having no player is not treated as a failed save: it is logged, the file stays as it is and
  // OnSaveFailed is not invoked.
  if (!Player) {
    Log::Warning("玩家数据为空，无法保存");
    return;
  }
  try {
    const std::string text = core::WriteJson(PlayerJson::Write(*Player));
    const std::string path = PlayerDataPath();
    EnsureFolderOf(path);
    // An earlier asynchronous save still being written must not land after this newer one.
    writer_.WaitForPendingWrites();
    atomicFile_.Write(path, text);
    Log::Info("玩家数据保存成功: " + path);
  } catch (const std::exception& e) {
    Log::Error("保存玩家数据时出错: " + std::string(e.what()) + "\n" +
               WhereOf(e, "SavePlayerData"));
    ReportSaveFailed();
  }
}

// Each save catches its own errors, so a failed status save does not stop the player save. The
// closing line is logged in either case.
void DataManager::SaveAllData() {
  Log::Info("保存所有游戏数据...");
  SaveCharacterStatus();
  SavePlayerData();
  Log::Info("保存完成");
}

core::Task<> DataManager::SavePlayerDataAsync() {
  if (!Player) {
    Log::Warning("玩家数据为空，无法保存");
    co_return;
  }
  // After the wait only locals are used: the manager may be gone by the time the write ends.
  const std::string path = PlayerDataPath();
  // Taken before the wait, while the manager certainly exists; it is the only way to tell
  // afterwards whether members may still be used.
  const std::weak_ptr<int> alive = alive_;
  try {
    // The player is turned into text before the wait, so changes made while the file is being
    // written belong to the next save.
    std::string text = core::WriteJson(PlayerJson::Write(*Player));
    EnsureFolderOf(path);
    core::Task<> write = writer_.WriteAsync(path, std::move(text));
    co_await write;
    Log::Info("玩家数据保存成功(异步): " + path);
  } catch (const std::exception& e) {
    Log::Error("保存玩家数据时出错: " + std::string(e.what()) + "\n" +
               WhereOf(e, "SavePlayerDataAsync"));
    // Reporting goes through a member of the manager, so it is left out once the manager is gone;
    // the log line above needs only locals.
    if (!alive.expired()) {
      ReportSaveFailed();
    }
  }
}

// Like SavePlayerDataAsync, it uses no member after the wait. Its last line says that the attempt
// is over, not that it succeeded, since a failure is caught and logged inside.
core::Task<> DataManager::SaveAllDataAsync() {
  Log::Info("开始异步保存玩家数据...");
  co_await SavePlayerDataAsync();
  Log::Info("异步保存完成");
}

// Files go first and memory second, so a failed deletion leaves the player and the statuses in
// memory unchanged. If the second deletion fails, the status file is already gone.
void DataManager::ResetGameData() {
  try {
    // A save still being written would bring the deleted player file back.
    writer_.WaitForPendingWrites();
    const std::string statusPath = CharacterStatusPath();
    if (core::LocalFiles::FileExists(statusPath)) {
      core::LocalFiles::DeleteFile(statusPath, fileOps_);
      Log::Info("已删除角色状态存档");
    }
    const std::string playerPath = PlayerDataPath();
    if (core::LocalFiles::FileExists(playerPath)) {
      core::LocalFiles::DeleteFile(playerPath, fileOps_);
      Log::Info("已删除玩家数据存档");
    }
    // The fresh player is not written, so HasSaveData stays false after a complete reset until
    // something is saved.
    Player = CreateNewPlayer();
    for (auto& [id, character] : AllCharacters) {
      if (character) {
        // The table becomes empty; values that came from the character's own file return only with
        // another load of the characters.
        character->Statue = StatueTable();
      }
    }
    Log::Info("游戏数据已完全重置");
  } catch (const std::exception& e) {
    Log::Error("重置游戏数据时出错: " + MessageOf(e));
  }
}

bool DataManager::HasSaveData() const {
  return core::LocalFiles::FileExists(PlayerDataPath()) ||
         core::LocalFiles::FileExists(CharacterStatusPath());
}

// Reads the file into a separate record and leaves the current player alone, so it also works
// before a load.
std::optional<SaveInfo> DataManager::GetSaveInfo() const {
  const std::string path = PlayerDataPath();
  if (!core::LocalFiles::FileExists(path)) {
    return std::nullopt;
  }
  try {
    // The type needs its full name here because the member Player hides it inside the class.
    const std::shared_ptr<lv::data::Player> player =
        PlayerJson::Read(core::ParseJson(ReadUserFile(path)), "");
    SaveInfo info;
    // If the reader gives no player, the summary keeps its default values and gets only the time.
    if (player) {
      info.PlayerName = player->Name;
      info.PartNumber = player->PartNumber;
      info.LoopNumber = player->LoopNumber;
    }
    // The time is that of the file's last write, so copying or touching the file can change it.
    info.SaveTime = core::LocalDateTime::FromTimePoint(core::LocalFiles::LastWriteTime(path));
    return info;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void DataManager::LoadCollections() {
  // Dropped first, so that a file which is missing or broken on a later load does not leave the
  // old lists in use.
  Collections.reset();
  const std::string path = packaged_.Path() + "/" + StoryCollections::kFileName;
  try {
    if (!packaged_.FileExists(path)) {
      return;  // the story uses the fixed tables
    }
    Collections = StoryCollections::Read(core::ParseJson(packaged_.ReadAllText(path)));
    if (Collections) {
      Log::Info("加载了收集列表 - 关键词: " + std::to_string(Collections->Keywords.size()) +
                "个, BUG: " + std::to_string(Collections->Bugs.size()) + "个");
    }
  } catch (const std::exception& e) {
    // The error stops here, so a broken list costs only the story's own tables and the load goes
    // on to the statuses.
    Collections.reset();
    Log::Error("加载收集列表失败: " + MessageOf(e));
  }
}

std::shared_ptr<lv::data::Player> DataManager::CreateNewPlayer() const {
  auto player = std::make_shared<lv::data::Player>();
  player->Name = "重黎";
  player->PartNumber = 0;
  player->LoopNumber = 0;
  // The story's lists replace the fixed tables as a whole. If a collections file has no keywords,
  // the new player starts without keywords, not with the fixed ones.
  if (Collections) {
    player->Keywords = Collections->Keywords;
    player->Bugs = Collections->Bugs;
    return player;
  }
  for (const FoundAtStart& keyword : kNewPlayerKeywords) {
    player->Keywords.Set(keyword.name, keyword.found);
  }
  for (const FoundAtStart& bug : kNewPlayerBugs) {
    player->Bugs.Set(bug.name, bug.found);
  }
  return player;
}

void DataManager::WaitForPendingSaves() {
  writer_.WaitForPendingWrites();
}

// Reached from the catch blocks of the immediate and the asynchronous saves, after they have
// logged; a failed reset does not come here.
void DataManager::ReportSaveFailed() {
  if (OnSaveFailed.HasSubscribers()) {
    OnSaveFailed.Invoke();
  }
}

}  // namespace lv::data
