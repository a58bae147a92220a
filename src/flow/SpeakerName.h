#pragma once

#include <string>
#include <string_view>

namespace lv::flow {

// How a speaker's name reads on a name label. A plain dialogue line's payload carries the
// speaker name followed by ".char" (the JSON Lines of the terminal player show it so); every
// label a player reads, in the game and in the terminal, shows the name without that suffix.
class SpeakerName {
 public:
  // The payload's speaker without one trailing ".char"; any other name as it stands.
  static std::string ForLabel(std::string_view payloadSpeaker);
};

}  // namespace lv::flow
