// Runs `loopverdict-story play --json --script` on the fixture story, as a story writer would.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlayCommand.h"
#include "StoryRun.h"
#include "core/json/Json.h"

namespace lv::story {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

struct ToolRun {
  int status = -1;
  std::vector<core::Json> lines;
  std::string out;
  std::string err;

  // The objects of one kind ("show" == "dialogue"), in order.
  std::vector<core::Json> Shows(const std::string& what) const {
    std::vector<core::Json> found;
    for (const core::Json& line : lines) {
      if (line.value("show", "") == what) {
        found.push_back(line);
      }
    }
    return found;
  }
  std::vector<std::string> Texts(const std::string& what) const {
    std::vector<std::string> texts;
    for (const core::Json& line : Shows(what)) {
      texts.push_back(line.value("text", ""));
    }
    return texts;
  }
  bool Has(const core::Json& object) const {
    for (const core::Json& line : lines) {
      if (line == object) {
        return true;
      }
    }
    return false;
  }
};

class PlayCommandTest : public ::testing::Test {
 protected:
  ToolRun Play(const std::vector<std::string>& commands,
               const std::vector<std::string>& extra = {}) {
    std::string script;
    for (const std::string& command : commands) {
      script += command + "\n";
    }
    std::vector<std::string> args = {"--content",
                                     FixtureStory(),
                                     "--saves",
                                     scratch_.PathOf("saves"),
                                     "--json",
                                     "--seed",
                                     "1",
                                     "--script",
                                     scratch_.Write("script.txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    return Tool(args);
  }

  ToolRun Tool(const std::vector<std::string>& args) {
    std::string command = Quote(LV_STORY_TOOL) + " play";
    for (const std::string& arg : args) {
      command += " " + Quote(arg);
    }
    command += " 2>" + Quote(scratch_.PathOf("err.txt")) + " </dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      run.out.append(buffer, read);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ScratchFolder::Read(scratch_.PathOf("err.txt"));
    if (std::find(args.begin(), args.end(), "--json") == args.end()) {
      return run;  // the human form
    }
    std::size_t from = 0;
    for (std::size_t end = run.out.find('\n'); end != std::string::npos;
         end = run.out.find('\n', from)) {
      run.lines.push_back(core::ParseJson(run.out.substr(from, end - from)));
      from = end + 1;
    }
    return run;
  }

  core::Json SavedPlayer() {
    return core::ParseJson(ScratchFolder::Read(scratch_.PathOf("saves/player_data.json")));
  }

  ScratchFolder scratch_;
};

// A new game, every judgement broken: ending "1" and part 1.
const std::vector<std::string> kFirstLoopSaved = {
    "next", "pick 1", "next", "ok",     "next", "pick 1", "next", "next", "next",
    "next", "pick 1", "next", "pick 1", "next", "next",   "card", "quit"};
// The story's part 1 with both characters condemned, in whatever order: ending "9".
const std::vector<std::string> kPartOneCondemned = {"next", "next", "next", "ok",   "next",
                                                    "ok",   "next", "next", "ok",   "next",
                                                    "ok",   "next", "next", "card", "quit"};

TEST_F(PlayCommandTest, ANewGameShowsTheFirstPartAndReachesItsEnding) {
  const ToolRun run = Play(kFirstLoopSaved);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<core::Json> dialogue = run.Shows("dialogue");
  ASSERT_FALSE(dialogue.empty());
  EXPECT_EQ(dialogue.front(), (core::Json{{"show", "dialogue"},
                                          {"speaker", "李明志.char"},
                                          {"text", "你好，我是李明志。"},
                                          {"options", core::Json::array()}}));
  const std::vector<core::Json> observe = run.Shows("observe");
  ASSERT_EQ(observe.size(), 3u);
  EXPECT_EQ(observe[0], (core::Json{{"show", "observe"},
                                    {"number", 0},
                                    {"text", "他说他在<color=red>喂猫</color>。"},
                                    {"options", {{{"text", "在喂猫"}, {"replace", "打电话"}}}},
                                    {"ok", true}}));
  EXPECT_THAT(run.Texts("preview"), Contains("他说他在<color=red>打电话</color>。"));
  EXPECT_TRUE(run.Has({{"banner", "key"}, {"text", "打个电话"}}));
  EXPECT_TRUE(run.Has({{"banner", "bug"}, {"text", "忽视"}}));
  EXPECT_TRUE(run.Has({{"judge", "breaks"}}));
  EXPECT_TRUE(run.Has({{"verdict", true}}));
  EXPECT_TRUE(run.Has({{"state", "CharacterIntro"}}));
  EXPECT_TRUE(run.Has({{"portrait", "limingzhi"}}));
  EXPECT_TRUE(run.Has({{"music", "DailyBgm"}}));
  EXPECT_TRUE(run.Has({{"danger", 0.1}}));
  EXPECT_THAT(run.Shows("endcard"),
              ElementsAre(core::Json{
                  {"show", "endcard"}, {"title", "结局一"}, {"description", "你救下了所有人。"}}));
  const std::vector<core::Json> result = run.Shows("result");
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]["lines"],
            (core::Json{"这是你的第1次轮回。", "本轮你新发现了1个可能用上的BUG。",
                        "本轮你新发现了1个可以问的关键字。", "本轮你使1份判决书失效。"}));
  EXPECT_THAT(run.out, Not(HasSubstr("refused")));

