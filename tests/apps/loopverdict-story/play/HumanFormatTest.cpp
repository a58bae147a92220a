/*
 * Pins down the text a terminal player reads: tagged text or one event object goes into a
 * formatter built with colour on or off, and the full resulting string is compared, line ends
 * included. The colour switch belongs to the instance, while the prompt is a static function that
 * depends on the command list alone.
 */
#include "HumanFormat.h"

#include <gtest/gtest.h>

namespace lv::story {
namespace {

TEST(HumanFormatTest, ColourTagsBecomeTerminalColoursOrBrackets) {
  const std::string text = "他在<color=red>喂猫</color>。";
  EXPECT_EQ(HumanFormat(true).Colour(text), "他在\x1b[31m喂猫\x1b[0m。");
  EXPECT_EQ(HumanFormat(false).Colour(text), "他在[喂猫]。");
  // An opening tag that is never closed comes back unchanged, so malformed text stays visible.
  EXPECT_EQ(HumanFormat(false).Colour("<color=x"), "<color=x");
}

TEST(HumanFormatTest, ShowsTheSpeakerTheLineAndNumberedOptions) {
  const core::Json line = {{"show", "dialogue"},
                           {"speaker", "李明志.char"},
                           {"text", "你好。"},
                           {"options", {"问", "走"}}};
  EXPECT_EQ(HumanFormat(false).Render(line), "【李明志】你好。\n  1. 问\n  2. 走\n");
  const core::Json question = {{"show", "observe"},
                               {"number", 0},
                               {"text", "<color=red>猫</color>"},
                               {"options", {{{"text", "在乎"}, {"replace", "x"}}}},
                               {"ok", true}};
  EXPECT_EQ(HumanFormat(false).Render(question), "〈观察〉[猫]\n  1. 在乎\n  (ok: 没有问题)\n");
  EXPECT_EQ(HumanFormat(false).Render({{"portrait", "cat"}}), "  （立绘：cat）\n");
  // State and music events give an empty string, so they leave no blank line in the output.
  EXPECT_EQ(HumanFormat(false).Render({{"state", "End"}}), "");
  EXPECT_EQ(HumanFormat(false).Render({{"music", "DailyBgm"}}), "");
}

TEST(HumanFormatTest, PromptGroupsNumberedCommands) {
  // Consecutive numbers after the same word fold into a range, so pick 1, pick 2, pick 3 becomes
  // "pick 1-3".
  EXPECT_EQ(HumanFormat::Prompt({"ok", "pick 1", "pick 2", "pick 3", "hover 1", "hover 2", "stop"}),
            "> [ok | pick 1-3 | hover 1-2 | stop] ");
  EXPECT_EQ(HumanFormat::Prompt({"next", "quit"}), "> [next | quit] ");
}

}  // namespace
}  // namespace lv::story
