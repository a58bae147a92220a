#pragma once

namespace lv::flow {

class IPlotPresentationLocator;
class ISpriteLookup;
class IMusicPlayer;
class ShuffleRandom;

// What the game flow controller is wired to besides its data: the references a scene sets on
// it. Every pointer may be null (no presentation is found, no sprite, no music); the pointees
// must outlive the controller.
struct GameServices {
  IPlotPresentationLocator* PresentationLocator = nullptr;
  ISpriteLookup* Sprites = nullptr;
  IMusicPlayer* Music = nullptr;
  // The seed source of the character shuffle; null: a fresh unpredictable seed per shuffle.
  ShuffleRandom* Random = nullptr;
};

}  // namespace lv::flow
