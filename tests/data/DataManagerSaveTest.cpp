/*
 * Exercises how DataManager reads, writes, resets and summarises the player and character status
 * files, using real scratch folders. The managers of one test share a clock, a log capture and a
 * file layer that can be told to fail, so building a second manager acts as a new run of the game
 * over the same files. A background save ends in two steps: its write finishes, then a clock tick
 * lets the task pick up the outcome; RunToEnd provides both. Results are judged by the log, the
 * files on disk and the data in memory.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/LocalFiles.h"
#include "core/json/Json.h"
#include "data/DataManager.h"
#include "data/DataManagerFixture.h"
#include "plot/IGameFlow.h"

namespace lv::data {
namespace {

using core::LogLevel;
using lv::testing::DataManagerFixture;
using lv::testing::FailingFileOps;
using lv::testing::ScratchFolder;

// The collections of a new game exactly: order and found flags.
const std::vector<std::pair<std::string, bool>> kKeywords = {
    {"喵喵喵", false},   {"心不在焉", false}, {"不开心", false},   {"神庙", false},
    {"学校", false},     {"对神", false},     {"对科学", false},   {"保护", false},
    {"远离", false},     {"照顾", false},     {"信仰", false},     {"想起", false},
    {"看见", false},     {"资金短缺", false}, {"非法组织", false}, {"契约者", false},
    {"手下", false},     {"半人神", false},   {"转瞬即逝", false}, {"长生", false},
    {"网络骗子", false}, {"母亲", false},     {"父亲", false},     {"情人们", false},
    {"李老师", true},    {"你的信仰", false}, {"沈尘逐", true},    {"那场瘟疫", false},
    {"干苦力", false},   {"忧心", false},     {"嫉妒", false},     {"女儿", true},
    {"林微", true},      {"TCL-128", false},  {"在乎", true},      {"理解", false},
    {"研究计划", false}, {"疲惫", false},     {"在喂猫", true},    {"有怨", false},
    {"打个电话", false}, {"放过自己", false}};

// Only 无意 and 自己 start as found. Entries that differ just in punctuation, such as 救我, 救我!! and
// 救我!!!, are separate keys, and 半人神 is also a keyword, so the two collections must not be merged.
const std::vector<std::pair<std::string, bool>> kBugs = {
    {"咪咪咪", false},   {"呜喵", false},     {"尊重", false},     {"叮咚", false},
    {"创造", false},     {"爱吃", false},     {"乐于助人", false}, {"杀人放火", false},
    {"走不动路", false}, {"睡得着", false},   {"老鼠", false},     {"外星人", false},
    {"孙田", false},     {"追随", false},     {"谋杀", false},     {"崩溃狼嚎", false},
    {"手撕鲨鱼", false}, {"报废", false},     {"心思细腻", false}, {"耽误时间", false},
    {"丢人现眼", false}, {"无意", true},      {"忽视", false},     {"放弃", false},
    {"担心", false},     {"害怕", false},     {"希望", false},     {"坚持", false},
    {"怨恨", false},     {"唾弃", false},     {"最爱的人", false}, {"暂时隐藏", false},
    {"怀疑", false},     {"追求真理", false}, {"保护弟妹", false}, {"获得地位", false},
    {"加害者", false},   {"铭记", false},     {"忘却", false},     {"自由", false},
    {"爱", false},       {"被迫", false},     {"不慎", false},     {"接受", false},
    {"得到", false},     {"神明", false},     {"罪有应得", false}, {"救我!!", false},
    {"救我!!!", false},  {"我不想死", false}, {"半人神", false},   {"半人半神", false},
    {"自己", true},      {"救我", false},     {"对不起", false},   {"欣赏", false},
    {"包容", false},     {"埋葬", false},     {"想拯救", false},   {"意外害死", false},
    {"不屈服于", false}};

// Copies the table in its own iteration order, so comparing the result checks the order as well as
// the flags.
std::vector<std::pair<std::string, bool>> Entries(const FoundTable& table) {
  return {table.begin(), table.end()};
}

// The helper returns void because the ASSERT macros need it. A null player ends only this helper,
// and the calling test goes on.
void ExpectNewPlayer(const std::shared_ptr<lv::data::Player>& player) {
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name, "重黎");
  EXPECT_EQ(player->PartNumber, 0);
  EXPECT_EQ(player->LoopNumber, 0);
  EXPECT_TRUE(player->Statue.empty());
  EXPECT_TRUE(player->Ends.empty());
  EXPECT_EQ(Entries(player->Keywords), kKeywords);
  EXPECT_EQ(Entries(player->Bugs), kBugs);
}

class DataManagerSave : public DataManagerFixture {
 protected:
  // The story loaded on the desktop, with the save folder as it is.
  void LoadStory() {
    // The story must be in the content folder before Load reads it. A failed assertion at the end
    // leaves only this method, not the test that called it.
    CopyStory();
    UseFileSystem();
    Load();
    ASSERT_TRUE(manager->IsReady());
  }
  std::string PlayerFile() const { return saves.PathOf("player_data.json"); }
  std::string StatusFile() const { return saves.PathOf("character_status.json"); }
  // The character is dereferenced without a check, so the id must belong to the loaded story. A
  // missing status name is fine and gives kUnknownValue.
  std::int32_t Status(const std::string& character, const std::string& name) const {
    return manager->GetCharacterById(character)->GetStatueValue(name);
  }
};

// Missing files are reported as information and not as errors. The new player exists only in
// memory: HasSaveData is still false after the load, since nothing has been written yet.
TEST_F(DataManagerSave, FirstStartMakesANewPlayerAndKeepsContentStatuses) {
  LoadStory();
  EXPECT_TRUE(Logged(LogLevel::Info, "角色状态文件不存在，使用默认状态（首次启动游戏）"));
  EXPECT_TRUE(Logged(LogLevel::Info, "玩家数据文件不存在，创建新玩家（首次启动游戏）"));
  ExpectNewPlayer(manager->Player);
  EXPECT_EQ(Status("cat0", "IsAlive"), 1);
  EXPECT_EQ(Status("lin2", "IsAlive"), 0);
  EXPECT_FALSE(manager->HasSaveData());
}

TEST_F(DataManagerSave, PathsJoinTheUserFolderAndTheFileName) {
  UseFileSystem();
  EXPECT_EQ(manager->PlayerDataPath(), saves.Path() + "/player_data.json");
  EXPECT_EQ(manager->CharacterStatusPath(), saves.Path() + "/character_status.json");
}

// ---- Reading the player file ----

struct PlayerFileCase {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;
  LogLevel level;
  const char* message;  // the whole message, or for errors its start
  // When true, the load falls back to a new player; when false, the file's own player is used.
  bool newPlayer;
};

// Built on the plain fixture and without copying the story, so the player file is read while the
// content folder is empty.
class PlayerFile : public DataManagerFixture,
                   public ::testing::WithParamInterface<PlayerFileCase> {};

TEST_P(PlayerFile, GivesItsMessageAndAUsablePlayer) {
  const PlayerFileCase& c = GetParam();
  saves.Write("player_data.json", c.text);
  UseFileSystem();
  Load();
  // Errors carry details after their fixed start, so only the start is matched, and it must appear
  // exactly once. The other cases are matched whole and must log no error at all.
  if (c.level == LogLevel::Error) {
    EXPECT_EQ(CountStartingWith(LogLevel::Error, c.message), 1u) << c.message;
  } else {
    EXPECT_TRUE(Logged(c.level, c.message)) << c.message;
    EXPECT_TRUE(Messages(LogLevel::Error).empty());
  }
  EXPECT_TRUE(manager->IsReady());
  if (c.newPlayer) {
    ExpectNewPlayer(manager->Player);
    // The broken file stays until the next save replaces it.
    EXPECT_EQ(ScratchFolder::Read(saves.PathOf("player_data.json")), c.text);
  }
}

// Null and an empty file are only warnings; text that cannot be parsed or converted is an error.
// 4294967296 is 2 to the power of 32 and does not fit the 32-bit LoopNumber, and the bytes E9 87
// begin a three-byte UTF-8 character that the closing quote cuts short.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerFile,
    ::testing::Values(
        PlayerFileCase{"jsonNull", "null", LogLevel::Warning, "玩家数据解析失败，创建新玩家", true},
        PlayerFileCase{"emptyFile", "", LogLevel::Warning, "玩家数据解析失败，创建新玩家", true},
        PlayerFileCase{"invalidJson", "{\"Name\":", LogLevel::Error, "加载玩家数据时出错: ", true},
        PlayerFileCase{"rootIsArray", "[1,2]", LogLevel::Error, "加载玩家数据时出错: ", true},
        PlayerFileCase{"wrongType", R"({"Keywords":{"喵喵喵":"yes"}})", LogLevel::Error,
                       "加载玩家数据时出错: ", true},
        PlayerFileCase{"outOfRange", R"({"LoopNumber":4294967296})", LogLevel::Error,
                       "加载玩家数据时出错: ", true},
        PlayerFileCase{"invalidUtf8", "{\"Name\":\"\xE9\x87\"}", LogLevel::Error,
                       "加载玩家数据时出错: ", true},
        PlayerFileCase{"tooDeep", std::string(500, '['), LogLevel::Error,
                       "加载玩家数据时出错: ", true},
        PlayerFileCase{"saved", R"({"Name":"阿黎","PartNumber":2,"LoopNumber":7})", LogLevel::Info,
                       "玩家数据加载成功 - 阿黎, 章节: 2, 轮回: 7", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DataManagerSave, PlayerFileHoldsExactlyWhatItHolds) {
  // Only Name is present, so the numbers come out as 0 and the collections stay empty, unlike the
  // filled collections that a new player gets.
  saves.Write("player_data.json", R"({"Name":"只有名字"})");
  UseFileSystem();
  Load();
  ASSERT_NE(manager->Player, nullptr);
  EXPECT_EQ(manager->Player->Name, "只有名字");
  EXPECT_EQ(manager->Player->PartNumber, 0);
  EXPECT_EQ(manager->Player->LoopNumber, 0);
  // Nothing of a new player is merged in.
  EXPECT_TRUE(manager->Player->Keywords.empty());
  EXPECT_TRUE(manager->Player->Bugs.empty());
  EXPECT_TRUE(manager->Player->Ends.empty());
}

TEST_F(DataManagerSave, UnreadablePlayerFileGivesANewPlayer) {
  saves.Write("player_data.json", R"({"Name":"x"})");
  // The file on disk is valid JSON, so the fallback to a new player can only come from the failing
  // read. The failure has to be set before Load, and its system text follows the fixed start of
  // the message.
  fileOps.FailOn(FailingFileOps::Call::Read, EIO);
  UseFileSystem();
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载玩家数据时出错: Input/output error"), 1u);
  ExpectNewPlayer(manager->Player);
}

// ---- Reading the character status file ----

TEST_F(DataManagerSave, StatusFileReplacesWholeTablesAndSkipsUnknownCharacters) {
  // Three elements are listed, but ghost has no character in the story, so it is skipped and the
  // count is 2. The file must exist before LoadStory, because saved statuses are laid over the
  // content's during the load.
  saves.Write("character_status.json", R"({"CharacterStatuses":[
      {"CharacterID":"ghost","Statue":{"IsAlive":0}},
      {"CharacterID":"cat0","Statue":{"IsAlive":0,"Saved":5}},
      {"CharacterID":"limingzhi0"}]})");
  LoadStory();
  EXPECT_TRUE(Logged(LogLevel::Warning, "找不到角色 ID: ghost，跳过状态加载"));
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 2 个角色的状态数据"));
  EXPECT_EQ(Status("cat0", "IsAlive"), 0);
  EXPECT_EQ(Status("cat0", "Saved"), 5);
  // No merging: the content's "Mood" is gone.
  EXPECT_EQ(Status("cat0", "Mood"), plot::kUnknownValue);
  // No Statue: the content status stays, and the element counts.
  EXPECT_EQ(Status("limingzhi0", "IsAlive"), 1);
}

struct StatusFileCase {
  // Used as the test's name suffix, under the same limits as in PlayerFileCase.
  const char* name;
  std::string text;
  bool error;               // "加载角色状态时出错: "
  std::int32_t catIsAlive;  // after the load (content: 1)
};

class StatusFile : public DataManagerFixture,
                   public ::testing::WithParamInterface<StatusFileCase> {};

// Elements are applied one by one and not undone on an error. With a null in second place, cat0
// has already changed to 0 when the error comes, and shen1 in third place is not reached and keeps
// 1.
TEST_P(StatusFile, StopsWhereItBreaksAndKeepsWhatWasApplied) {
  const StatusFileCase& c = GetParam();
  saves.Write("character_status.json", c.text);
  CopyStory();
  UseFileSystem();
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载角色状态时出错: "), c.error ? 1u : 0u);
  EXPECT_EQ(Messages(LogLevel::Error).size(), c.error ? 1u : 0u);
  EXPECT_EQ(manager->GetCharacterById("cat0")->GetStatueValue("IsAlive"), c.catIsAlive);
  // Whatever is applied, the rest of the status stays as the content has it.
  EXPECT_EQ(manager->GetCharacterById("shen1")->GetStatueValue("IsAlive"), 1);
  // A broken status file does not stop the load: the manager still becomes ready and a player is
  // still made.
  EXPECT_TRUE(manager->IsReady());
  EXPECT_NE(manager->Player, nullptr);
}

// Null, an empty file and a null list count as nothing to apply and log no error. In
// wrongTypeOfStatue the array cannot become a status table, so the error leaves cat0 at the
// content's 1.
INSTANTIATE_TEST_SUITE_P(
    BadInput, StatusFile,
    ::testing::Values(
        StatusFileCase{"jsonNull", "null", false, 1}, StatusFileCase{"emptyFile", "", false, 1},
        StatusFileCase{"listNull", R"({"CharacterStatuses":null})", false, 1},
        StatusFileCase{"invalidJson", "{\"CharacterStatuses\":[", true, 1},
        StatusFileCase{"rootIsString", "\"x\"", true, 1},
        StatusFileCase{"wrongTypeOfStatue",
                       R"({"CharacterStatuses":[{"CharacterID":"cat0","Statue":[1]}]})", true, 1},
        StatusFileCase{"nullElementAfterAGoodOne",
                       R"({"CharacterStatuses":[{"CharacterID":"cat0","Statue":{"IsAlive":0}},null,
                           {"CharacterID":"shen1","Statue":{"IsAlive":0}}]})",
                       true, 0},
        StatusFileCase{"elementWithoutIdAfterAGoodOne",
                       R"({"CharacterStatuses":[{"CharacterID":"cat0","Statue":{"IsAlive":0}},
                           {"Statue":{}},{"CharacterID":"shen1","Statue":{"IsAlive":0}}]})",
                       true, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- Writing ----

TEST_F(DataManagerSave, SaveAllDataWritesBothFilesThatLoadBack) {
  // Changes values in both the player and a character, so that the later load can tell saved data
  // from content and from a new player.
  LoadStory();
  manager->Player->LoopNumber = 3;
  manager->Player->AddKey("神庙");
  manager->Player->Ends.Set("8", true);
  manager->GetCharacterById("cat0")->Statue.Set("IsAlive", 0);
  // Drops the messages of the load, because the whole log is compared below.
  log.Sink().Clear();
  manager->SaveAllData();
  const std::vector<core::LogEntry> expected = {
      {LogLevel::Info, "保存所有游戏数据..."},
      {LogLevel::Info, "角色状态保存成功: " + StatusFile()},
      {LogLevel::Info, "玩家数据保存成功: " + PlayerFile()},
      {LogLevel::Info, "保存完成"},
  };
  // The comparison covers order too: the status file is written before the player file, between
  // the opening and closing messages.
  EXPECT_EQ(log.Sink().Entries(), expected);

  // The player file's members, in order.
  const core::Json player = core::ParseJson(ScratchFolder::Read(PlayerFile()));
  std::vector<std::string> members;
  for (auto it = player.begin(); it != player.end(); ++it) {
    members.push_back(it.key());
  }
  // Comparing a list makes the order of the members part of the saved format, not just their
  // presence.
  EXPECT_EQ(members, (std::vector<std::string>{"Statue", "Bugs", "Keywords", "Ends", "Name",
                                               "PartNumber", "LoopNumber"}));
  // The status file: one element per character, in table order.
  const core::Json status = core::ParseJson(ScratchFolder::Read(StatusFile()));
  // Stops the test if the size is wrong, since the next line reads the first element.
  ASSERT_EQ(status["CharacterStatuses"].size(), 5u);
  EXPECT_EQ(status["CharacterStatuses"][0]["CharacterID"], "cat0");

  // The manager is replaced, so the values checked from here on come from the files and the
  // content. The content has IsAlive at 1 for cat0, so a 0 proves that the status file was
  // applied.
  UseFileSystem();  // a new run of the game
  Load();
  EXPECT_EQ(manager->Player->LoopNumber, 3);
  EXPECT_TRUE(manager->Player->HasKey("神庙"));
  EXPECT_TRUE(manager->Player->Ends.Contains("8"));
  EXPECT_EQ(Entries(manager->Player->Bugs), kBugs);
  EXPECT_EQ(Status("cat0", "IsAlive"), 0);
  // Mood was not changed by the test; it survives because a save writes the whole status table of
  // a character, not just the changed entries.
  EXPECT_EQ(Status("cat0", "Mood"), 3);
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 5 个角色的状态数据"));
}

TEST_F(DataManagerSave, SavesCreateAMissingFolder) {
  CopyStory();
  packaged = std::make_unique<core::FileSystemFolder>(content.Path());
  // None of the three nested folders exists yet. The manager is built by hand because the
  // fixture's own helper would pass the scratch folder itself.
  const std::string nested = saves.PathOf("deep/er/saves");
  manager = std::make_unique<DataManager>(clock, *packaged, nested, false, fileOps);
  RunToEnd(manager->LoadAllJsonAsync());
  manager->SaveAllData();
  EXPECT_TRUE(core::LocalFiles::FileExists(nested + "/player_data.json"));
  EXPECT_TRUE(core::LocalFiles::FileExists(nested + "/character_status.json"));
  // The folder exists by now, so this checks that saving into it again raises no error.
  RunToEnd(manager->SaveAllDataAsync());
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
}

TEST_F(DataManagerSave, NoPlayerNoSave) {
  // Without a Load the manager has no player. Both the immediate and the background save warn and
  // write nothing, and the background one still runs to its closing message.
  UseFileSystem();
  manager->SavePlayerData();
  RunToEnd(manager->SaveAllDataAsync());
  EXPECT_EQ(Messages(LogLevel::Warning),
            (std::vector<std::string>{"玩家数据为空，无法保存", "玩家数据为空，无法保存"}));
  EXPECT_TRUE(Logged(LogLevel::Info, "异步保存完成"));
  EXPECT_FALSE(manager->HasSaveData());
}

// A save that fails leaves the old file whole, logs the message with where it failed, tells the
// game (so that the player sees a notice) and changes nothing in memory.
struct FailedSaveCase {
  const char* name;
  // The file operation that is made to fail, together with the errno it reports.
  FailingFileOps::Call call;
  int error;
  const char* where;  // expected in the lines after the message
};

// Derives from DataManagerSave to reuse LoadStory and the file paths.
class FailedSave : public DataManagerSave, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheOldFilesAndTheDataInMemory) {
  const FailedSaveCase& c = GetParam();
  LoadStory();
  // Writes good files while nothing fails yet; their text is what the failed saves must leave in
  // place.
  manager->SaveAllData();
  const std::string oldPlayer = ScratchFolder::Read(PlayerFile());
  const std::string oldStatus = ScratchFolder::Read(StatusFile());
  // Makes memory differ from the files, so a write that got through would show in the comparison.
  manager->Player->LoopNumber = 9;
  int failedSaves = 0;
  manager->OnSaveFailed.Subscribe([&failedSaves] { ++failedSaves; });
  // The failure stays in force for all the saves below, until FailOn is called with None.
  fileOps.FailOn(c.call, c.error);
  log.Sink().Clear();

  manager->SaveAllData();
  RunToEnd(manager->SaveAllDataAsync());
  // One notice for each failed file, not for each call: SaveAllData fails on the status file and
  // on the player file, and SaveAllDataAsync writes only the player file, which makes 2 + 1 = 3.
  EXPECT_EQ(failedSaves, 3);

  const std::vector<std::string> errors = Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  // Listed in the order in which the saves run; the second part names the method that appears in
  // the lines after the message.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"保存角色状态时出错: ", "  at DataManager::SaveCharacterStatus"},
      {"保存玩家数据时出错: ", "  at DataManager::SavePlayerData"},
      {"保存玩家数据时出错: ", "  at DataManager::SavePlayerDataAsync"}};
  for (std::size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(errors[i]);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(errors[i].rfind(expected[i].first, 0), 0u);
    EXPECT_NE(errors[i].find(std::string("\n  at ") + c.where), std::string::npos);
    EXPECT_NE(errors[i].find(expected[i].second), std::string::npos);
  }
  EXPECT_FALSE(Logged(LogLevel::Info, "玩家数据保存成功(异步): " + PlayerFile()));
  // The closing message only says that the task has ended. It appears after a failure as well, so
  // it must not be taken as proof of a written file.
  EXPECT_TRUE(Logged(LogLevel::Info, "异步保存完成"));
  EXPECT_EQ(ScratchFolder::Read(PlayerFile()), oldPlayer);
  EXPECT_EQ(ScratchFolder::Read(StatusFile()), oldStatus);
  // The exact list of names also shows that a failed save leaves no temporary file behind.
  EXPECT_EQ(saves.Names(), (std::vector<std::string>{"character_status.json", "player_data.json"}));
  EXPECT_EQ(manager->Player->LoopNumber, 9);

  // The disk has room again: the next save writes the file anew.
  fileOps.FailOn(FailingFileOps::Call::None);
  // The 9 was kept in memory through the failures, so a plain save now writes it, and the failure
  // count stays at 3.
  manager->SavePlayerData();
  EXPECT_NE(ScratchFolder::Read(PlayerFile()).find("\"LoopNumber\": 9"), std::string::npos);
  EXPECT_EQ(failedSaves, 3);
}

// Each case breaks a different one of the open, write, sync and rename calls, so the old file has
// to survive whichever of them fails.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSave,
    ::testing::Values(FailedSaveCase{"diskFull", FailingFileOps::Call::Write, ENOSPC, "write "},
                      FailedSaveCase{"noAccess", FailingFileOps::Call::OpenFile, EACCES, "open "},
                      FailedSaveCase{"syncFails", FailingFileOps::Call::Fsync, EIO, "fsync "},
                      FailedSaveCase{"renameRefused", FailingFileOps::Call::Rename, EPERM,
                                     "rename to "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DataManagerSave, SaveFolderBlockedByAFileIsAnError) {
  CopyStory();
  packaged = std::make_unique<core::FileSystemFolder>(content.Path());
  // The save folder would have to lie beneath an ordinary file, so it cannot be created. This
  // failure comes from the file system itself, with nothing injected.
  const std::string blocker = saves.Write("blocker", "a file where the save folder should be");
  manager = std::make_unique<DataManager>(clock, *packaged, blocker + "/saves", false, fileOps);
  RunToEnd(manager->LoadAllJsonAsync());
  manager->SaveAllData();
  RunToEnd(manager->SaveAllDataAsync());
  // One status error comes from SaveAllData, and two player errors come from SaveAllData and
  // SaveAllDataAsync. Loading is unaffected by the blocked folder.
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "保存角色状态时出错: "), 1u);
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "保存玩家数据时出错: "), 2u);
  EXPECT_EQ(ScratchFolder::Read(blocker), "a file where the save folder should be");
}

// A save cut off by the end of its process leaves its temporary file behind; the next start
// removes it, and nothing else.
TEST_F(DataManagerSave, StartRemovesTheTemporariesOfSavesCutOffByAnEarlierProcess) {
  // Gives a process id whose process has certainly ended: the child leaves at once, and waitpid
  // reaps it, so it does not linger as a zombie that still holds the id.
  const pid_t ended = ::fork();
  // The child leaves by _exit, which skips exit handlers and does not flush the output buffers
  // copied from the test process.
  if (ended == 0) {
    ::_exit(0);
  }
  ::waitpid(ended, nullptr, 0);
  const std::string suffix = ".tmp." + std::to_string(ended) + ".3.4711";
  const std::string playerTemporary = saves.Write(".player_data.json" + suffix, "{\"Na");
  const std::string statusTemporary = saves.Write(".character_status.json" + suffix, "");
  saves.Write("player_data.json", "{\"Name\": \"kept\"}");
  // Has the same suffix but belongs to neither save file, so the cleanup must leave it alone.
  saves.Write(".other.json" + suffix, "not a save's");

  CopyStory();
  // The cleanup happens while the manager is built; the folder is checked before Load is called.
  UseFileSystem();

  EXPECT_EQ(saves.Names(), (std::vector<std::string>{".other.json" + suffix, "player_data.json"}));
  EXPECT_TRUE(Logged(LogLevel::Info, "已删除残留的临时存档文件: " + playerTemporary));
  EXPECT_TRUE(Logged(LogLevel::Info, "已删除残留的临时存档文件: " + statusTemporary));
  Load();
  EXPECT_EQ(manager->Player->Name, "kept");
}

// ---- Asynchronous saves ----

TEST_F(DataManagerSave, AsyncSaveTakesItsSnapshotAtOnceAndReportsWhenWritten) {
  LoadStory();
  log.Sink().Clear();
  manager->Player->LoopNumber = 4;
  // The player is captured during this call, before it returns, so the file ends up with 4
  // although memory moves on to 5.
  core::Task<> save = manager->SaveAllDataAsync();
  // Changes after the start do not reach this save.
  manager->Player->LoopNumber = 5;
  EXPECT_EQ(Messages(LogLevel::Info), std::vector<std::string>{"开始异步保存玩家数据..."});
  manager->WaitForPendingSaves();
  EXPECT_FALSE(save.IsDone());  // written, but not yet picked up by the frame loop
  RunToEnd(save);
  EXPECT_EQ(Messages(LogLevel::Info),
            (std::vector<std::string>{"开始异步保存玩家数据...",
                                      "玩家数据保存成功(异步): " + PlayerFile(), "异步保存完成"}));
  EXPECT_NE(ScratchFolder::Read(PlayerFile()).find("\"LoopNumber\": 4"), std::string::npos);
  // The status file is written only by SaveCharacterStatus.
  EXPECT_FALSE(core::LocalFiles::FileExists(StatusFile()));
}

// Starts 60 saves without waiting for them. The file must end with the state of the last one
// started, whatever the timing of the earlier writes.
TEST_F(DataManagerSave, OverlappingAsyncSavesEndAsTheLatestStarted) {
  LoadStory();
  std::vector<core::Task<>> tasks;
  for (std::int32_t loop = 1; loop <= 60; ++loop) {
    manager->Player->LoopNumber = loop;
    manager->Player->AddBug(loop % 2 == 0 ? "爱" : "自由");
    tasks.push_back(manager->SaveAllDataAsync());
    // A tick after every seventh start, 8 in all, lets some tasks finish while others are still
    // being started.
    if (loop % 7 == 0) {
      clock.Tick(1.0 / 60.0);
    }
  }
  for (const auto& task : tasks) {
    RunToEnd(task);
  }
  // No save is dropped or merged with a later one as far as its caller can see: each of the 60
  // reports its own success and its own end.
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "玩家数据保存成功(异步): "), 60u);
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "异步保存完成"), 60u);
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
  UseFileSystem();
  Load();
  EXPECT_EQ(manager->Player->LoopNumber, 60);
  EXPECT_TRUE(manager->Player->HasBug("爱"));
  // Only the player file remains, so none of the 60 saves left a temporary file.
  EXPECT_EQ(saves.Names(), std::vector<std::string>{"player_data.json"});
}

TEST_F(DataManagerSave, ImmediateSaveAfterAPendingAsyncOneWins) {
  LoadStory();
  manager->Player->LoopNumber = 1;
  // This save holds a snapshot with 1 and may not have been written when the immediate save
  // starts.
  core::Task<> older = manager->SavePlayerDataAsync();
  manager->Player->LoopNumber = 2;
  manager->SavePlayerData();
  // Gives the older save every chance to finish. If its write could land after the immediate one,
  // the file would go back to 1.
  RunToEnd(older);
  EXPECT_NE(ScratchFolder::Read(PlayerFile()).find("\"LoopNumber\": 2"), std::string::npos);
}

TEST_F(DataManagerSave, PendingSavesFinishWhenTheManagerGoes) {
  LoadStory();
  for (std::int32_t loop = 1; loop <= 10; ++loop) {
    manager->Player->LoopNumber = loop;
    manager->SaveAllDataAsync();  // dropped: nobody waits for it
  }
  // Destroying the manager completes the queued writes. The file is read right afterwards, without
  // a tick, and must already hold the last value, 10.
  manager.reset();
  EXPECT_NE(ScratchFolder::Read(PlayerFile()).find("\"LoopNumber\": 10"), std::string::npos);
  // The dropped tasks pick up their outcome without the manager.
  clock.Tick(1.0 / 60.0);
  // All ten tasks still log their end on the next tick, so what they do after the write must not
  // depend on the manager being there.
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "异步保存完成"), 10u);
}

// The outcome is picked up by the tick after the manager is destroyed. The failure is still logged
// once, but the subscriber is no longer called, so the count stays 0.
TEST_F(DataManagerSave, AFailedAsyncSaveEndingAfterTheManagerTellsNoOne) {
  LoadStory();
  int failedSaves = 0;
  manager->OnSaveFailed.Subscribe([&failedSaves] { ++failedSaves; });
  fileOps.FailOn(FailingFileOps::Call::Write, ENOSPC);
  manager->SaveAllDataAsync();  // dropped: nobody waits for it
  manager.reset();
  clock.Tick(1.0 / 60.0);
  EXPECT_TRUE(Logged(LogLevel::Info, "异步保存完成"));
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "保存玩家数据时出错: "), 1u);
  EXPECT_EQ(failedSaves, 0);
}

// ---- Reset, save queries ----

TEST_F(DataManagerSave, ResetDeletesTheSavesAndEmptiesEveryStatus) {
  // Saves first, so that both files exist and the reset has something to delete.
  LoadStory();
  manager->Player->LoopNumber = 8;
  manager->SaveAllData();
  log.Sink().Clear();
  manager->ResetGameData();
  EXPECT_EQ(
      Messages(LogLevel::Info),
      (std::vector<std::string>{"已删除角色状态存档", "已删除玩家数据存档", "游戏数据已完全重置"}));
  // The new player is not written by the reset, so the game again counts as having no save data.
  EXPECT_FALSE(manager->HasSaveData());
  ExpectNewPlayer(manager->Player);
  // The characters themselves stay in the table; only their statuses are emptied, which is why
  // lookups then give the sentinel and not the content's values.
  for (const auto& [id, character] : manager->AllCharacters) {
    EXPECT_TRUE(character->Statue.empty()) << id;
  }
  EXPECT_EQ(Status("cat0", "IsAlive"), plot::kUnknownValue);

  // The next save writes the player file only; the next load brings the content statuses back.
  RunToEnd(manager->SaveAllDataAsync());
  EXPECT_TRUE(core::LocalFiles::FileExists(PlayerFile()));
  EXPECT_FALSE(core::LocalFiles::FileExists(StatusFile()));
  Load();
  EXPECT_EQ(Status("cat0", "IsAlive"), 1);
}

// Missing files are no error for a reset, and a deletion is reported only for a file that was
// there.
TEST_F(DataManagerSave, ResetWithoutSavesOnlyResets) {
  LoadStory();
  log.Sink().Clear();
  manager->ResetGameData();
  EXPECT_EQ(Messages(LogLevel::Info), std::vector<std::string>{"游戏数据已完全重置"});
  ExpectNewPlayer(manager->Player);
}

TEST_F(DataManagerSave, FailedResetKeepsWhatWasDoneBeforeTheError) {
  LoadStory();
  manager->SaveAllData();
  // Keeps the same object, so the later comparison shows that the player was not replaced, even by
  // one with equal data.
  const std::shared_ptr<lv::data::Player> player = manager->Player;
  // The failure hits the first deletion, that of the status file. The reset stops there, before it
  // touches the player or the statuses in memory.
  fileOps.FailOn(FailingFileOps::Call::Unlink, EBUSY);
  log.Sink().Clear();
  manager->ResetGameData();
  const std::vector<std::string> errors = Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("重置游戏数据时出错: Device or resource busy", 0), 0u) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);  // no stack trace for a reset
  EXPECT_EQ(manager->Player, player);
  EXPECT_EQ(Status("cat0", "IsAlive"), 1);
  EXPECT_TRUE(core::LocalFiles::FileExists(StatusFile()));
  EXPECT_FALSE(Logged(LogLevel::Info, "游戏数据已完全重置"));
}

// A queued write that ran after the deletion would bring the player file back with LoopNumber 12.
// The pending task is therefore run to its end before the file is looked for.
TEST_F(DataManagerSave, ResetWaitsForAPendingSaveSoTheFileStaysDeleted) {
  LoadStory();
  manager->Player->LoopNumber = 12;
  core::Task<> pending = manager->SaveAllDataAsync();
  manager->ResetGameData();
  RunToEnd(pending);
  manager->WaitForPendingSaves();
  EXPECT_FALSE(core::LocalFiles::FileExists(PlayerFile()));
}

TEST_F(DataManagerSave, HasSaveDataWithEitherFile) {
  // One manager serves all four combinations, so HasSaveData has to look at the disk on each call
  // and not remember an earlier answer.
  UseFileSystem();
  struct Case {
    bool player;
    bool status;
  };
  for (const Case c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.player) + std::to_string(c.status));
    // Removing a file that does not exist is no error here, so the first round works on an empty
    // folder.
    std::filesystem::remove(PlayerFile());
    std::filesystem::remove(StatusFile());
    if (c.player) {
      saves.Write("player_data.json", "{}");
    }
    if (c.status) {
      saves.Write("character_status.json", "{}");
    }
    EXPECT_EQ(manager->HasSaveData(), c.player || c.status);
  }
}

TEST_F(DataManagerSave, SaveInfoSummarisesThePlayerFile) {
  UseFileSystem();
  EXPECT_EQ(manager->GetSaveInfo(), std::nullopt);
  // A status file alone is enough for HasSaveData but gives no summary, because the summary is
  // taken from the player file.
  saves.Write("character_status.json", "{}");
  EXPECT_EQ(manager->GetSaveInfo(), std::nullopt);

  const std::string file =
      saves.Write("player_data.json", R"({"Name":"阿黎","PartNumber":1,"LoopNumber":6})");
  // The two entries are the access and modification times. Setting both to a fixed whole second
  // makes the expected SaveTime independent of when the test runs.
  struct timespec times[2] = {{1798007027, 0}, {1798007027, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  std::optional<SaveInfo> info = manager->GetSaveInfo();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->PlayerName, "阿黎");
  EXPECT_EQ(info->PartNumber, 1);
  EXPECT_EQ(info->LoopNumber, 6);
  EXPECT_EQ(info->SaveTime,
            core::LocalDateTime::FromTimePoint(std::chrono::system_clock::from_time_t(1798007027)));

  // A JSON null still counts as a save: the summary exists, with no name and zeros. Broken or
  // wrongly typed text gives no summary at all.
  saves.Write("player_data.json", "null");
  info = manager->GetSaveInfo();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->PlayerName, std::nullopt);
  EXPECT_EQ(info->PartNumber, 0);
  EXPECT_EQ(info->LoopNumber, 0);

  // Unreadable or broken: none, without a message.
  for (const char* text : {"{broken", "[]", R"({"PartNumber":"x"})"}) {
    saves.Write("player_data.json", text);
    EXPECT_EQ(manager->GetSaveInfo(), std::nullopt) << text;
  }
  // The log was not cleared in this test, so building the manager and all the summaries, failed
  // ones included, must have logged nothing.
  EXPECT_TRUE(log.Sink().Entries().empty());
}

}  // namespace
}  // namespace lv::data
