/*
 * Drives DataManager through loads of story files in a content folder and checks the tables, the
 * player, the ready state and the log text that result. A typical test prepares the files, picks
 * how they are read with UseFileSystem or UseRequests, sets up subscribers or injected failures,
 * and then runs Load. The load takes loop events, end events, characters and the two save files in
 * that order, so a failure that ends it among the characters leaves the event tables filled and
 * the player null. Two tests start the load themselves and tick the clock by hand, to count the
 * frames it takes.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManagerFixture.h"

namespace lv::data {
namespace {

using core::LogEntry;
using core::LogLevel;
using lv::testing::DataManagerFixture;

// Turns characters into plain ids, so that a failed comparison prints readable text instead of
// pointers. The order and any repeats are kept, and the pointers must not be null because each one
// is dereferenced.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<Character>>& characters) {
  std::vector<std::string> ids;
  for (const auto& character : characters) {
    ids.push_back(character->ID.value_or("?"));
  }
  return ids;
}

// Keeps two outcomes apart: "none" means that the lookup found no event, while "?" means that an
// event was found but carries no id.
std::string EventId(const std::shared_ptr<plot::PlotUnit>& unit) {
  return unit ? unit->ID.value_or("?") : "none";
}

// A one-node event, as the story files write them.
std::string Event(const std::string& id) {
  // The id is pasted in without escaping, so it must not contain quotes or backslashes.
  return R"({"ID":")" + id +
         R"(","StartNodeId":"n","Nodes":{"n":{"$type":"EndNode, loopverdict"}}})";
}

class DataManagerLoad : public DataManagerFixture {};

TEST_F(DataManagerLoad, LoadsTheStoryInOrderWithEveryMessage) {
  CopyStory();
  UseFileSystem();
  bool readyWhenInvoked = false;
  int invoked = 0;
  // The subscription has to precede Load, since the event fires during it. Reading IsReady inside
  // the callback shows that the manager already counts as ready when subscribers run, not just
  // after the load has returned.
  manager->OnReady.Subscribe([&] {
    ++invoked;
    readyWhenInvoked = manager->IsReady();
  });
  Load();
  // The whole log is compared, so an added, missing or reordered message fails the test. The
  // numbers fit together: the chapters hold 2 + 1 + 1 = 4 characters, and the fifth is wanderer,
  // whose part number 4 earns a warning but does not keep it out of the table.
  const std::vector<LogEntry> expected = {
      {LogLevel::Info, "开始加载游戏数据..."},
      {LogLevel::Info, "轮回事件加载成功，共 3 个"},
      {LogLevel::Info, "加载了 3 个轮回事件"},
      {LogLevel::Info, "结局事件加载成功，共 2 个"},
      {LogLevel::Info, "加载了 2 个结局事件"},
      {LogLevel::Info, "开始加载角色数据，路径: " + ContentPath("/Characters")},
      {LogLevel::Warning, "角色 wanderer (流浪者) 的章节号无效: 4"},
      {LogLevel::Info, "加载了 5 个角色静态数据"},
      {LogLevel::Info, "角色状态文件不存在，使用默认状态（首次启动游戏）"},
      {LogLevel::Info, "玩家数据文件不存在，创建新玩家（首次启动游戏）"},
      {LogLevel::Info, "所有数据加载完成 - 角色数: 5, 玩家: 重黎, 轮回事件: 3个, 结局事件: 2个"},
      {LogLevel::Info, "章节分布 - 第0章: 2个, 第1章: 1个, 第2章: 1个"},
  };
  EXPECT_EQ(log.Sink().Entries(), expected);
  EXPECT_TRUE(manager->IsReady());
  EXPECT_EQ(invoked, 1);
  EXPECT_TRUE(readyWhenInvoked);
}

TEST_F(DataManagerLoad, TablesFollowTheFilesRules) {
  CopyStory();
  UseFileSystem();
  Load();
  // The later entry of a repeated number wins; an entry without an event is not stored.
  EXPECT_EQ(manager->LoopEvent.Keys(), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(EventId(manager->GetLoopEventByPart(1)), "loop1-second");
  EXPECT_EQ(EventId(manager->GetLoopEventByPart(3)), "none");
  // Entries without an event, or with an absent or empty id, are not stored.
  EXPECT_EQ(manager->GetAllEndEventIds(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(EventId(manager->GetEndEventById("1")), "end1");
  EXPECT_EQ(EventId(manager->GetEndEventById("")), "none");
  EXPECT_EQ(EventId(manager->GetEndEventById("3")), "none");
  // Stops the test on a wrong size, because the next line indexes element 1.
  ASSERT_EQ(manager->GetAllEndEvents().size(), 2u);
  EXPECT_EQ(manager->GetAllEndEvents()[1], manager->GetEndEventById("2"));
  // The loop event's node came through the story reader.
  ASSERT_NE(manager->GetLoopEventByPart(0), nullptr);
  EXPECT_NE(manager->GetLoopEventByPart(0)->FindNode(std::string("end")), nullptr);

  // These lists hold ids in load order. wanderer is in none of them, yet the lookup by id below
  // still finds it: a bad part number affects the grouping, not the storage.
  EXPECT_EQ(manager->Part0CharacterIDs, (std::vector<std::string>{"cat0", "limingzhi0"}));
  EXPECT_EQ(manager->Part1CharacterIDs, std::vector<std::string>{"shen1"});
  EXPECT_EQ(manager->Part2CharacterIDs, std::vector<std::string>{"lin2"});
  ASSERT_NE(manager->GetCharacterById("wanderer"), nullptr);
  EXPECT_EQ(manager->GetCharacterById("cat0")->GetStatueValue("Mood"), 3);
  EXPECT_EQ(manager->GetCharacterById("ghost"), nullptr);
}

TEST_F(DataManagerLoad, LookupsByPart) {
  CopyStory();
  UseFileSystem();
  // Comparing addresses proves that a reference to the member itself comes back; equal contents
  // alone would not show that.
  Load();
  // The part's own list, not a copy.
  EXPECT_EQ(&manager->GetCharacterIDsByPart(0), &manager->Part0CharacterIDs);
  EXPECT_EQ(&manager->GetCharacterIDsByPart(2), &manager->Part2CharacterIDs);
  struct Case {
    std::int32_t part;
    std::vector<std::string> characters;
    std::vector<std::string> keys;
  };
  // Key characters are a subset of a part's characters: part 0 has two characters and one key
  // character, part 2 has one character and no key character. The values -1 and 3 lie directly
  // outside the valid range of 0 to 2.
  const std::vector<Case> cases = {
      {0, {"cat0", "limingzhi0"}, {"limingzhi0"}},
      {1, {"shen1"}, {"shen1"}},
      {2, {"lin2"}, {}},
      {-1, {}, {}},
      {3, {}, {}},
      {4, {}, {}},  // the character with part 4 belongs to no part
      {5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(IdsOf(manager->GetCharactersByPart(c.part)), c.characters);
    EXPECT_EQ(IdsOf(manager->GetAllKeyCharacter(c.part)), c.keys);
    // An out-of-range part gives a usable empty list, so callers can iterate over the result
    // without checking the part first.
    if (c.part < 0 || c.part > 2) {
      EXPECT_TRUE(manager->GetCharacterIDsByPart(c.part).empty());
    }
  }
}

TEST_F(DataManagerLoad, SpreadsOverFramesAndTheTablesFillStepByStep) {
  CopyStory();
  UseFileSystem();
  // Started directly instead of through Load, so that the state between frames can be inspected.
  // The opening log line is written before the first suspension, which is why exactly one entry
  // exists when the call returns.
  core::Task<> task = manager->LoadAllJsonAsync();
  // Nothing is read inside the call.
  EXPECT_EQ(log.Sink().Entries().size(), 1u);
  EXPECT_TRUE(manager->LoopEvent.empty());
  // The elapsed time is zero throughout: progress depends on the number of ticks, not on time
  // passing. The first tick stores the three loop events and the second the two endings.
  clock.Tick(0.0);
  EXPECT_EQ(manager->LoopEvent.size(), 3u);
  EXPECT_TRUE(manager->EndEvents.empty());
  clock.Tick(0.0);
  EXPECT_EQ(manager->EndEvents.size(), 2u);
  EXPECT_TRUE(manager->AllCharacters.empty());
  // One character file per frame.
  for (std::size_t loaded = 1; loaded <= 5; ++loaded) {
    clock.Tick(0.0);
    EXPECT_EQ(manager->AllCharacters.size(), loaded);
    EXPECT_FALSE(manager->IsReady());
  }
  // A save file that does not exist still costs its frame. That makes 2 + 5 + 2 = 9 ticks in
  // total, and the player stays null until the last of them.
  clock.Tick(0.0);  // the status save
  EXPECT_EQ(manager->Player, nullptr);
  clock.Tick(0.0);  // the player save
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(manager->IsReady());
  EXPECT_NE(manager->Player, nullptr);
}

TEST_F(DataManagerLoad, MissingContentIsAWarningAndTheLoadGoesOn) {
  // CopyStory is left out on purpose, so both event files and the character folder are absent.
  // Each absence gives a warning, the counts are reported as 0, and a new player is still created.
  UseFileSystem();
  Load();
  EXPECT_TRUE(Logged(LogLevel::Warning, "轮回事件文件不存在: " + ContentPath("/loop_events.json")));
  EXPECT_TRUE(Logged(LogLevel::Warning, "结局事件文件不存在: " + ContentPath("/end_events.json")));
  EXPECT_TRUE(Logged(LogLevel::Warning, "角色数据文件夹不存在: " + ContentPath("/Characters")));
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 0 个轮回事件"));
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 0 个角色静态数据"));
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
  EXPECT_TRUE(manager->IsReady());
  ASSERT_NE(manager->Player, nullptr);
}

// ---- Broken event files ----

struct EventFileCase {
  // Becomes the suffix of the generated test name, so it has to be unique in the suite and made of
  // letters and digits.
  const char* name;
  std::string text;
  const char* errorPrefix;  // nullptr: no error
  bool reportsSuccess;      // "轮回事件加载成功，共 N 个"
  // The loop numbers expected in the table afterwards, in table order. This can be non-empty even
  // when an error is expected, because entries stored before the failure stay.
  std::vector<std::int32_t> stored;
};

class BrokenLoopEventFile : public DataManagerFixture,
                            public ::testing::WithParamInterface<EventFileCase> {};

TEST_P(BrokenLoopEventFile, GivesItsMessageAndKeepsWhatWasStored) {
  const EventFileCase& c = GetParam();
  // The story is not copied here, so this is the one content file present. The other absent files
  // cause warnings and no errors, which lets the test treat any error as coming from this file.
  content.Write("loop_events.json", c.text);
  UseFileSystem();
  Load();
  const std::vector<std::string> errors = Messages(LogLevel::Error);
  if (c.errorPrefix == nullptr) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The size check after it requires some detail behind the prefix without fixing the wording of
    // the JSON error.
    EXPECT_EQ(errors[0].rfind(c.errorPrefix, 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string(c.errorPrefix).size());
  }
  // The success line and the count line are independent. An empty Events array reports success
  // with 0 entries, a missing array gives no success line, and the count line checked below
  // appears in either case.
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "轮回事件加载成功"), c.reportsSuccess ? 1u : 0u);
  EXPECT_EQ(manager->LoopEvent.Keys(), c.stored);
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 " + std::to_string(c.stored.size()) + " 个轮回事件"));
  // A broken content file never stops the load.
  EXPECT_TRUE(manager->IsReady());
}

const char* const kLoopFailed = "加载轮回事件失败: ";

// Input without an Events list is no error and stores nothing. Malformed JSON, wrong types and
// values out of range are errors found while reading, before anything is stored: 2147483648 is one
// more than a 32-bit signed integer can hold, and the byte C3 opens a two-byte UTF-8 sequence that
// 28 cannot complete. The null entry is the exception, since it is noticed during storing: number
// 0 stays, an error is logged, and the success line is missing.
INSTANTIATE_TEST_SUITE_P(
    BadInput, BrokenLoopEventFile,
    ::testing::Values(
        EventFileCase{"emptyFile", "", nullptr, false, {}},
        EventFileCase{"jsonNull", "null", nullptr, false, {}},
        EventFileCase{"eventsNull", R"({"Events":null})", nullptr, false, {}},
        EventFileCase{"eventsMissing", R"({"Other":[]})", nullptr, false, {}},
        EventFileCase{"eventsEmpty", R"({"Events":[]})", nullptr, true, {}},
        EventFileCase{"membersInAnyCase",
                      R"({"events":[{"loopnumber":2,"plotunit":)" + Event("a") + "}]}",
                      nullptr,
                      true,
                      {2}},
        EventFileCase{"rootIsArray", "[]", kLoopFailed, false, {}},
        EventFileCase{"eventsIsNumber", R"({"Events":5})", kLoopFailed, false, {}},
        EventFileCase{"invalidJson", R"({"Events":[)", kLoopFailed, false, {}},
        EventFileCase{"invalidUtf8",
                      "{\"Events\":[{\"LoopNumber\":0,\"PlotUnit\":{\"ID\":\"\xC3\x28\"}}]}",
                      kLoopFailed,
                      false,
                      {}},
        EventFileCase{
            "tooDeep", std::string(200, '[') + std::string(200, ']'), kLoopFailed, false, {}},
        EventFileCase{"numberOutOfRange",
                      R"({"Events":[{"LoopNumber":2147483648,"PlotUnit":)" + Event("a") + "}]}",
                      kLoopFailed,
                      false,
                      {}},
        EventFileCase{"wrongTypeInside",
                      R"({"Events":[{"LoopNumber":"one","PlotUnit":)" + Event("a") + "}]}",
                      kLoopFailed,
                      false,
                      {}},
        // One bad node anywhere loses the whole file: it is read whole before storing.
        EventFileCase{
            "unknownTypeInTheLastEntry",
            R"({"Events":[{"LoopNumber":0,"PlotUnit":)" + Event("a") +
                R"(},{"LoopNumber":1,"PlotUnit":{"Nodes":{"n":{"$type":"NoSuchNode, x"}}}}]})",
            kLoopFailed,
            false,
            {}},
        EventFileCase{"nodeWithoutType",
                      R"({"Events":[{"LoopNumber":0,"PlotUnit":{"Nodes":{"n":{"Id":"n"}}}}]})",
                      kLoopFailed,
                      false,
                      {}},
        // A missing entry is found while storing: the entries before it stay.
        EventFileCase{"nullEntryAfterAGoodOne",
                      R"({"Events":[{"LoopNumber":0,"PlotUnit":)" + Event("a") + "},null]}",
                      kLoopFailed,
                      false,
                      {0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DataManagerLoad, UnreadableEventFileIsAnError) {
  CopyStory();
  UseFileSystem();
  // The file exists but reading it fails, which is an error, unlike an absent file, which is a
  // warning. The damage stays within this table: the loop events read before it and the ready
  // state are unaffected.
  breakable->unreadable.insert(ContentPath("/end_events.json"));
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载结局事件失败: Permission denied"), 1u);
  EXPECT_TRUE(manager->EndEvents.empty());
  EXPECT_EQ(manager->LoopEvent.size(), 3u);
  EXPECT_TRUE(manager->IsReady());
}

TEST_F(DataManagerLoad, EndingEntriesWithBrokenPartsGiveTheEndingMessages) {
  content.Write("end_events.json",
                R"({"EndEvents":[{"EndId":"1","PlotUnit":)" + Event("e1") + "},null]}");
  UseFileSystem();
  Load();
  // The index in the message counts from zero, so EndEvents[1] is the null after the good entry.
  // The good entry was stored before the null was reached, hence one id and a count of 1.
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载结局事件失败: EndEvents[1]"), 1u);
  EXPECT_EQ(manager->GetAllEndEventIds(), std::vector<std::string>{"1"});
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 1 个结局事件"));
}

// ---- Broken character files ----

struct CharacterFileCase {
  const char* name;
  std::string text;
  // Also selects the comparison: a warning must match in full, while an error is matched by its
  // beginning because the parser's detail follows.
  LogLevel level;
  const char* message;  // the whole message, or its start for errors
};

class BrokenCharacterFile : public DataManagerFixture,
                            public ::testing::WithParamInterface<CharacterFileCase> {};

TEST_P(BrokenCharacterFile, IsReportedAndSkippedWhileTheOthersLoad) {
  const CharacterFileCase& c = GetParam();
  CopyStory();
  // The bad file is added to the complete story, so the test can show that its five characters
  // still load around it.
  content.Write("Characters/broken.json", c.text);
  UseFileSystem();
  Load();
  if (c.level == LogLevel::Warning) {
    // Looked up by its text and not counted, because the story itself already produces a warning
    // for wanderer's part number.
    EXPECT_TRUE(Logged(LogLevel::Warning, c.message)) << c.message;
    EXPECT_TRUE(Messages(LogLevel::Error).empty());
  } else {
    // Has to be an assertion: the failure message on the next line reads element 0.
    ASSERT_EQ(Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(CountStartingWith(LogLevel::Error, c.message), 1u) << Messages(LogLevel::Error)[0];
  }
  EXPECT_EQ(manager->AllCharacters.size(), 5u);
  // Some of the broken files name part 0, so one that was stored by mistake would show up in this
  // list.
  EXPECT_EQ(manager->Part0CharacterIDs, (std::vector<std::string>{"cat0", "limingzhi0"}));
  EXPECT_TRUE(manager->IsReady());
}

// Files that read without error but give no usable id are warnings, and a file of nothing but
// whitespace belongs to them. Files that cannot be read as a character are errors. In the tooDeep
// case the 300 nested arrays sit inside an object with an ID, so the root type is not what fails;
// in outOfRange, 99999999999 is more than a 32-bit signed integer can hold.
INSTANTIATE_TEST_SUITE_P(
    BadInput, BrokenCharacterFile,
    ::testing::Values(
        CharacterFileCase{"noId", R"({"Name":"无名","PartNumber":0})", LogLevel::Warning,
                          "角色文件无效或缺少 ID: broken.json"},
        CharacterFileCase{"emptyId", R"({"ID":"","PartNumber":0})", LogLevel::Warning,
                          "角色文件无效或缺少 ID: broken.json"},
        CharacterFileCase{"jsonNull", "null", LogLevel::Warning,
                          "角色文件无效或缺少 ID: broken.json"},
        CharacterFileCase{"emptyFile", "  \n", LogLevel::Warning,
                          "角色文件无效或缺少 ID: broken.json"},
        CharacterFileCase{"invalidJson", R"({"ID":"x",)", LogLevel::Error,
                          "加载角色文件失败 broken.json: "},
        CharacterFileCase{"rootIsArray", R"(["x"])", LogLevel::Error,
                          "加载角色文件失败 broken.json: "},
        CharacterFileCase{"wrongType", R"({"ID":"x","PartNumber":"zero"})", LogLevel::Error,
                          "加载角色文件失败 broken.json: "},
        CharacterFileCase{"outOfRange", R"({"ID":"x","Statue":{"IsAlive":99999999999}})",
                          LogLevel::Error, "加载角色文件失败 broken.json: "},
        CharacterFileCase{"invalidUtf8", "{\"ID\":\"\xFF\"}", LogLevel::Error,
                          "加载角色文件失败 broken.json: "},
        CharacterFileCase{
            "tooDeep",
            R"({"ID":"x","Other":)" + std::string(300, '[') + std::string(300, ']') + "}",
            LogLevel::Error, "加载角色文件失败 broken.json: "},
        CharacterFileCase{"unknownNodeType",
                          R"({"ID":"x","IntroEvents":{"e":{"Nodes":{"n":{"$type":"Nope, x"}}}}})",
                          LogLevel::Error, "加载角色文件失败 broken.json: "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DataManagerLoad, UnreadableCharacterFileIsAnErrorAndTheRestLoad) {
  CopyStory();
  UseFileSystem();
  breakable->unreadable.insert(ContentPath("/Characters/lin2.json"));
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载角色文件失败 lin2.json: Permission denied"),
            1u);
  // One of five characters is lost. lin2 was the sole entry of part 2, so that list ends up empty.
  EXPECT_EQ(manager->AllCharacters.size(), 4u);
  EXPECT_TRUE(manager->Part2CharacterIDs.empty());
  EXPECT_TRUE(manager->IsReady());
}

TEST_F(DataManagerLoad, DuplicateIdKeepsTheLaterFileAndListsTheIdPerFile) {
  CopyStory();
  // Listed after cat0.json.
  content.Write("Characters/cat1.json", R"({"ID":"cat0","Name":"另一只猫","PartNumber":0})");
  UseFileSystem();
  Load();
  // Six files give five table entries, because the second cat0 replaces the first. The part list
  // gains an id per file instead, so both of its cat0 entries resolve to the same later character.
  EXPECT_EQ(manager->GetCharacterById("cat0")->Name, "另一只猫");
  EXPECT_EQ(manager->Part0CharacterIDs, (std::vector<std::string>{"cat0", "cat0", "limingzhi0"}));
  EXPECT_EQ(manager->AllCharacters.size(), 5u);
  EXPECT_EQ(IdsOf(manager->GetCharactersByPart(0)),
            (std::vector<std::string>{"cat0", "cat0", "limingzhi0"}));
}

TEST_F(DataManagerLoad, ListingErrorEndsTheWholeLoad) {
  CopyStory();
  UseFileSystem();
  // Listing the folder happens outside the handling of single files, so its failure ends the load
  // instead of skipping one character.
  breakable->listingFails = true;
  bool invoked = false;
  manager->OnReady.Subscribe([&] { invoked = true; });
  Load();
  const std::vector<std::string> errors = Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("加载数据时出错: Permission denied", 0), 0u) << errors[0];
  // The stand-in for the stack trace: where it failed.
  EXPECT_NE(errors[0].find("\n  at list " + ContentPath("/Characters")), std::string::npos);
  EXPECT_FALSE(manager->IsReady());
  EXPECT_FALSE(invoked);
  // The save files were never read.
  EXPECT_EQ(manager->Player, nullptr);
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "玩家数据"), 0u);
  // The loop events were stored before the characters' turn came, and a failed load does not clear
  // them.
  EXPECT_EQ(manager->LoopEvent.size(), 3u);
}

TEST_F(DataManagerLoad, FailingReadySubscriberCountsAsALoadError) {
  CopyStory();
  UseFileSystem();
  // The exception passes from the subscriber into the load, which logs it like its own errors. The
  // tables are complete by then, but the manager ends up not ready, and the closing summary is
  // missing because it is logged after the subscribers have run.
  manager->OnReady.Subscribe([] { throw std::runtime_error("subscriber broke"); });
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载数据时出错: subscriber broke\n"), 1u);
  EXPECT_FALSE(manager->IsReady());
  EXPECT_EQ(manager->AllCharacters.size(), 5u);
  EXPECT_EQ(CountStartingWith(LogLevel::Info, "所有数据加载完成"), 0u);
}

TEST_F(DataManagerLoad, ManifestIsNeverReadOnTheDesktop) {
  CopyStory();
  // This text would break a load that parsed it. wanderer is a second sign: the story's manifest
  // does not name it, so finding it means that the folder was listed.
  content.Write("character_list.json", "not json at all");
  UseFileSystem();
  Load();
  EXPECT_TRUE(manager->IsReady());
  EXPECT_NE(manager->GetCharacterById("wanderer"), nullptr);
}

TEST_F(DataManagerLoad, ReloadReplacesTheTablesAndThePlayer) {
  CopyStory();
  UseFileSystem();
  Load();
  // Holding the old objects keeps them alive, so a new object cannot reuse their addresses and the
  // pointer comparisons below are reliable.
  const std::shared_ptr<Character> before = manager->GetCharacterById("cat0");
  const std::shared_ptr<lv::data::Player> playerBefore = manager->Player;
  // Deleting a file between the loads exposes leftovers: if the second load merely added to the
  // tables, lin2 would still be there and the count would be 5 instead of 4.
  std::filesystem::remove(ContentPath("/Characters/lin2.json"));
  Load();
  EXPECT_TRUE(manager->IsReady());
  EXPECT_NE(manager->GetCharacterById("cat0"), before);
  EXPECT_EQ(before->ID, "cat0");  // still valid for whoever holds it
  EXPECT_NE(manager->Player, playerBefore);
  EXPECT_EQ(manager->AllCharacters.size(), 4u);
  EXPECT_TRUE(manager->Part2CharacterIDs.empty());
  EXPECT_EQ(manager->LoopEvent.size(), 3u);
}

// ---- The phone's way: requests through the manifest ----

class DataManagerRequests : public DataManagerFixture {};

TEST_F(DataManagerRequests, LoadsTheManifestsFilesWithTheirMessages) {
  CopyStory();
  UseRequests(2);
  Load();
  EXPECT_TRUE(manager->IsReady());
  EXPECT_EQ(manager->LoopEvent.size(), 3u);
  EXPECT_EQ(manager->EndEvents.size(), 2u);
  // The file the manifest does not name is not loaded.
  EXPECT_EQ(manager->GetCharacterById("wanderer"), nullptr);
  // shen1 stands before lin2, so this is not alphabetical order.
  EXPECT_EQ(manager->AllCharacters.Keys(),
            (std::vector<std::string>{"cat0", "limingzhi0", "shen1", "lin2"}));
  EXPECT_TRUE(Logged(LogLevel::Info,
                     "加载角色 shen1.json，路径: " + ContentPath("/Characters/shen1.json")));
  EXPECT_TRUE(Logged(LogLevel::Info, "轮回事件加载成功，共 3 个"));
  EXPECT_TRUE(Logged(LogLevel::Info, "加载了 4 个角色静态数据"));
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
}

TEST_F(DataManagerRequests, EachRequestIsPolledOnceAFrame) {
  CopyStory();
  UseRequests(1);
  // Load returns the number of frames it took. Comparing two runs cancels the frames that do not
  // depend on the request delay, such as those for the save files. The difference is 7 * (5 - 1) =
  // 28 only if the requests run one after another; overlapping requests would add less.
  const int fast = Load();
  UseRequests(5);
  const int slow = Load();
  // Seven requests (two event files, the manifest, four characters), each four frames slower.
  EXPECT_EQ(slow - fast, 7 * 4);
}

TEST_F(DataManagerRequests, RequestsAnsweredAtOnceStillTakeAFrameEach) {
  CopyStory();
  packaged = std::make_unique<core::FileSystemFolder>(content.Path());
  MakeManager(true);
  core::Task<> task = manager->LoadAllJsonAsync();
  // Two event files, the manifest and four characters by request, then the two save files.
  int ticks = 0;
  for (; ticks < 9; ++ticks) {
    // Checking before each tick fixes the exact count: finishing early fails here, and finishing
    // late fails after the loop.
    EXPECT_FALSE(task.IsDone()) << ticks;
    clock.Tick(0.0);
  }
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(manager->AllCharacters.size(), 4u);
}

TEST_F(DataManagerRequests, FailedRequestsGiveTheirMessages) {
  CopyStory();
  // The five entries take five different courses: cat0.json loads, limingzhi0 is not found,
  // lin2.json fails as a request, null.json holds no character, and bad.json does not parse.
  content.Write(
      "character_list.json",
      R"({"CharacterIDs":["cat0.json","limingzhi0","lin2.json","null.json","bad.json"]})");
  content.Write("Characters/null.json", "null");
  content.Write("Characters/bad.json", R"({"ID":)");
  core::DelayedRequestFolder& folder = UseRequests();
  folder.FailRequestsFor(ContentPath("/loop_events.json"), "HTTP/1.1 404 Not Found");
  folder.FailRequestsFor(ContentPath("/Characters/lin2.json"), "Cannot connect");
  Load();
  EXPECT_TRUE(Logged(LogLevel::Error, "加载轮回事件失败: HTTP/1.1 404 Not Found"));
  EXPECT_TRUE(Logged(LogLevel::Error, "加载角色 lin2.json 失败: Cannot connect"));
  // An entry names the file exactly: without its extension nothing is found.
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载角色 limingzhi0 失败: "), 1u);
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "解析角色 bad.json 失败: "), 1u);
  // A file without a character is skipped without a message.
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "解析角色 null.json"), 0u);
  EXPECT_EQ(CountStartingWith(LogLevel::Warning, "角色文件无效"), 0u);
  // One error each for the loop events, lin2.json, limingzhi0 and bad.json. null.json adds none,
  // and not even the warning that the same content gives when the folder is read directly.
  EXPECT_EQ(Messages(LogLevel::Error).size(), 4u);
  EXPECT_EQ(manager->AllCharacters.Keys(), std::vector<std::string>{"cat0"});
  EXPECT_TRUE(manager->IsReady());
}

TEST_F(DataManagerRequests, UnparsableResponseOfAnEventFile) {
  CopyStory();
  content.Write("end_events.json", "{oops");
  UseRequests();
  Load();
  // A response that arrives but does not parse has its own message, distinct from the one for a
  // failed request.
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "解析结局事件失败: "), 1u);
  EXPECT_TRUE(manager->EndEvents.empty());
  EXPECT_TRUE(manager->IsReady());
}

TEST_F(DataManagerRequests, MissingManifestIsAnErrorAndTheLoadGoesOn) {
  CopyStory();
  // A manifest that cannot be fetched is treated as having no characters: the load moves on to the
  // save files and finishes ready.
  std::filesystem::remove(ContentPath("/character_list.json"));
  UseRequests();
  Load();
  EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载角色清单失败: "), 1u);
  EXPECT_TRUE(manager->AllCharacters.empty());
  EXPECT_TRUE(manager->IsReady());
  EXPECT_NE(manager->Player, nullptr);
}

TEST_F(DataManagerRequests, ManifestWithoutListLoadsNoCharacter) {
  CopyStory();
  for (const char* text : {"null", R"({"CharacterIDs":null})", "{}"}) {
    SCOPED_TRACE(text);
    content.Write("character_list.json", text);
    UseRequests();
    // The log keeps its entries from one round to the next, so it is cleared to let the checks see
    // this round alone.
    log.Sink().Clear();
    Load();
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(manager->AllCharacters.empty());
    EXPECT_TRUE(Messages(LogLevel::Error).empty());
  }
}

TEST_F(DataManagerRequests, InvalidManifestEndsTheWholeLoad) {
  CopyStory();
  // The first text is not JSON and the second is JSON with the wrong type for the list. Both end
  // the load, while an absent or null list merely gives no characters.
  for (const char* text : {"[not json", R"({"CharacterIDs":7})"}) {
    SCOPED_TRACE(text);
    content.Write("character_list.json", text);
    UseRequests();
    log.Sink().Clear();
    Load();
    EXPECT_FALSE(manager->IsReady());
    EXPECT_EQ(CountStartingWith(LogLevel::Error, "加载数据时出错: "), 1u);
    // The player is read after the characters, so the load ends before it exists.
    EXPECT_EQ(manager->Player, nullptr);
    EXPECT_EQ(manager->LoopEvent.size(), 3u);
  }
}

}  // namespace
}  // namespace lv::data
