// Every text of the shipped story at the largest text size, measured with the shipped font,
// still fits the box of the game scene that shows it: dialogue lines and their rewrites, the
// questions and verdicts with every rewrite an option makes, the options on their slots, the
// speakers' names and the ending cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadedStory.h"
#include "StoryIndex.h"
#include "StoryRewrites.h"
#include "data/preferences/GameSettings.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "flow/SpeakerName.h"
#include "flow/presentation/PlotScreen.h"
#include "game/scene/GameSceneLayout.h"
#include "platform/sdl/SdlBackend.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::game {
namespace {

using L = GameSceneLayout;

class LargeTextFit : public ::testing::Test {
 protected:
  static platform::SdlBackendOptions Options() {
    platform::SdlBackendOptions options;
    options.Headless = true;
    options.AssetsFolder = LV_ASSETS_DIR;
    return options;
  }

  // Adds a failure naming the text when it needs more than the box's height at the largest
  // size (names must also stay on one line).
  void ExpectFits(const std::string& where, const std::string& text, TextBox box,
                  bool oneLine = false) {
    const float size =
        box.FontSize * data::GameSettings::TextScale(data::GameSettings::TextSize::Large);
    const engine::LaidOutText laid =
        engine::TextLayout::Layout(engine::RichText::Parse(text, engine::Color::White()), size,
                                   box.Width, engine::TextAlignment::Left, backend_.Metrics());
    ++checked_;
    EXPECT_LE(laid.Height, box.Height + 1e-4f)
        << where << ": " << laid.Lines.size() << " lines do not fit: " << text;
    if (oneLine) {
      EXPECT_LE(laid.Lines.size(), 1u) << where << ": the name breaks: " << text;
    }
  }

  platform::SdlBackend backend_{Options()};
  int checked_ = 0;
};

TEST_F(LargeTextFit, EveryTextOfTheShippedStoryFitsItsBox) {
  ASSERT_TRUE(backend_.Ok()) << backend_.Error();
  const story::LoadedStory story(std::string(LV_ASSETS_DIR) + "/story");
  const story::StoryIndex index(story);
  for (const story::EventSite& site : index.Events()) {
    if (!site.event) {
      continue;
    }
    for (const auto& [id, node] : site.event->Nodes) {
      const std::string where = site.file + ": " + site.id + "/" + id;
      if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(node.get())) {
        ExpectFits(where, line->dialogueText.value_or(""), L::kDialogue);
        ExpectFits(where + " (speaker)",
                   flow::SpeakerName::ForLabel(line->speakerName.value_or("")), L::kName, true);
        for (const auto& choice : line->Choices) {
          if (choice) {
            ExpectFits(where + " (option)", choice->text.value_or(""), L::kOption);
            ExpectFits(where + " (rewrite)", choice->replaceText.value_or(""), L::kDialogue);
          }
        }
      } else if (const auto* observe = dynamic_cast<const plot::ObverseDialogueNode*>(node.get())) {
        ExpectFits(where, observe->dialogueText.value_or(""), L::kQuestion);
      } else if (const auto* judge = dynamic_cast<const plot::JudgeDialogueNode*>(node.get())) {
        ExpectFits(where, judge->dialogueText.value_or(""), L::kJudgeLine);
      } else if (const auto* end = dynamic_cast<const plot::EndNode*>(node.get())) {
        ExpectFits(where + " (title)", end->Endtitle.value_or(""), L::kEndTitle);
        ExpectFits(where + " (card)", end->Enddescription.value_or(""), L::kEndContent);
      }
    }
  }
  // Questions and verdicts as each option rewrites them, with the options on their slots.
  for (const story::RewriteSite& site : story::StoryRewrites::Collect(story)) {
    const std::string where = site.file + ": " + site.event + "/" + site.node;
    const TextBox box = site.kind == story::RewriteKind::Observation ? L::kQuestion
                        : site.kind == story::RewriteKind::Judgement ? L::kJudgeLine
                                                                     : L::kDialogue;
    for (const story::RewriteOption& option : site.options) {
      ExpectFits(where + " (rewritten)", option.result, box);
      ExpectFits(where + " (option)", option.text, L::kOption);
    }
  }
  EXPECT_GT(checked_, 200) << "the shipped story was not read";
}

}  // namespace
}  // namespace lv::game
