/*
 * Measures story texts against the label boxes of GameSceneLayout and collects those that
 * overflow. CheckStory parses each file and passes it to CheckJson, whose Checker walks the whole
 * JSON tree, recognises nodes by their "$type" and tests each text, including the forms a question
 * takes after marking and rewriting. CheckResultLines takes the sentences of LoopResult straight
 * to Fits. Nothing is kept between calls: results gather in the caller's vector, in the order the
 * texts are met.
 */
#include "game/scene/TextFit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "flow/presentation/LoopResult.h"
#include "flow/presentation/QuestionMarkup.h"

namespace lv::game {

namespace {

using L = GameSceneLayout;

// The type string must start with the name and a comma: "EndNode" matches "EndNode, X" but neither
// "EndNodeB, X" nor "A.EndNode, X".
bool TypeIs(const core::Json& node, std::string_view type) {
  const auto found = node.find("$type");
  return found != node.end() && found->is_string() &&
         found->get<std::string>().rfind(std::string(type) + ",", 0) == 0;
}

// A missing or non-string member reads as empty, which Check then passes over, so optional texts
// need no test of their own.
std::string StringOf(const core::Json& node, const char* member) {
  const auto found = node.find(member);
  return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::vector<std::string> StringsOf(const core::Json& node, const char* member) {
  std::vector<std::string> strings;
  const auto found = node.find(member);
  if (found != node.end() && found->is_array()) {
    for (const core::Json& item : *found) {
      if (item.is_string()) {
        strings.push_back(item.get<std::string>());
      }
    }
  }
  return strings;
}

// The options of a line (Choices) or of a question (every list of Bugs).
std::vector<const core::Json*> OptionsOf(const core::Json& node) {
  // These pointers lead into the parsed tree, so they hold only while that JSON lives unchanged.
  std::vector<const core::Json*> options;
  const auto add = [&options](const core::Json& list) {
    if (list.is_array()) {
      for (const core::Json& option : list) {
        if (option.is_object()) {
          options.push_back(&option);
        }
      }
    }
  };
  if (const auto choices = node.find("Choices"); choices != node.end()) {
    add(*choices);
  }
  // Bugs is an object whose values are lists; its keys play no part here, and a value that is not
  // a list adds nothing.
  if (const auto bugs = node.find("Bugs"); bugs != node.end() && bugs->is_object()) {
    for (const auto& [key, list] : bugs->items()) {
      add(list);
    }
  }
  return options;
}

class Checker {
 public:
  Checker(const engine::TextMetrics& metrics, std::vector<TextFit::Overflow>& found)
      : metrics_(metrics), found_(found) {}

  void Check(const std::string& where, const char* label, const std::string& text, TextBox box) {
    if (!text.empty() && !TextFit::Fits(text, box, metrics_)) {
      found_.push_back({where, label, text});
    }
  }

  void Node(const core::Json& node, const std::string& where) {
    const bool line = TypeIs(node, "PlotDialogueNode");
    const bool observe = TypeIs(node, "ObverseDialogueNode");
    const bool judge = TypeIs(node, "JudgeDialogueNode");
    if (TypeIs(node, "EndNode")) {
      Check(where, "ending title", StringOf(node, "Endtitle"), L::kEndTitle);
      Check(where, "ending description", StringOf(node, "Enddescription"), L::kEndContent);
      return;
    }
    if (!line && !observe && !judge) {
      return;
    }
    const std::string text = StringOf(node, "dialogueText");
    if (line) {
      Check(where, "speaker", StringOf(node, "speakerName"), L::kName);
      Check(where, "dialogue", text, L::kDialogue);
    }
    // Used for questions and judgements only; a plain line is measured against kDialogue instead.
    const TextBox box = observe ? L::kQuestion : L::kJudgeLine;
    std::vector<std::string> words = StringsOf(node, "WordsToReplace");
    // "words" is read only when "WordsToReplace" is absent or yields no strings.
    if (words.empty()) {
      words = StringsOf(node, "words");
    }
    const std::string marked =
        words.empty() ? text : flow::QuestionMarkup::MarkFirstWord(text, words);
    if (!line) {
      Check(where, observe ? "question" : "judgement", marked, box);
    }
    for (const core::Json* option : OptionsOf(node)) {
      Check(where, "option", StringOf(*option, "text"), L::kOption);
      const std::string replacement = StringOf(*option, "replaceText");
      if (line) {
        Check(where, "dialogue (option's rewrite)", replacement, L::kDialogue);
      } else {
        // Every rewrite starts again from the marked question, so options are measured one by one
        // and never on top of each other.
        Check(where, observe ? "question (option's rewrite)" : "judgement (option's rewrite)",
              flow::QuestionMarkup::Rewrite(marked, replacement), box);
      }
    }
  }

  void Walk(const core::Json& json, const std::string& where) {
    if (json.is_object()) {
      Node(json, where);
      for (const auto& [key, value] : json.items()) {
        // The path grows only below objects without "$type": from "a.json", key "b" gives
        // "a.json/b", while everything inside a typed node keeps that node's path. Array items add
        // no index. The walk goes on into a node's own members, so nested nodes are checked too.
        Walk(value, json.contains("$type") ? where : where + "/" + key);
      }
    } else if (json.is_array()) {
      for (const core::Json& item : json) {
        Walk(item, where);
      }
    }
  }

 private:
  const engine::TextMetrics& metrics_;
  std::vector<TextFit::Overflow>& found_;
};

}  // namespace

bool TextFit::Fits(std::string_view text, TextBox box, const engine::TextMetrics& metrics) {
  const engine::LaidOutText laid =
      engine::TextLayout::Layout(engine::RichText::Parse(text, engine::Color::White()),
                                 box.FontSize, box.Width, engine::TextAlignment::Left, metrics);
  // Absorbs float rounding in the summed sizes: in a box 2.6 wide, 2.60005 still fits and 2.6002
  // does not.
  constexpr float kTolerance = 1e-4f;
  return laid.Width <= box.Width + kTolerance && laid.Height <= box.Height + kTolerance;
}

void TextFit::CheckJson(const core::Json& json, const std::string& where,
                        const engine::TextMetrics& metrics, std::vector<Overflow>& found) {
  // The Checker holds references to metrics and found, so it lives for this one statement only.
  Checker(metrics, found).Walk(json, where);
}

std::vector<TextFit::Overflow> TextFit::CheckStory(const std::string& contentFolder,
                                                   const engine::TextMetrics& metrics) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files = {fs::path(contentFolder) / "loop_events.json",
                                 fs::path(contentFolder) / "end_events.json"};
  std::error_code ec;
  // With the error code given, a missing Characters folder yields an empty range instead of an
  // exception, and the two fixed files are still checked.
  for (const auto& entry : fs::directory_iterator(fs::path(contentFolder) / "Characters", ec)) {
    if (entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified, so sorting keeps the report stable. The offset of 2 leaves the
  // two event files in front and must change if that initial list does.
  std::sort(files.begin() + 2, files.end());
  std::vector<Overflow> found;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    if (!in) {
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
      CheckJson(core::ParseJson(text.str()), file.filename().string(), metrics, found);
    } catch (const std::exception&) {
      // A file that does not parse is the loader's and the checker's to report.
    }
  }
  return found;
}

std::vector<TextFit::Overflow> TextFit::CheckResultLines(const engine::TextMetrics& metrics) {
  std::vector<Overflow> found;
  // Three-digit counts and a five-digit loop number: more than any loop reaches.
  for (const std::string& line : flow::LoopResult::Sentences(99999, 999, 999, 999)) {
    if (!Fits(line, L::kResultLine, metrics)) {
      found.push_back({"loop result", "result line", line});
    }
  }
  return found;
}

}  // namespace lv::game
