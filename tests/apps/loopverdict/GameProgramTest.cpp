// Whole runs of the game program as a player or a script drives it: the JSON Lines timeline of a
// scripted headless run from start-up through the first loop of the shipped story and back to
// the menu, the exit statuses, the run without a display, and the same first loop in a window
// under Xvfb.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/loopverdict/ProgramRun.h"
#include "core/json/Json.h"
#include "support/ScratchFolder.h"

namespace lv::app {
namespace {

using lv::testing::ScratchFolder;
using testing::Matching;
using testing::ProgramRun;
using testing::Quote;
using testing::RunCommand;

std::string Game(const std::string& arguments) {
  return Quote(LV_GAME_EXE) + " --content " + Quote(std::string(LV_ASSETS_DIR) + "/story") + " " +
         arguments;
}

// The player's way through one loop of the shipped story: the shortest script the story
// explorer finds to an ending without abandoning the loop, as the game's keys (space moves on,
// a digit drops the token on that option), each followed by time for the scene's moves. It
// starts at the menu and ends at the loop result, and is found anew so that it follows the story.
std::vector<std::string> FirstLoopKeys(const ScratchFolder& scratch) {
  const ProgramRun explore =
      RunCommand(Quote(LV_STORY_TOOL) + " explore --content " +
                     Quote(std::string(LV_ASSETS_DIR) + "/story") + " --runs 30 --seed 1 --json",
                 scratch, true);
  EXPECT_FALSE(explore.Lines.empty()) << explore.Err;
  if (explore.Lines.empty()) {
    return {};
  }
  std::optional<std::vector<std::string>> best;
  for (const auto& [id, ending] : explore.Lines.back()["endings"].items()) {
    const auto script = ending["script"].get<std::vector<std::string>>();
    const bool oneLoop = std::none_of(script.begin(), script.end(), [](const std::string& c) {
      return c == "stop" || c == "new" || c == "menu";
    });
    if (oneLoop && (!best || script.size() < best->size())) {
      best = script;
    }
  }
  EXPECT_TRUE(best) << "no ending of the first loop without abandoning it";
  std::vector<std::string> keys = {"wait 1", "key space", "wait 2.5"};  // the start button
  for (const std::string& command : best.value_or(std::vector<std::string>{})) {
    if (command.rfind("pick ", 0) == 0) {
      keys.push_back("key " + command.substr(5));
    } else if (command.rfind("hover ", 0) != 0) {
      keys.push_back("key space");
    }
    keys.push_back("wait 1.5");
  }
  return keys;
}

std::string FirstLoopScript(const ScratchFolder& scratch, const std::string& shots) {
  std::string script;
  for (const std::string& line : FirstLoopKeys(scratch)) {
    script += line + "\n";
  }
  // The ending card, the loop result, its way back to the menu (a tap where the result panel
  // shows it), and the menu again.
  script += "shot " + shots + "card.png\nkey space\nwait 1.5\nshot " + shots +
            "result.png\ntap 540 1370\nwait 2\nshot " + shots + "menu.png\nquit\n";
  return script;
}

class GameProgramTest : public ::testing::Test {
 protected:
  std::int64_t Frame(const core::Json& line) { return line["frame"].get<std::int64_t>(); }
  ScratchFolder scratch_;
};

TEST_F(GameProgramTest, AScriptedRunShowsTheFirstLoopsTimelineFromStartUpBackToTheMenu) {
  const std::string script =
      scratch_.Write("loop.txt", FirstLoopScript(scratch_, scratch_.PathOf("")));
  const ProgramRun run =
      RunCommand(Game("--headless --seed 1 --json --saves " + Quote(scratch_.PathOf("saves")) +
                      " --script " + Quote(script)),
                 scratch_, true);
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_FALSE(run.Lines.empty());
  for (const core::Json& line : run.Lines) {
    ASSERT_TRUE(line.contains("t") && line.contains("frame")) << line.dump();
  }
  const auto music = Matching(run.Lines, "music");
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music[0]["music"], "IntroBgm");
  EXPECT_EQ(Frame(music[0]), 2) << "one frame after the menu";
  EXPECT_NEAR(music[0]["t"].get<double>(), 2.0 / 60.0, 1e-3);
  const auto start = Matching(run.Lines, "sfx", "StartGame");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(music[1]["music"], "DailyBgm");
  EXPECT_EQ(Frame(music[1]), Frame(start[0])) << "the fade starts with the tap";

  const auto load = Matching(run.Lines, "message", "开始加载场景: GameScene");
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(Frame(load[0]), Frame(start[0]) + 42);
  EXPECT_NEAR(load[0]["t"].get<double>() - start[0]["t"].get<double>(), 0.7, 1e-3);
  const auto progress = Matching(run.Lines, "message", "加载进度: ");
  ASSERT_FALSE(progress.empty());
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(Frame(progress[i]), Frame(load[0]) + static_cast<std::int64_t>(i));
  }
  const auto loaded = Matching(run.Lines, "message", "场景加载完成");
  ASSERT_EQ(loaded.size(), 1u);
  const auto loop = Matching(run.Lines, "message", "当前章节：0");
  ASSERT_EQ(loop.size(), 1u);
  EXPECT_EQ(Frame(loop[0]), Frame(loaded[0]) + 1) << "the first loop one frame after the load";

