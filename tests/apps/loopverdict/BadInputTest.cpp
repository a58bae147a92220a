// The game program on input that players, writers and broken installs give it: a story folder
// that is missing, empty or unreadable, a save folder that cannot be made and an assets folder
// without a font end the run before any window opens, in one line and with status 1; missing and
// unreadable sprite and sound files are told once per name while the game plays on.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "apps/loopverdict/ProgramRun.h"
#include "support/ScratchFolder.h"

namespace lv::app {
namespace {

namespace fs = std::filesystem;
using lv::testing::ScratchFolder;
using testing::Matching;
using testing::ProgramRun;
using testing::Quote;
using testing::RunCommand;

// SDL on X11 with no display to reach: a run that tried to open its window would end with
// status 2 and the message that the game needs a display, so an ending with status 1 and its own
// message shows that the problem was found before any window.
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ";

std::string ShippedStory() {
  return std::string(LV_ASSETS_DIR) + "/story";
}

// The game program on an assets folder of the test's (its sprites, sounds and fonts).
std::string GameOn(const std::string& assets, const std::string& arguments) {
  return Quote(LV_GAME_ON_ASSETS) + " " + Quote(assets) + " " + arguments;
}

void Truncate(const fs::path& file, std::uintmax_t size) {
  fs::resize_file(file, std::min(size, fs::file_size(file)));
}

void Garble(const fs::path& file) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x89\x13 not what the name says \x7f";
}

class BadInputTest : public ::testing::Test {
 protected:
  // A copy of the shipped sprites, sounds and fonts, for a case to break.
  std::string CopyOfAssets(const std::string& name) {
    const fs::path assets = scratch_.PathOf(name);
    for (const char* folder : {"sprites", "audio", "fonts"}) {
      fs::create_directories(assets / folder);
      fs::copy(fs::path(LV_ASSETS_DIR) / folder, assets / folder, fs::copy_options::recursive);
    }
    return assets.string();
  }
  // A copy of the fixture story, for a case to break.
  std::string CopyOfStory(const std::string& name) {
    const fs::path story = scratch_.PathOf(name);
    fs::copy(fs::path(LV_TESTS_DIR) / "fixtures/small-story", story, fs::copy_options::recursive);
    return story.string();
  }
  std::string Script(const std::string& name, const std::string& text) {
    return scratch_.Write(name + ".txt", text);
  }

