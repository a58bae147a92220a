#include "flow/presentation/SkipControl.h"

#include <gtest/gtest.h>

#include "data/preferences/ReadLines.h"
#include "flow/FlowFixture.h"
#include "flow/presentation/PlotScreen.h"
#include "plot/PlotJson.h"

namespace lv::flow {
namespace {

// Forwards what appears on the screen to the skip control, as the presentations do.
class SkipView : public IPlotScreenView {
 public:
  SkipControl* skip = nullptr;
  void OnDialogueShown() override { skip->NoteDialogueShown(); }
  void OnBanner(Banner /*banner*/, const std::string& /*text*/) override { skip->NoteBanner(); }
};

// Plain lines l1…l4, then a line with an option, a question and an ending card, reached by
// continuing (the option's and the question's answers lead on to the card).
core::Json SkipStory() {
  auto line = [](const std::string& text, const std::string& next) {
    return core::Json{{"$type", "PlotDialogueNode, loopverdict"},
                      {"speakerName", "主角"},
                      {"dialogueText", text},
                      {"Choices", core::Json::array()},
                      {"NextNodeId", next}};
  };
  core::Json choice = line("选一个。", "");
  choice["Choices"] = core::Json::array(
      {core::Json{{"text", "a"}, {"replaceText", "选了。"}, {"nextNodeId", "q"}}});
  return core::Json{
      {"l1", line("一。", "l2")},
      {"l2", line("二。", "l3")},
      {"l3", line("三。", "l4")},
      {"l4", line("四。", "choice")},
      {"choice", choice},
      {"q",
       {{"$type", "ObverseDialogueNode, loopverdict"},
        {"dialogueText", "他在喂猫。"},
        {"QuestionNumber", 1},
        {"WordsToReplace", {"喂猫"}},
        {"Bugs", {{"0", core::Json::array()}}}}},
      {"noChange",
       {{"$type", "EndNode, loopverdict"}, {"Endtitle", "完"}, {"Enddescription", "结束。"}}}};
}

class SkipControlTest : public FlowFixture {
 protected:
  SkipControlTest()
      : reads_(scratch_.PathOf("saves")),
        screen_(std::make_shared<PlotScreen>(*game_, clock_, &view_)),
        skip_(*screen_, reads_) {
    game_->plotManager = screen_;
    game_->currentCharacter = AddCharacter({.Id = "c", .Observe = {"o1", "o2"}});
    view_.skip = &skip_;
    skip_.SetLinesPerSecond(4);
  }

  void Start() {
    screen_->StartEvent(plot::PlotJson::ReadPlotUnit(
        core::Json{{"ID", "e"}, {"StartNodeId", "l1"}, {"Nodes", SkipStory()}}, "e"));
  }
  // Lets a second pass in frames, as the scene would.
  int Skip(float seconds = 10.0f) {
    int advanced = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      advanced += skip_.Update(1.0f / 60.0f) ? 1 : 0;
      RunFrames(1);
    }
    return advanced;
  }
  std::string Node() const { return screen_->Runner().currentNodeId().value_or(""); }

  data::ReadLines reads_;
  SkipView view_;
  std::shared_ptr<PlotScreen> screen_;
  SkipControl skip_;
};

TEST_F(SkipControlTest, ALineNotReadBeforeStopsTheSkip) {
  reads_.Add("e", "l1");
  reads_.Add("e", "l2");
  Start();
  skip_.Start();
  EXPECT_EQ(Skip(), 2);
  EXPECT_EQ(Node(), "l3");
  EXPECT_FALSE(skip_.Skipping());
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::NotRead);
  // Seen now: the next run passes it.
  EXPECT_TRUE(reads_.Contains("e", "l3"));
}

TEST_F(SkipControlTest, EachReadLineIsStillShownForALinesTime) {
  for (const char* node : {"l1", "l2", "l3", "l4"}) {
    reads_.Add("e", node);
  }
  Start();
  skip_.Start();
  // Four lines a second: the second line shows at 0.25 s, the third not before 0.5 s.
  EXPECT_EQ(Skip(0.4f), 1);
  EXPECT_EQ(Node(), "l2");
  EXPECT_TRUE(skip_.Skipping());
}

TEST_F(SkipControlTest, SkippingStopsAtEveryLineOrQuestionThePlayerMustAnswer) {
  for (const char* node : {"l1", "l2", "l3", "l4", "choice"}) {
    reads_.Add("e", node);
  }
  Start();
  skip_.Start();
  Skip();
  EXPECT_EQ(Node(), "choice");  // the token can answer it: read or not, the player answers
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::Question);

  ASSERT_TRUE(screen_->PickOption(0));
  skip_.Start();
  Skip();
  EXPECT_EQ(Node(), "q");
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::Question);

  screen_->OnOkClicked();
  skip_.Start();
  Skip();
  EXPECT_TRUE(screen_->active.EndCard);
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::EndCard);
}

TEST_F(SkipControlTest, ABannerOrTheSettingsPanelStopsTheSkip) {
  for (const char* node : {"l1", "l2", "l3", "l4"}) {
    reads_.Add("e", node);
  }
  Start();
  skip_.Start();
  Skip(0.3f);
  screen_->newKEY()->PlayAnimation("猫");
  EXPECT_FALSE(skip_.Skipping());
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::Banner);
  const std::string stoppedAt = Node();
  Skip();
  EXPECT_EQ(Node(), stoppedAt);

  skip_.Start();  // the banner is behind the player now
  screen_->active.settingPanel = true;
  Skip();
  EXPECT_EQ(Node(), stoppedAt);
  EXPECT_EQ(skip_.LastStop(), SkipControl::Stop::Settings);
}

}  // namespace
}  // namespace lv::flow
