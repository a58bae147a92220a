#include "game/widgets/SaveFailedNotice.h"

#include <filesystem>
#include <fstream>

#include "engine/render/TextLabel.h"
#include "game/scene/GameSceneFixture.h"

namespace lv::game::testing {
namespace {

// The game scene on the shipped story, with a save folder the game can no longer write to:
// it has been replaced by a file, so that every save fails as on a disk that refuses it.
class SaveFailedNoticeTest : public GameSceneTest {
 protected:
  void SetUp() override {
    EnterScene();
    notice = engine.FindComponent<SaveFailedNotice>();
    ASSERT_NE(notice, nullptr);
  }

  void BreakTheSaveFolder() {
    const std::string saves = scratch_.PathOf("saves");
    std::filesystem::remove_all(saves);
    std::ofstream(saves) << "not a folder";
  }

  // A save of the game's own while it plays: a keyword found, saved asynchronously.
  void SaveAsThePlayerFindsAKeyword(const std::string& keyword) {
    game_->GiveKeyWord(keyword);
    data_->WaitForPendingSaves();
    Frames(2);  // the failure is told on the frame thread
  }

  SaveFailedNotice* notice = nullptr;
};

TEST_F(SaveFailedNoticeTest, AFailedSaveShowsTheNoticeBrieflyAndTheGameGoesOn) {
  EXPECT_FALSE(notice->Shown());
  const bool couldAdvance = Screen().CanAdvance();
  BreakTheSaveFolder();
  SaveAsThePlayerFindsAKeyword("喵喵喵");

  ASSERT_TRUE(notice->Shown());
  EXPECT_EQ(notice->text->Text(), data::DataManager::kSaveFailedNotice);
  EXPECT_TRUE(notice->text->Object()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(notice->text->Color.a, 1.0f);
  EXPECT_GE(log->CountStartingWith(core::LogLevel::Error, "保存玩家数据时出错: "), 1u);
  // It takes no tap: the controls under it still work.
  EXPECT_EQ(Screen().CanAdvance(), couldAdvance);

  Settle(notice->showSeconds - 0.2);
  EXPECT_TRUE(notice->Shown()) << "still up just before its time";
  Settle(0.2 + notice->fadeSeconds + 0.1);
  EXPECT_FALSE(notice->Shown()) << "gone once it has faded";
}

TEST_F(SaveFailedNoticeTest, ASecondFailureWhileShownStartsItsTimeAgain) {
  BreakTheSaveFolder();
  SaveAsThePlayerFindsAKeyword("喵喵喵");
  Settle(notice->showSeconds - 0.5);
  SaveAsThePlayerFindsAKeyword("心不在焉");
  Settle(notice->showSeconds - 0.2);
  ASSERT_TRUE(notice->Shown());
  EXPECT_FLOAT_EQ(notice->text->Color.a, 1.0f) << "no fade of the first showing left over";
  Settle(0.2 + notice->fadeSeconds + 0.1);
  EXPECT_FALSE(notice->Shown());
}

TEST_F(SaveFailedNoticeTest, TheSceneListensOnlyWhileItIsLoaded) {
  data::DataManager& data = game_->DataManager;
  EXPECT_EQ(data.OnSaveFailed.SubscriberCount(), 1u);
  for (int visit = 0; visit < 3; ++visit) {
    engine.Scenes().LoadScene(GameSceneBuilder::kName);
    Frames(2);
  }
  EXPECT_EQ(data.OnSaveFailed.SubscriberCount(), 1u) << "each visit replaces the last one's";
  notice = engine.FindComponent<SaveFailedNotice>();
  ASSERT_NE(notice, nullptr);
  BreakTheSaveFolder();
  data.SavePlayerData();
  Frames(1);
  EXPECT_TRUE(notice->Shown()) << "an immediate save's failure is shown too";
}

}  // namespace
}  // namespace lv::game::testing
