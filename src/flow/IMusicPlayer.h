#pragma once

#include <string>

namespace lv::flow {

// The music the game flow itself starts (the audio manager's single instance in the game).
class IMusicPlayer {
 public:
  virtual ~IMusicPlayer() = default;
  virtual void PlayBGM(const std::string& name) = 0;
};

}  // namespace lv::flow
