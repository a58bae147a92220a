/*
 * Checks the measuring of story texts against the boxes of their labels, from the single text up
 * to whole files. Fixed advances replace a real font, so the expected line breaks can be worked
 * out by hand. The first test settles the fitting rule, the second how a file's overflows are
 * reported, and the last applies both to the story in the assets folder and to the result lines.
 */
#include "game/scene/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/FixedTextMetrics.h"

namespace lv::game {
namespace {

// Fixed advances: a CJK character is one font size wide, lines 1.2 font sizes apart.
const platform::FixedTextMetrics kMetrics;

// Counts pieces, not bytes: 20 copies of one CJK character make 20 characters, although UTF-8
// stores them in 60 bytes.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

TEST(TextFitTest, ATextFitsWhenItsLinesAreNoWiderAndNoTallerThanTheBox) {
  struct Case {
    const char* Name;
    std::string Text;
    TextBox Box;
    bool Fits;
  };
  const TextBox box{2.0f, 1.0f, 0.5f};  // four characters a line, one line (0.6) fits, two don't
  // Five characters need a width of 2.5, so they wrap at 2.0 into two lines of 0.6. The total of
  // 1.2 is too tall for 1.0 but fits 1.3.
  const std::vector<Case> cases = {
      {"one short line", "判决", box, true},
      {"a full line", "判决成立", box, true},
      {"wraps to a second line", "判决成立了", box, false},
      {"colour tags take no room", "<color=red>判决</color>成立", box, true},
      {"a taller box holds the second line", "判决成立了", {2.0f, 1.3f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFit::Fits(c.Text, c.Box, kMetrics), c.Fits) << c.Name;
  }
}

TEST(TextFitTest, AStoryFileReportsEachTextTooLongForItsLabel) {
  // Only the option's text is too long; its short replacement must not add a second report.
  const core::Json options =
      core::Json::array({{{"text", Repeat("长", 20)}, {"replaceText", "短"}, {"nextNodeId", "n"}}});
  const core::Json file = {{"ID", "e"},
                           {"Nodes",
                            {{"a",
                              {{"$type", "PlotDialogueNode, loopverdict"},
                               {"speakerName", "李明"},
                               {"dialogueText", Repeat("话", 200)},
                               {"Choices", core::Json::array()}}},
                             {"b",
                              {{"$type", "ObverseDialogueNode, loopverdict"},
                               {"dialogueText", "他在喂猫。"},
                               {"WordsToReplace", {"喂猫"}},
                               {"Bugs", {{"0", options}}}}},
                             {"c",
                              {{"$type", "EndNode, loopverdict"},
                               {"Endtitle", "结局"},
                               {"Enddescription", Repeat("字", 400)}}}}}};
  std::vector<TextFit::Overflow> found;
  TextFit::CheckJson(file, "story.json", kMetrics, found);
  std::vector<std::string> labels;
  for (const auto& overflow : found) {
    labels.push_back(overflow.Label);
    // Searching from position 0 only makes this a test that the place begins with the file's name.
    EXPECT_EQ(overflow.Where.rfind("story.json", 0), 0u);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"dialogue", "option", "ending description"}));
}

TEST(TextFitTest, TheShippedStoryAndTheResultLinesFitAtFixedAdvances) {
  // Records a failure for each text without stopping, so one run lists them all.
  for (const auto& overflow :
       TextFit::CheckStory(std::string(LV_ASSETS_DIR) + "/story", kMetrics)) {
    ADD_FAILURE() << overflow.Where << ": " << overflow.Label << ": " << overflow.Text;
  }
  EXPECT_TRUE(TextFit::CheckResultLines(kMetrics).empty());
}

}  // namespace
}  // namespace lv::game
