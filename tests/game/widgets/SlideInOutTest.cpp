/*
 * Follows a banner that jumps to the right edge, slides to the centre, waits and leaves to the
 * left, changing only its x. Tests call PlayAnimation and read the position at chosen times; the
 * sequence in _seq shows whether a run was finished or killed.
 */
#include "game/widgets/SlideInOut.h"

#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {
namespace {

class SlideInOutTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::SceneObject* banner = engine.CreateObject("newKEY");
    // The x of 1 lies away from the stops at 10, 0 and -10, while y and z are values the slide has
    // to keep.
    banner->GetTransform().SetPosition({1.0f, 3.0f, 4.5f});
    label = engine.CreateObject("Text", banner)->AddComponent<engine::TextLabel>();
    slide = banner->AddComponent<SlideInOut>();
    slide->text = label;
    Mark();
  }
  engine::Vector3 Position() const { return slide->Object()->GetTransform().Position(); }

  engine::TextLabel* label = nullptr;
  SlideInOut* slide = nullptr;
};

TEST_F(SlideInOutTest, TheBannerSlidesInStaysAndSlidesOutInThreeSeconds) {
  slide->PlayAnimation("新关键词");
  EXPECT_EQ(label->Text(), "新关键词");
  EXPECT_FLOAT_EQ(Position().x, 10.0f) << "starts off screen on the right at once";
  // The banner goes from 10 to 0 in 0.5 s, waits for 2 s and goes on to -10 in 0.5 s. At 0.25 it
  // has 10 * (1 - 0.75) = 2.5 left. The row at 4.0 shows that it stays out.
  const struct {
    double time;
    float x;
  } rows[] = {
      {0.25, 2.5f},  // OutQuad: three quarters of the way at half time
      {0.5, 0.0f},   {2.5, 0.0f},   {2.75, -2.5f},  // InQuad: a quarter of the way at half time
      {3.0, -10.0f}, {4.0, -10.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    At(row.time);
    EXPECT_NEAR(Position().x, row.x, 1e-4f);
    EXPECT_FLOAT_EQ(Position().y, 3.0f);
    EXPECT_FLOAT_EQ(Position().z, 4.5f);
  }
  EXPECT_FALSE(slide->_seq->IsActive());
}

TEST_F(SlideInOutTest, ANewTextMidSlideRestartsFromTheRight) {
  slide->PlayAnimation("第一");
  At(1.0);
  EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
  engine::SequencePtr first = slide->_seq;
  slide->PlayAnimation("第二");
  EXPECT_TRUE(first->IsKilled());
  EXPECT_EQ(label->Text(), "第二");
  EXPECT_FLOAT_EQ(Position().x, 10.0f);
  At(1.25);
  EXPECT_NEAR(Position().x, 2.5f, 1e-4f);
  // 2.75 s after the second call at 1.0, so it is a quarter of the way out; the first slide would
  // have ended at 3.0.
  At(3.75);
  EXPECT_NEAR(Position().x, -2.5f, 1e-4f) << "the new slide's own timing, not the old one's";
  At(4.0);
  EXPECT_NEAR(Position().x, -10.0f, 1e-5f);
}

TEST_F(SlideInOutTest, ABannerWithoutItsLabelIsReportedAndStillSlides) {
  slide->text = nullptr;
  slide->PlayAnimation("第一");
  EXPECT_TRUE(log->Contains(core::LogLevel::Warning, "SlideInOut: text is not set."));
  At(0.5);
  EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lv::game::testing