  // The loop runs to its ending (the ending rules run after each character); the loop result
  // saves the player; the menu comes back.
  const auto ending = Matching(run.Lines, "message", "运行游戏状态：IsEnding");
  ASSERT_FALSE(ending.empty());
  const auto saved = Matching(run.Lines, "message", "开始异步保存玩家数据");
  ASSERT_FALSE(saved.empty());
  const auto leaving = Matching(run.Lines, "message", "返回主菜单...");
  const auto back = Matching(run.Lines, "message", "已返回主菜单");
  ASSERT_EQ(leaving.size(), 1u) << "the result's way back to the menu was not taken";
  ASSERT_EQ(back.size(), 1u);
  EXPECT_LT(Frame(ending.back()), Frame(saved.back()));
  EXPECT_LT(Frame(saved.back()), Frame(leaving[0]));
  EXPECT_LT(Frame(leaving[0]), Frame(back[0]));
  EXPECT_TRUE(Matching(run.Lines, "log", "error").empty()) << "no error on the way";
  EXPECT_EQ(Matching(run.Lines, "shot").size(), 3u);

  const core::Json player =
      core::ParseJson(ScratchFolder::Read(scratch_.PathOf("saves/player_data.json")));
  EXPECT_EQ(player["LoopNumber"], 1) << "the loop result counted the loop";
  EXPECT_FALSE(player["Ends"].empty()) << "the ending reached is remembered";
}

TEST_F(GameProgramTest, TheExitStatusSaysHowTheRunEnded) {
  struct Case {
    const char* name;
    std::string script;  // empty: no script argument at all
    std::string extra;
    int status;
  };
  const std::string unwritable = "/nonexistent-folder/shot.png";
  const Case cases[] = {
      {"normal", "frames 2\nquit\n", "", 0},
      {"script error", "frames 2\njump 3\n", "", 1},
      {"missing script", "", "--script " + scratch_.PathOf("none.txt"), 1},
      {"missing story", "quit\n", "--content " + scratch_.PathOf("nowhere"), 1},
      {"unknown argument", "quit\n", "--frobnicate", 1},
      {"screenshot not written", "frames 2\nshot " + unwritable + "\nframes 1\nquit\n", "", 3},
  };
  for (const Case& c : cases) {
    std::string arguments = "--headless --saves " + Quote(scratch_.PathOf("saves")) + " " + c.extra;
    if (!c.script.empty()) {
      arguments += " --script " + Quote(scratch_.Write(std::string(c.name) + ".txt", c.script));
    }
    const ProgramRun run = RunCommand(Game(arguments), scratch_, false);
    EXPECT_EQ(run.Status, c.status) << c.name << ": " << run.Err;
  }
}

TEST_F(GameProgramTest, WithoutADisplayItSaysSoAndNamesTheTerminalPlayer) {
  const std::string script = scratch_.Write("quit.txt", "quit\n");
  const ProgramRun run = RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " +
          Game("--saves " + Quote(scratch_.PathOf("saves")) + " --script " + Quote(script)),
      scratch_, false);
  EXPECT_EQ(run.Status, 2) << run.Err;
  EXPECT_NE(run.Err.find("loopverdict-story play"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("tools/play --terminal"), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << "one clear line";
}

TEST_F(GameProgramTest, UnderXvfbTheFirstLoopPlaysInAWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const std::string shots = scratch_.PathOf("window-");
  const std::string script = scratch_.Write("loop.txt", FirstLoopScript(scratch_, shots));
  const ProgramRun run =
      RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' " +
                     Game("--window 270x480 --seed 1 --json --saves " +
                          Quote(scratch_.PathOf("saves")) + " --script " + Quote(script)),
                 scratch_, true);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_FALSE(Matching(run.Lines, "message", "运行游戏状态：IsEnding").empty());
  EXPECT_EQ(Matching(run.Lines, "message", "已返回主菜单").size(), 1u);
  for (const char* shot : {"card.png", "result.png", "menu.png"}) {
    EXPECT_GT(std::filesystem::file_size(shots + shot), 10000u) << shot;
  }
}