  ScratchFolder scratch_;
};

TEST_F(BadInputTest, BadStoryOrSaveFoldersAndAMissingFontEndTheRunInOneLineBeforeAnyWindow) {
  const std::string fixture = CopyOfStory("fixture");
  const std::string unreadableEvents = CopyOfStory("unreadable-events");
  Truncate(fs::path(unreadableEvents) / "loop_events.json", 40);
  const std::string empty = scratch_.PathOf("empty");
  fs::create_directories(empty);
  const std::string aFile = scratch_.Write("a-file", "not a folder");
  const std::string noFont = CopyOfAssets("no-font");
  fs::remove_all(fs::path(noFont) / "fonts");
  const std::string garbledFont = CopyOfAssets("garbled-font");
  Garble(fs::path(garbledFont) / "fonts/NotoSansCJKsc-Subset.otf");

  // Saves that a refused run must leave as they are.
  const std::string saves = scratch_.PathOf("saves");
  const std::string player = scratch_.Write("saves/player_data.json", "{\"LoopNumber\": 7}\n");

  struct Case {
    const char* name;
    std::string arguments;          // after the program
    std::vector<std::string> said;  // pieces of the one line on standard error
  };
  const std::string shipped = std::string(LV_ASSETS_DIR);
  const Case cases[] = {
      {"no story folder",
       "--content " + Quote(scratch_.PathOf("nowhere")) + " --saves " + Quote(saves),
       {"loopverdict: no story folder at " + scratch_.PathOf("nowhere")}},
      {"an empty story folder",
       "--content " + Quote(empty) + " --saves " + Quote(saves),
       {"loopverdict: the story at " + empty + " has no character to play",
        "loopverdict-story check --content " + empty}},
      {"unreadable loop events",
       "--content " + Quote(unreadableEvents) + " --saves " + Quote(saves),
       {"loopverdict: the story at " + unreadableEvents + " cannot be read: 加载轮回事件失败: ",
        "loopverdict-story check --content " + unreadableEvents}},
      {"a save folder that cannot be made",
       "--content " + Quote(fixture) + " --saves /proc/loopverdict-saves",
       {"loopverdict: cannot make the save folder /proc/loopverdict-saves: ",
        "give another with --saves DIR"}},
      {"a file where the save folder should be",
       "--content " + Quote(fixture) + " --saves " + Quote(aFile + "/saves"),
       {"loopverdict: cannot make the save folder " + aFile + "/saves: "}},
      {"no font",
       "--content " + Quote(fixture) + " --saves " + Quote(saves),
       {"loopverdict: no font for the game's text: " + noFont +
            "/fonts/NotoSansCJKsc-Subset.otf is missing",
        "put the game's font back"}},
      {"a font file that is no font",
       "--content " + Quote(fixture) + " --saves " + Quote(saves),
       {"loopverdict: no font for the game's text: " + garbledFont +
        "/fonts/NotoSansCJKsc-Subset.otf is no font"}},
  };
  const std::string quit = Script("quit", "quit\n");
  for (const Case& c : cases) {
    const std::string name = c.name;
    const std::string assets = name == "no font"                       ? noFont
                               : name == "a font file that is no font" ? garbledFont
                                                                       : shipped;
    for (const bool headless : {false, true}) {
      const std::string command = (headless ? std::string() : std::string(kNoDisplay)) +
                                  GameOn(assets, c.arguments + (headless ? " --headless" : "") +
                                                     " --script " + Quote(quit));
      const ProgramRun run = RunCommand(command, scratch_, false);
      const std::string where = name + (headless ? ", headless" : ", in a window") + ": " + run.Err;
      EXPECT_EQ(run.Status, 1) << where;
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << where;
      for (const std::string& piece : c.said) {
        EXPECT_NE(run.Err.find(piece), std::string::npos) << piece << "\n" << where;
      }
    }
  }
  EXPECT_EQ(ScratchFolder::Read(player), "{\"LoopNumber\": 7}\n");
  EXPECT_EQ(scratch_.Names("saves"), std::vector<std::string>{"player_data.json"})
      << "a refused run writes nothing";
  EXPECT_FALSE(fs::exists("/proc/loopverdict-saves"));
}

// A story that can be played but lost a file: the loader goes on without it, as in the game's
// every start, and the run says so in one line instead of refusing the rest of the story.
TEST_F(BadInputTest, AStoryMissingAFileIsPlayedWithoutItAndSaysSoInOneLine) {
  const std::string story = CopyOfStory("unreadable-character");
  Garble(fs::path(story) / "Characters/sun2.json");
  const ProgramRun run =
      RunCommand(GameOn(LV_ASSETS_DIR, "--headless --content " + Quote(story) + " --saves " +
                                           Quote(scratch_.PathOf("saves")) + " --script " +
                                           Quote(Script("quit", "quit\n"))),
                 scratch_, false);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  for (const std::string& piece : {"loopverdict: warning: the story at " + story +
                                       " is played without what could not be read: ",
                                   std::string("加载角色文件失败 sun2.json: "),
                                   "loopverdict-story check --content " + story}) {
    EXPECT_NE(run.Err.find(piece), std::string::npos) << piece << "\n" << run.Err;
  }
}

TEST_F(BadInputTest, TheStoryAndFontChecksPassTheShippedGameAndTheFixtureStory) {
  const std::string quit = Script("quit", "frames 2\nquit\n");
  for (const std::string& story : {ShippedStory(), CopyOfStory("fixture")}) {
    const ProgramRun run = RunCommand(
        GameOn(LV_ASSETS_DIR, "--headless --content " + Quote(story) + " --saves " +
                                  Quote(scratch_.PathOf("saves")) + " --script " + Quote(quit)),
        scratch_, false);
    EXPECT_EQ(run.Status, 0) << story << ": " << run.Err;
    EXPECT_EQ(run.Err, "") << story;
  }
}

// A headless run from the menu into the first lines of the game scene, with a picture of them.
class BrokenAssetsTest : public BadInputTest {
 protected:
  ProgramRun Play(const std::string& assets, const std::string& shot) {
    std::string script = "wait 1\nkey space\nwait 4\n";
    for (int line = 0; line < 4; ++line) {
      script += "key space\nwait 1.5\n";
    }
    script += "shot " + shot + "\nquit\n";
    return RunCommand(
        GameOn(assets, "--headless --seed 1 --json --content " + Quote(ShippedStory()) +
                           " --saves " + Quote(scratch_.PathOf("saves")) + " --script " +
                           Quote(Script("play", script))),
        scratch_, true);
  }

  static std::size_t Count(const ProgramRun& run, const std::string& level,
                           const std::string& message) {
    std::size_t count = 0;
    for (const core::Json& line : Matching(run.Lines, "message", message)) {
      count += line["log"] == level && line["message"] == message ? 1 : 0;
    }
    return count;
  }

  // How many different colours a picture holds: a blank screen has one or two.
  static std::size_t Colours(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << path;
    if (loaded == nullptr) {
      return 0;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<Uint32> colours;
    for (int y = 0; y < image->h; y += 4) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                        y * image->pitch);
      for (int x = 0; x < image->w; x += 4) {
        colours.insert(row[x]);
      }
    }
    SDL_FreeSurface(image);
    return colours.size();
  }
};

