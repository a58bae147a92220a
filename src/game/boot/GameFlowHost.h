#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "flow/IPlotPresentationLocator.h"
#include "flow/ShuffleRandom.h"
#include "game/AtlasSpriteLookup.h"

namespace lv::core {
class PackagedFolder;
}
namespace lv::data {
class DataManager;
}
namespace lv::flow {
class GameManager;
}
namespace lv::engine {
class Engine;
}

namespace lv::game {

// The boot scene's holder of the game flow controller and its data manager: the component that
// makes the two live as long as its object, which the boot manager keeps alive.
//
// On creation it makes the data manager and the controller, which starts loading the game data.
// When another controller is already the single instance, this one destroys its own object, as
// a second copy of the controller does. It also answers the controller's search for the loaded
// game scene's presentation through the finder it is given. On destruction pending saves finish
// before the data manager goes.
class GameFlowHost : public engine::Component, public flow::IPlotPresentationLocator {
 public:
  using PresentationFinder =
      std::function<std::shared_ptr<flow::IPlotPresentation>(engine::Engine&)>;

  struct Settings {
    // The packaged content folder (loop events, ending events, characters).
    std::shared_ptr<const core::PackagedFolder> Content;
    // The per-user folder of the save files.
    std::string Saves;
    // Seeds the character order and the random introductions; none: unpredictable.
    std::optional<std::uint32_t> Seed;
    // Finds the presentation of the game scene on screen; empty: none is ever found.
    PresentationFinder FindPresentation;
  };

  explicit GameFlowHost(Settings settings);
  ~GameFlowHost() override;

  // Null before creation and after destruction (and for a second copy).
  flow::GameManager* Game() const { return game_.get(); }
  data::DataManager* Data() const { return data_.get(); }

  std::shared_ptr<flow::IPlotPresentation> FindPlotManager() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Release();

  Settings settings_;
  flow::ShuffleRandom random_;
  AtlasSpriteLookup sprites_;
  std::unique_ptr<data::DataManager> data_;
  std::unique_ptr<flow::GameManager> game_;
};

}  // namespace lv::game
