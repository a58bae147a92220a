/*
 * Owns the data manager and the game flow controller for as long as the host lives. OnCreate
 * builds the data manager, then the controller on top of it; Release undoes this in reverse and
 * runs from both OnDestroy and the destructor, the second run finding nothing left to do.
 */
#include "game/boot/GameFlowHost.h"

#include "core/log/Log.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "flow/GameServices.h"
#include "game/AudioManager.h"

namespace lv::game {

// Reading settings_.Seed after the move works because settings_ is declared, and so initialised,
// before random_.
GameFlowHost::GameFlowHost(Settings settings)
    : settings_(std::move(settings)), random_(settings_.Seed) {}

GameFlowHost::~GameFlowHost() {
  Release();
}

void GameFlowHost::OnCreate() {
  if (flow::GameManager::Instance() != nullptr) {
    GetEngine().Destroy(Object());
    return;
  }
  if (!settings_.Content) {
    core::Log::Error("GameFlowHost: no content folder, no game to run");
    GetEngine().Destroy(Object());
    return;
  }
  if (settings_.Seed) {
    data::Character::SeedRandom(*settings_.Seed);
  }
  // The saves are read and written through the file system; the content folder decides itself
  // how its files are read.
  data_ =
      std::make_unique<data::DataManager>(GetEngine().Clock(), *settings_.Content, settings_.Saves);
  flow::GameServices services;
  // The controller gets raw pointers into this host, so it must not outlive the host's members.
  services.PresentationLocator = this;
  services.Sprites = &sprites_;
  services.Music = AudioManager::Instance();
  services.Random = &random_;
  game_ = std::make_unique<flow::GameManager>(*data_, GetEngine().Clock(), services);
}

void GameFlowHost::OnDestroy() {
  Release();
}

void GameFlowHost::Release() {
  if (data_) {
    data_->WaitForPendingSaves();
  }
  // The controller was built on a reference to the data manager, so it goes first.
  game_.reset();
  data_.reset();
}

std::shared_ptr<flow::IPlotPresentation> GameFlowHost::FindPlotManager() {
  if (!settings_.FindPresentation || Object() == nullptr) {
    return nullptr;
  }
  return settings_.FindPresentation(GetEngine());
}

}  // namespace lv::game
