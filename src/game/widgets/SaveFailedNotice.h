#pragma once

#include "core/clock/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace lv::engine {
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace lv::engine
namespace lv::flow {
class GameManager;
}

namespace lv::game {

// Tells the player that the progress could not be saved (a full disk, no access to the save
// folder): when the data manager reports a failed save, the panel shows
// data::DataManager::kSaveFailedNotice for showSeconds and then fades away in fadeSeconds; the
// game goes on under it. A failure while it is shown starts its time again.
//
// The component listens from its own object, which stays active; the panel is shown only while
// the notice is up. It listens to the data manager of the game flow controller living when it is
// created, and stops when it is destroyed, or earlier when that controller has gone.
class SaveFailedNotice : public engine::Component {
 public:
  // Set by the scene builder.
  engine::SceneObject* panel = nullptr;
  engine::UiImage* background = nullptr;
  engine::TextLabel* text = nullptr;
  float showSeconds = 2.5f;
  float fadeSeconds = 0.4f;

  // Shows the notice now (the data manager's report calls it).
  void Show();
  bool Shown() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine HideRoutine();
  void SetAlpha(float alpha);

  flow::GameManager* game_ = nullptr;  // whose data manager is listened to
  core::Callback<>::SubscriptionId subscription_ = 0;
  engine::RoutineHandle hide_;
};

}  // namespace lv::game
