/*
 * Cuts one trailing suffix from a speaker name, so a name that ends in it twice keeps one. The
 * length test comes first because substr would otherwise start out of range.
 */
#include "flow/SpeakerName.h"

#include "plot/nodes/PlotDialogueNode.h"

namespace lv::flow {

std::string SpeakerName::ForLabel(std::string_view payloadSpeaker) {
  const std::string_view suffix = plot::PlotDialogueNode::kSpeakerSuffix;
  if (payloadSpeaker.size() >= suffix.size() &&
      payloadSpeaker.substr(payloadSpeaker.size() - suffix.size()) == suffix) {
    payloadSpeaker.remove_suffix(suffix.size());
  }
  return std::string(payloadSpeaker);
}

}  // namespace lv::flow
