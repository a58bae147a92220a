/*
 * Checks two text banners, one for bugs and one for keywords, that are shown by a call and hidden
 * two seconds later. Each test shows texts at chosen times and looks at which banner is still
 * active, since a repeated call does not extend the time of the first.
 */
#include "game/widgets/NewBug.h"

#include "engine/render/TextLabel.h"
#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {
namespace {

class NewBugTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    bugBanner = Banner("newBug", bugLabel);
    keyBanner = Banner("newKey", keyLabel);
    banners = engine.CreateObject("NewBug")->AddComponent<NewBug>();
    banners->newBug = bugBanner;
    banners->bugText = bugLabel;
    banners->newKey = keyBanner;
    banners->keyText = keyLabel;
    Mark();
  }
  // Returns the banner and hands its label back through the reference. The banner is switched off
  // at the end, so a test that finds it active knows that a Show call did it.
  engine::SceneObject* Banner(const char* name, engine::TextLabel*& label) {
    engine::SceneObject* banner = engine.CreateObject(name);
    label = engine.CreateObject("Text", banner)->AddComponent<engine::TextLabel>();
    banner->SetActive(false);
    return banner;
  }

  engine::SceneObject* bugBanner = nullptr;
  engine::SceneObject* keyBanner = nullptr;
  engine::TextLabel* bugLabel = nullptr;
  engine::TextLabel* keyLabel = nullptr;
  NewBug* banners = nullptr;
};

TEST_F(NewBugTest, ASecondTextIsHiddenTwoSecondsAfterTheFirstCall) {
  banners->ShowNewBug("第一个");
  EXPECT_TRUE(bugBanner->ActiveSelf());
  EXPECT_EQ(bugLabel->Text(), "第一个");
  At(1.5);
  banners->ShowNewBug("第二个");
  EXPECT_EQ(bugLabel->Text(), "第二个");
  At(2.0 - 1.0 / 60.0);
  EXPECT_TRUE(bugBanner->ActiveSelf());
  At(2.0);
  EXPECT_FALSE(bugBanner->ActiveSelf()) << "the first call's routine hides it";
  EXPECT_EQ(bugLabel->Text(), "第二个");
  // The second call's own two seconds end here, 1.5 + 2.0; the banner was already hidden and must
  // stay so.
  At(3.5);
  EXPECT_FALSE(bugBanner->ActiveSelf());
  EXPECT_FALSE(keyBanner->ActiveSelf());
}

TEST_F(NewBugTest, TheKeywordBannerHasItsOwnTextAndTime) {
  banners->ShowNewKey("钥匙");
  At(1.0);
  banners->ShowNewBug("虫子");
  EXPECT_TRUE(keyBanner->ActiveSelf());
  EXPECT_EQ(keyLabel->Text(), "钥匙");
  EXPECT_EQ(bugLabel->Text(), "虫子");
  // The keyword banner was shown at 0 and is due now; the bug banner was shown at 1.0 and has
  // until 3.0.
  At(2.0);
  EXPECT_FALSE(keyBanner->ActiveSelf());
  EXPECT_TRUE(bugBanner->ActiveSelf());
  At(3.0);
  EXPECT_FALSE(bugBanner->ActiveSelf());
}

TEST_F(NewBugTest, AMissingBannerIsReported) {
  banners->newKey = nullptr;
  banners->ShowNewKey("钥匙");
  EXPECT_TRUE(log->Contains(core::LogLevel::Warning, "NewBug: newKey is not set."));
  EXPECT_EQ(keyLabel->Text(), "钥匙");
  At(2.0);
  // With the reference cleared the banner was never activated, yet its label still received the
  // text.
  EXPECT_FALSE(keyBanner->ActiveSelf());
}

}  // namespace
}  // namespace lv::game::testing