// Where OpenGL rasterises on the CPU (Mesa's llvmpipe, as under Xvfb), the run that finds it draws
// with the software renderer from then on and notes so in the cache folder, and the next run on
// the display starts with the software renderer, without loading GL.
TEST_F(GameProgramTest, UnderXvfbARunFindingOpenGlOnTheCpuSendsTheNextToTheSoftwareRenderer) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const std::string script =
      scratch_.Write("shot.txt", "frames 2\nshot " + scratch_.PathOf("menu.png") + "\nquit\n");
  const std::string game = Game("--log --window 270x480 --seed 1 --saves " +
                                Quote(scratch_.PathOf("saves")) + " --script " + Quote(script));
  const std::string first = scratch_.PathOf("first.txt");
  // Both runs on one display: the note is kept for the display it was learned on.
  const ProgramRun run =
      RunCommand("env -u SDL_RENDER_DRIVER XDG_CACHE_HOME=" + Quote(scratch_.PathOf("cache")) +
                     " xvfb-run -a -s '-screen 0 1080x1920x24' sh -c " +
                     Quote(game + " 2>" + Quote(first) + " && " + game),
                 scratch_, false);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string learned = ScratchFolder::Read(first);
  if (learned.find("rasterises on the CPU (") == std::string::npos) {
    GTEST_SKIP() << "OpenGL under this Xvfb does not rasterise on the CPU:\n" << learned;
  }
  EXPECT_NE(learned.find("drawing with software; later runs start with the software renderer"),
            std::string::npos)
      << learned;
  const std::string note = ScratchFolder::Read(scratch_.PathOf("cache/loopverdict/renderer"));
  EXPECT_NE(note.find("\ndisplay x11 :"), std::string::npos) << note;
  EXPECT_NE(run.Err.find("renderer: software, as OpenGL on this display rasterises on the CPU"),
            std::string::npos)
      << run.Err;
  EXPECT_GT(std::filesystem::file_size(scratch_.PathOf("menu.png")), 10000u);
}

// A windowed start notes the story it found playable; a later start on the same files goes on
// without reading them again, and one on changed files reads and judges them anew.
TEST_F(GameProgramTest, UnderXvfbAStoryThatPassedIsNotCheckedAgainUntilItsFilesChange) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  namespace fs = std::filesystem;
  const std::string story = scratch_.PathOf("story");
  fs::copy(std::string(LV_ASSETS_DIR) + "/story", story, fs::copy_options::recursive);
  const std::string script = scratch_.Write("two.txt", "frames 2\nquit\n");
  const std::string note = scratch_.PathOf("cache/loopverdict/story-check");
  const auto start = [&] {
    return RunCommand("XDG_CACHE_HOME=" + Quote(scratch_.PathOf("cache")) +
                          " xvfb-run -a -s '-screen 0 1080x1920x24' " + Quote(LV_GAME_EXE) +
                          " --content " + Quote(story) + " --window 270x480 --seed 1 --saves " +
                          Quote(scratch_.PathOf("saves")) + " --script " + Quote(script),
                      scratch_, false);
  };

  ProgramRun run = start();
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string noted = ScratchFolder::Read(note);
  ASSERT_EQ(noted.rfind("loopverdict-story-check 1\nfingerprint ", 0), 0u) << noted;
  // Marked old: a start that checks the story again writes the note anew.
  const fs::file_time_type old = fs::last_write_time(note) - std::chrono::hours(1);
  fs::last_write_time(note, old);

  run = start();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(fs::last_write_time(note), old) << "the same files: not checked, not noted again";

  const std::string events = story + "/loop_events.json";
  const std::string whole = ScratchFolder::Read(events);
  scratch_.Write("story/loop_events.json", "{");
  run = start();
  EXPECT_EQ(run.Status, 1) << "a broken story is refused, the note notwithstanding\n" << run.Err;
  EXPECT_NE(run.Err.find("cannot be read"), std::string::npos) << run.Err;
  EXPECT_EQ(ScratchFolder::Read(note), noted) << "a refused story leaves the note as it was";

  scratch_.Write("story/loop_events.json", whole);
  run = start();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(fs::last_write_time(note), old) << "the files as they were when they passed";
}

// SDL_image and its codecs are opened only when a picture is to be made: the first start
// rasterises the menu's art, a later one finds it all in the art cache and does without them.
TEST_F(GameProgramTest, UnderXvfbAStartServedByTheArtCacheNeverOpensSdlImage) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const std::string script = scratch_.Write("two.txt", "frames 2\nquit\n");
  const auto start = [&] {
    // The loader names every library it opens (LD_DEBUG=files), in the game alone.
    return RunCommand("XDG_CACHE_HOME=" + Quote(scratch_.PathOf("cache")) +
                          " xvfb-run -a -s '-screen 0 1080x1920x24' env LD_DEBUG=files " +
                          Quote(LV_GAME_EXE) + " --window 270x480 --seed 1 --saves " +
                          Quote(scratch_.PathOf("saves")) + " --script " + Quote(script),
                      scratch_, false);
  };
  ProgramRun run = start();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("file=libSDL2_image"), std::string::npos)
      << "the first start makes the menu's art";
  run = start();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("file=libSDL2_ttf"), std::string::npos) << "the loader's names are seen";
  EXPECT_EQ(run.Err.find("file=libSDL2_image"), std::string::npos)
      << "a start served by the art cache";
}

}  // namespace
}  // namespace lv::app
