// play --watch: the session reads the story again after a change of its files.

#include "PlaySession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoryRun.h"
#include "core/json/Json.h"
#include "data/Character.h"
#include "data/DataManager.h"

namespace lv::story {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;

// Relative to the story folder. The same string goes to Reload and is expected back in the check
// callback and in the finding.
constexpr const char* kFile = "Characters/limingzhi0.json";

// Runs a session on a private copy of the story, so a test can rewrite a character file while the
// session has it loaded. The usual order is to edit the JSON, write it, call Reload with the
// changed path, then read the outcome from the events.
class PlaySessionReloadTest : public ::testing::Test {
 protected:
  PlaySessionReloadTest() {
    // Recursive because the character files sit in a subfolder. Without the copy, the edits would
    // change the fixture story that other tests read.
    fs::copy(FixtureStory(), story_, fs::copy_options::recursive);
    PlayOptions options;
    options.Content = story_;
    options.Saves = scratch_.PathOf("saves");
    options.Seed = 3;
    // Stands in for the real content check: it records which files it was given and answers with
    // one recognisable finding. It calls front(), so the list must not be empty; each Reload in
    // these tests names one file.
    options.CheckReloaded = [this](const std::string&, const std::vector<std::string>& changed) {
      checked_ = changed;
      return std::vector<std::string>{"error: " + changed.front() + ": a finding [code]"};
    };
    session_ = std::make_unique<PlaySession>(options);
    // Drops the events of the opening screen. Otherwise the first dialogue line would still be
    // queued, and the tests that expect no line after a reload would fail.
    session_->TakeEvents();
  }

  core::Json Character() const {
    std::ifstream in(story_ + "/" + kFile);
    std::stringstream text;
    text << in.rdbuf();
    return core::ParseJson(text.str());
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Reload reads it.
  void Write(const std::string& text) const { std::ofstream(story_ + "/" + kFile) << text; }

  // The reload object among events, and the texts of the lines shown.
  static core::Json ReloadOf(const std::vector<core::Json>& events) {
    for (const auto& event : events) {
      if (event.contains("reload")) {
        return event["reload"];
      }
    }
    // Null means that no reload was reported.
    return nullptr;
  }
  static std::vector<std::string> Lines(const std::vector<core::Json>& events) {
    std::vector<std::string> lines;
    for (const auto& event : events) {
      if (event.value("show", "") == "dialogue") {
        lines.push_back(event.value("text", ""));
      }
    }
    return lines;
  }

  // Declaration order matters: story_ is initialised from scratch_, and session_ comes last so
  // that it is destroyed first, while checked_, which its callback writes to, still exists.
  ScratchFolder scratch_;
  std::string story_ = scratch_.PathOf("story");
  std::vector<std::string> checked_;
  std::unique_ptr<PlaySession> session_;
};

TEST_F(PlaySessionReloadTest, TheLineOnScreenIsShownAgainWithItsNewText) {
  core::Json character = Character();
  character["IntroEvents"]["li_intro"]["Nodes"]["say"]["dialogueText"] = "你好，我还是李明志。";
  Write(character.dump(2));
  session_->Reload({kFile});
  const auto events = session_->TakeEvents();
  EXPECT_THAT(Lines(events), Contains("你好，我还是李明志。"));
  const core::Json reload = ReloadOf(events);
  EXPECT_EQ(reload["applied"], true);
  EXPECT_EQ(reload["notice"], "shown again with its new text: li_intro/say");
  // The callback's finding reaches the player inside the reload event, next to the notice.
  EXPECT_EQ(reload["findings"],
            core::Json({"error: Characters/limingzhi0.json: a finding [code]"}));
  EXPECT_EQ(checked_, std::vector<std::string>{kFile});
  // The story goes on from the line as it is now.
  EXPECT_TRUE(session_->Execute("next"));
}

TEST_F(PlaySessionReloadTest, CharactersAreUpdatedInPlaceAndKeepThePlaysStatus) {
  // A raw pointer kept only to compare identity: an update that replaced the object would give a
  // different address below.
  const data::Character* held = session_->Data().GetCharacterById("limingzhi0").get();
  core::Json character = Character();
  character["Name"] = "李明智";
  character["Statue"]["IsAlive"] = 1;  // a new game's status; the play's stays
  Write(character.dump(2));
  session_->Reload({kFile});
  const auto reloaded = session_->Data().GetCharacterById("limingzhi0");
  EXPECT_EQ(reloaded.get(), held);  // the game flow's references stay good
  EXPECT_EQ(reloaded->Name, "李明智");
  // The file now says 1, but the running play had 0, and that value wins. The name, by contrast,
  // is taken from the file.
  EXPECT_EQ(reloaded->GetStatueValue("IsAlive"), 0);
}

TEST_F(PlaySessionReloadTest, AnEventThatIsGoneKeepsTheScreenAndSaysWhy) {
  core::Json character = Character();
  character["IntroEvents"].erase("li_intro");
  Write(character.dump(2));
  session_->Reload({kFile});
  const auto events = session_->TakeEvents();
  EXPECT_TRUE(Lines(events).empty());
  EXPECT_EQ(
      ReloadOf(events)["notice"],
      "the event \"li_intro\" is no longer in the story: the screen stays as it was until the "
      "story moves on");
  // The old event is still the runner's: the player can go on.
  EXPECT_TRUE(session_->Execute("next"));
}

TEST_F(PlaySessionReloadTest, AFileThatCannotBeReadLeavesTheStoryAsItWas) {
  // The JSON breaks off after a key, so parsing fails. The reload must then be all or nothing:
  // applied is false, no line is shown again, and the character loaded earlier can still be found.
  Write("{ \"ID\": ");
  session_->Reload({kFile});
  const auto events = session_->TakeEvents();
  const core::Json reload = ReloadOf(events);
  EXPECT_EQ(reload["applied"], false);
  EXPECT_THAT(reload["notice"].get<std::string>(), ::testing::HasSubstr("not reloaded"));
  EXPECT_TRUE(Lines(events).empty());
  EXPECT_NE(session_->Data().GetCharacterById("limingzhi0"), nullptr);
  EXPECT_TRUE(session_->Execute("next"));
}

}  // namespace
}  // namespace lv::story
