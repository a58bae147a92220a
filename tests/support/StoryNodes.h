#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/json/Json.h"

namespace lv::testing {

// Story nodes as the content files write them, for tests that start their own events.

inline core::Json Option(const std::string& text, const std::string& replace,
                         const std::string& next) {
  return core::Json{{"text", text}, {"replaceText", replace}, {"nextNodeId", next}};
}

// A plain line, with its options and its next node (none: the line ends the event).
inline core::Json Line(const std::string& text, core::Json choices = core::Json::array(),
                       const std::string& next = "", const std::string& speaker = "主角") {
  core::Json node = {{"$type", "PlotDialogueNode, loopverdict"},
                     {"speakerName", speaker},
                     {"dialogueText", text},
                     {"Choices", std::move(choices)}};
  if (!next.empty()) {
    node["NextNodeId"] = next;
  }
  return node;
}

// An observation ("ObverseDialogueNode", "QuestionNumber") or judgement ("JudgeDialogueNode",
// "JudgeNumber") with its words to mark and the options of Bugs entry 0.
inline core::Json Question(const char* type, const char* numberMember, int number,
                           const std::string& text, std::vector<std::string> words,
                           core::Json options = core::Json::array()) {
  return core::Json{{"$type", std::string(type) + ", loopverdict"},
                    {"dialogueText", text},
                    {numberMember, number},
                    {"WordsToReplace", std::move(words)},
                    {"Bugs", {{"0", std::move(options)}}}};
}

}  // namespace lv::testing
