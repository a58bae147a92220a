#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "game/scene/GameSceneLayout.h"

namespace lv::engine {
class TextMetrics;
}

namespace lv::game {

// Whether the texts of a story fit the game scene's labels: every line, speaker, question (with
// its marked word and with each option's rewrite of it), option, ending title and description
// laid out in its label's box with the font in use, so that a writer learns of a text too long
// for its panel before a player does.
class TextFit {
 public:
  struct Overflow {
    std::string Where;  // the file and the node, or the label
    std::string Label;  // which label's box ("dialogue", "question", …)
    std::string Text;
  };

  // Whether the text (colour tags allowed) fits the box: no line wider, the lines no taller.
  static bool Fits(std::string_view text, TextBox box, const engine::TextMetrics& metrics);

  // Every text of the story files under the content folder (loop_events.json, end_events.json,
  // Characters/*.json) that overflows its label. Files that cannot be read are left to the
  // loader's own messages.
  static std::vector<Overflow> CheckStory(const std::string& contentFolder,
                                          const engine::TextMetrics& metrics);
  // The same for the nodes of one parsed file (any JSON holding node objects).
  static void CheckJson(const core::Json& json, const std::string& where,
                        const engine::TextMetrics& metrics, std::vector<Overflow>& found);
  // The loop result's sentences with numbers as large as a loop gives.
  static std::vector<Overflow> CheckResultLines(const engine::TextMetrics& metrics);
};

}  // namespace lv::game
