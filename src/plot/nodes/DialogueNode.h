#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "plot/Choice.h"
#include "plot/nodes/BaseNode.h"

namespace lv::plot {

enum class DialogueType : std::int32_t { Dialogue = 0, Observe = 1, Judge = 2 };

// The part every dialogue payload shares.
struct DialoguePayload {
  std::optional<std::string> Speaker;
  std::optional<std::string> Text;
  std::optional<std::string> NextNodeId;

  bool operator==(const DialoguePayload&) const = default;
};

// The abstract base of the three dialogue nodes. The constructor is the one place where the
// player's own speaker name "主角" becomes "重黎", so every dialogue class gets it.
class DialogueNode : public BaseNode {
 public:
  static constexpr const char* kPlayerSpeaker = "主角";
  static constexpr const char* kPlayerName = "重黎";

  std::optional<std::string> dialogueText;
  std::optional<std::string> speakerName;
  // Set by each derived class; nothing reads it.
  DialogueType Type = DialogueType::Dialogue;

 protected:
  DialogueNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
               std::optional<std::string> speaker, std::optional<std::string> text,
               DialogueType type);
  bool DialogueEquals(const DialogueNode& other) const;
  // Fills the shared payload part from this node.
  void FillPayload(DialoguePayload& payload) const;
  // The question options the player holds: a new table with, when bugs has key 0, a new list of
  // the present entries under key 0 whose text passes holds (other keys are not used).
  static ChoiceTable HeldOptions(const ChoiceTable& bugs,
                                 const std::function<bool(const std::string&)>& holds);
};

}  // namespace lv::plot