TEST_F(BrokenAssetsTest, MissingAndUnreadableSpritesAreToldOncePerNameAndTheGamePlaysOn) {
  const fs::path assets = CopyOfAssets("sprites");
  const fs::path ui = assets / "sprites/ui";
  // The plate of every button, the token and the continue control gone; the dialogue panel and
  // a picture of the menu unreadable; every portrait and the fallbacks of both atlases gone or
  // unreadable.
  fs::remove(ui / "button.svg");
  fs::remove(ui / "token.svg");
  fs::remove(ui / "continue.svg");
  Garble(ui / "dialogue_panel.svg");
  Garble(ui / "logo_seal.svg");
  for (const auto& file : fs::directory_iterator(assets / "sprites/characters")) {
    fs::remove(file.path());
  }
  Garble(assets / "sprites/characters/transparent.svg");
  fs::remove(assets / "sprites/backgrounds/黑.svg");
  Truncate(ui / "menu_moon.svg", 120);

  const std::string shot = scratch_.PathOf("shot.png");
  const ProgramRun run = Play(assets.string(), shot);
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_FALSE(Matching(run.Lines, "message", "当前章节：0").empty()) << "the first loop began";

  for (const char* name : {"button", "token", "continue", "dialogue_panel", "logo_seal"}) {
    EXPECT_EQ(Count(run, "warning", std::string("sprite missing: ui/") + name), 1u) << name;
  }
  EXPECT_EQ(Count(run, "error",
                  "sprite file unreadable: sprites/ui/dialogue_panel.svg: "
                  "Couldn't parse SVG image"),
            1u);
  EXPECT_EQ(Count(run, "error",
                  "sprite file unreadable: sprites/characters/transparent.svg: "
                  "Couldn't parse SVG image"),
            1u);
  EXPECT_EQ(Count(run, "error", "sprite atlas empty or missing: sprites/characters"), 1u);
  // The portraits fall back to "transparent" and the backgrounds to "黑"; with those gone too,
  // each change of portrait or background finds no sprite, which the game flow reports.
  EXPECT_FALSE(Matching(run.Lines, "message", "c sprite is null!").empty());
  EXPECT_FALSE(Matching(run.Lines, "message", "Background sprite is null!").empty());
  for (const core::Json& error : Matching(run.Lines, "log", "error")) {
    EXPECT_EQ(error["message"].get<std::string>().rfind("sprite ", 0), 0u)
        << "an error not about the sprite files: " << error.dump();
  }
  EXPECT_GT(Colours(shot), 20u) << "the game scene shows its text";
}

TEST_F(BrokenAssetsTest, MissingAndUnreadableSoundsAreToldOnceAndEachPlayOfThemWarns) {
  const fs::path audio = fs::path(CopyOfAssets("sounds")) / "audio";
  fs::remove(audio / "IntroBgm.ogg");
  fs::remove(audio / "ClickContinue.ogg");
  Garble(audio / "StartGame.ogg");
  Truncate(audio / "DailyBgm.ogg", 3000);
  Truncate(audio / "Hover.ogg", 0);

  const ProgramRun run = Play(audio.parent_path().string(), scratch_.PathOf("shot.png"));
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_FALSE(Matching(run.Lines, "message", "当前章节：0").empty()) << "the first loop began";

  // Each file once, when the sounds are loaded at start.
  for (const char* name : {"IntroBgm", "ClickContinue"}) {
    EXPECT_EQ(Count(run, "error", std::string("audio clip missing: audio/") + name), 1u) << name;
  }
  for (const char* name : {"StartGame", "DailyBgm", "Hover"}) {
    EXPECT_EQ(Matching(run.Lines, "message", std::string("audio clip unreadable: ") + name).size(),
              1u)
        << name;
    EXPECT_EQ(Count(run, "error", std::string("audio clip missing: audio/") + name), 0u)
        << name << " is there, only unreadable";
  }
  // The audio manager's warning at every play of a sound without a clip, as many as the plays.
  const auto plays = [&run](const char* kind, const std::string& name) {
    std::size_t count = 0;
    for (const core::Json& line : Matching(run.Lines, kind, name)) {
      count += line[kind] == name ? 1 : 0;
    }
    return count;
  };
  const std::size_t intro = plays("music", "IntroBgm");
  const std::size_t daily = plays("music", "DailyBgm");
  const std::size_t clicks = plays("sfx", "ClickContinue");
  const std::size_t start = plays("sfx", "StartGame");
  ASSERT_EQ(intro, 1u);
  ASSERT_GE(daily, 1u);
  ASSERT_GE(clicks, 1u);
  ASSERT_EQ(start, 1u);
  EXPECT_EQ(Count(run, "warning", "[AudioManager] BGM IntroBgm 没有绑定 AudioClip"), intro);
  EXPECT_EQ(Count(run, "warning", "[AudioManager] BGM DailyBgm 没有绑定 AudioClip"), daily);
  EXPECT_EQ(Count(run, "warning", "[AudioManager] 音效 ClickContinue 没有绑定 AudioClip"), clicks);
  EXPECT_EQ(Count(run, "warning", "[AudioManager] 音效 StartGame 没有绑定 AudioClip"), start);
}

}  // namespace
}  // namespace lv::app