  // Quitting at the loop result keeps the new part, the loop number and the finds.
  const core::Json player = SavedPlayer();
  EXPECT_EQ(player["PartNumber"], 1);
  EXPECT_EQ(player["LoopNumber"], 1);
  EXPECT_EQ(player["Keywords"]["打个电话"], true);
  EXPECT_EQ(player["Bugs"]["忽视"], true);
  // The ending whose card was shown is remembered for the ending gallery.
  EXPECT_EQ(player["Ends"], (core::Json{{"1", true}}));
}

TEST_F(PlayCommandTest, DroppingTheTokenShowsTheRewrittenLineOnce) {
  // The drag passes over the option (its preview) and drops there: the player sees the line
  // change once. A later hover of the same option shows it again.
  const ToolRun run = Play({"next", "pick 1", "quit"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.Texts("preview"), ElementsAre("他说他在<color=red>打电话</color>。"));
}

TEST_F(PlayCommandTest, TheLoopCountAndPartCarryOverFromRunToRun) {
  ASSERT_EQ(Play(kFirstLoopSaved).status, 0);

  // Second run: part 1, loop 1, so the part's loop event opens it.
  const ToolRun second = Play(kPartOneCondemned);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.Texts("dialogue").front(), "第一章开始了。");
  EXPECT_EQ(second.Shows("endcard").at(0)["title"], "结局九");
  EXPECT_EQ(second.Shows("result").at(0)["lines"][0], "这是你的第2次轮回。");

  // Third run: loop 2, no loop event any more; the part stays 1 after ending "9".
  const ToolRun third = Play({"next", "quit"});
  EXPECT_THAT(third.Texts("dialogue"), Not(Contains("第一章开始了。")));
  EXPECT_EQ(SavedPlayer()["PartNumber"], 1);
  EXPECT_EQ(SavedPlayer()["LoopNumber"], 2);
}

TEST_F(PlayCommandTest, BreakingEveryJudgementOfPartOneEndsByWhoComesFirst) {
  ASSERT_EQ(Play(kFirstLoopSaved).status, 0);
  // Both part-1 characters have the same shape; whoever comes first decides the ending: the key
  // character saved ends the part ("3"), the other one's judgement raises the danger to the top
  // ("8").
  const ToolRun run = Play(
      {"next", "next", "next", "ok", "next", "pick 1", "next", "next", "next", "card", "quit"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string first = run.Shows("dialogue").at(2)["speaker"];
  const std::string ending = run.Shows("endcard").at(0)["title"];
  if (first == "王.char") {
    EXPECT_EQ(ending, "结局三");
    EXPECT_EQ(SavedPlayer()["PartNumber"], 2);
  } else {
    EXPECT_EQ(first, "赵.char");
    EXPECT_EQ(ending, "结局八");
    EXPECT_TRUE(run.Has({{"danger", 1.0}}));
    EXPECT_EQ(SavedPlayer()["PartNumber"], 1);
  }
}

TEST_F(PlayCommandTest, TheSameSeedReplaysTheSameRun) {
  ASSERT_EQ(Play(kFirstLoopSaved).status, 0);
  const std::string saves = ScratchFolder::Read(scratch_.PathOf("saves/player_data.json"));
  const ToolRun first = Play(kPartOneCondemned);
  scratch_.Write("saves/player_data.json", saves);
  const ToolRun again = Play(kPartOneCondemned);
  EXPECT_EQ(first.out, again.out);
}

TEST_F(PlayCommandTest, ACommandThatDoesNotFitIsRefusedAndChangesNothing) {
  const ToolRun run = Play({"ok", "pick 3", "card", "dance", "next", "quit"});
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> refused;
  for (const core::Json& line : run.lines) {
    if (line.contains("refused")) {
      refused.push_back(line["refused"]);
    }
  }
  EXPECT_THAT(
      refused,
      ElementsAre("ok: does not fit what is on screen", "pick 3: does not fit what is on screen",
                  "card: does not fit what is on screen", "dance: unknown command"));
  // The refused commands left the intro line in place: "next" still reaches the first question.
  EXPECT_EQ(run.Shows("observe").size(), 1u);
}

TEST_F(PlayCommandTest, StopAbandonsTheLoopWithEndingTen) {
  const ToolRun run = Play({"next", "stop", "next", "card", "new", "quit"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Shows("endcard").at(0)["title"], "放弃");
  EXPECT_TRUE(run.Has({{"music", nullptr}}));
  // "new" starts the next loop in the same part.
  EXPECT_EQ(run.Texts("dialogue").back(), "你好，我是李明志。");
  EXPECT_EQ(SavedPlayer()["LoopNumber"], 1);
}

TEST_F(PlayCommandTest, TheMenuAndTheStartButtonEnterTheGameAgain) {
  const ToolRun run =
      Play({"next", "stop", "next", "card", "menu", "next", "start", "next", "quit"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.Has({{"refused", "next: does not fit what is on screen"}}));
  EXPECT_TRUE(run.Has({{"sfx", "StartGame"}}));
  EXPECT_EQ(run.Shows("observe").size(), 2u);  // reached again after start
}

TEST_F(PlayCommandTest, LogAddsTheDebugLogAsObjects) {
  const ToolRun run = Play({"quit"}, {"--log"});
  EXPECT_TRUE(run.Has({{"log", "info"}, {"message", "数据加载完成，可以开始游戏"}}));
  EXPECT_TRUE(
      run.Has({{"log", "info"}, {"message", "玩家数据文件不存在，创建新玩家（首次启动游戏）"}}));
}

TEST_F(PlayCommandTest, CommandLineErrorsExitWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "loopverdict-story play: unknown argument \"--bogus\"\n"},
      {{"--seed", "x1"}, "loopverdict-story play: --seed needs a whole number, not \"x1\"\n"},
      {{"--content"}, "loopverdict-story play: --content needs a value\n"},
      {{"--script", "/nonexistent/script"},
       "loopverdict-story play: cannot read the script \"/nonexistent/script\"\n"},
      {{"--content", "/nonexistent/story"},
       "loopverdict-story play: the content folder \"/nonexistent/story\" does not exist\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(PlayCommandTest, HelpShowsTheOptionsAndCommands) {
  const ToolRun run = Tool({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("usage: loopverdict-story play [--content DIR]", 0), 0u) << run.out;
  EXPECT_THAT(run.out, HasSubstr("next, ok, pick N, hover N, card, new, menu, start, stop, quit"));
}

TEST_F(PlayCommandTest, AScriptIsEchoedCommandByCommandInTheHumanForm) {
  const ToolRun run =
      Tool({"--content", FixtureStory(), "--saves", scratch_.PathOf("saves"), "--seed", "1",
            "--script", scratch_.Write("echo.txt", "  next  \n# a note\n\ncard\nquit\n")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first line shows before any command; what each command shows follows its echo, and a
  // refusal names the command in the same language as the rest of the tool's messages.
  EXPECT_THAT(run.out,
              HasSubstr("【李明志】你好，我是李明志。\n> next\n〈观察〉他说他在[喂猫]。\n"));
  EXPECT_THAT(run.out,
              HasSubstr("> card\nrefused: card: does not fit what is on screen\n> quit\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("a note")));
}

TEST_F(PlayCommandTest, OnlyAPlayerAtTheTerminalIsPrompted) {
  struct Case {
    std::vector<std::string> extra;
    bool prompted;
  };
  // Standard input is a terminal in every case; a script, also one read from standard input,
  // takes the place of the prompt.
  const std::vector<Case> cases = {
      {{}, true},
      {{"--script", "-"}, false},
      {{"--script", scratch_.Write("typed.txt", "next\nquit\n")}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {
        "--content", FixtureStory(), "--saves", scratch_.PathOf("saves"), "--seed", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::istringstream in("next\nquit\n");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunPlayCommand(args, in, out, err, /*interactive=*/true), 0) << err.str();
    EXPECT_EQ(out.str().find("> [") != std::string::npos, c.prompted) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("【李明志】你好，我是李明志。"));
  }
}

TEST_F(PlayCommandTest, BrokenContentStillPlaysWithoutCrashing) {
  const std::string broken = scratch_.PathOf("broken");
  scratch_.Write("broken/loop_events.json", "{ not json");
  scratch_.Write("broken/Characters/cat0.json", "[1, 2");
  const ToolRun run = Tool({"--content", broken, "--saves", scratch_.PathOf("saves"), "--json",
                            "--script", scratch_.Write("s.txt", "next\ncard\nnew\nquit\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  // No character can play: the loop goes straight to its result, from where a new loop starts.
  EXPECT_EQ(run.Shows("result").size(), 2u);
}

}  // namespace
}  // namespace lv::story
