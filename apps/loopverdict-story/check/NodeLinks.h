#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/Choice.h"
#include "plot/nodes/BaseNode.h"

namespace lv::story {

// The node id the player's OK answer sends.
inline constexpr const char* kOkAnswerNodeId = "noChange";

// One way out of a node: the id it names and what names it ("next", "option 2", ...). An empty
// target is a way that ends the event. Not every id a record names is a way the game takes:
// `followed` is false for the next node of a question, of an ending card and of a navigation,
// for the next node of a line whose options are always offered (the continue control never
// shows), and for a branch's own next node when both branches are named.
struct NodeLink {
  std::string target;
  std::string role;
  bool okAnswer = false;
  bool followed = true;
};

// What a node can lead to, read from its record the way the runner and the presentation use it.
class NodeLinks {
 public:
  // Every present id the node names: its next node, an IfNode's branches, each option's next
  // node, and the OK answer of a question; and an empty target where the game would take the
  // next node that the record leaves out.
  static std::vector<NodeLink> Of(const plot::BaseNode& node);
  // True for the nodes whose execution always advances to another node of the same event
  // (actions, changes, effects and branches).
  static bool OnlyAdvances(const plot::BaseNode& node);
  // The ids an advancing node may continue at.
  static std::vector<std::string> AdvanceTargets(const plot::BaseNode& node);

  // Observation and judgement questions: the options under key 0 (nullptr when there is no key
  // 0 or the node is no question), and the words to mark.
  static bool IsQuestion(const plot::BaseNode& node);
  static bool IsObservation(const plot::BaseNode& node);
  static const plot::ChoiceList* QuestionOptions(const plot::BaseNode& node);
  static const std::vector<std::string>* QuestionWords(const plot::BaseNode& node);
};

}  // namespace lv::story
