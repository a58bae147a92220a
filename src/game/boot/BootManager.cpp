/*
 * Moves the player between the menu and the game scene with routines that wait over several
 * frames. The object and its managers are kept alive across scene loads, so a routine can go on
 * after the scene it started in is gone. Booting loads the menu and asks for its music; starting a
 * game loads the game scene and then begins a new loop.
 */
#include "game/boot/BootManager.h"

#include <array>
#include <charconv>
#include <memory>

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "game/AudioManager.h"

namespace lv::game {
namespace {

// A load's progress in its shortest decimal form ("0", "0.45", "0.9", "1").
std::string ProgressText(float progress) {
  std::array<char, 32> buffer{};
  // The result's error code is not checked because 32 characters are more than the shortest form
  // of a float needs.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), progress);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

void BootManager::OnCreate() {
  if (!ClaimInstance(this)) {
    return;
  }
  GetEngine().KeepAlive(Object());
  // Entries may be null and are skipped.
  for (engine::SceneObject* manager : managerObjects) {
    if (manager != nullptr) {
      GetEngine().KeepAlive(manager);
    }
  }
}

void BootManager::OnStart() {
  // A duplicate that lost the claim must not boot a second time.
  if (Instance() != this) {
    return;
  }
  StartRoutine(BootRoutine());
}

void BootManager::StartGame() {
  StartRoutine(LoadGameSceneRoutine());
}

void BootManager::ReturnToMenu() {
  StartRoutine(ReturnToMenuRoutine());
}

engine::Routine BootManager::BootRoutine() {
  // With no menu scene named, the load is skipped but the music is still requested.
  if (!mainMenuSceneName.empty()) {
    GetEngine().Scenes().LoadScene(mainMenuSceneName);
  }
  co_await engine::NextFrame{};
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayBGM("IntroBgm");
  } else {
    core::Log::Warning("[BootManager] 未找到AudioManager");
  }
}

engine::Routine BootManager::LoadGameSceneRoutine() {
  core::Log::Info("开始加载场景: " + gameSceneName);
  const std::shared_ptr<engine::SceneLoad> load =
      GetEngine().Scenes().LoadSceneAsync(gameSceneName);
  // Logs one progress line per frame until the load is done.
  while (!load->IsDone()) {
    core::Log::Info("加载进度: " + ProgressText(load->Progress()));
    co_await engine::NextFrame{};
  }
  core::Log::Info("场景加载完成");
  // The new loop waits one more frame after the load, so it does not begin in the same frame in
  // which the scene became ready.
  co_await engine::NextFrame{};
  if (flow::GameManager* game = flow::GameManager::Instance()) {
    game->StartNewLoop();
  } else {
    core::Log::Warning("[BootManager] 未找到GameManager");
  }
}

engine::Routine BootManager::ReturnToMenuRoutine() {
  core::Log::Info("返回主菜单...");
  // Running tweens are stopped before the load begins, so they do not go on changing objects that
  // the scene change removes.
  Tweens().KillAll(false);
  const std::shared_ptr<engine::SceneLoad> load =
      GetEngine().Scenes().LoadSceneAsync(mainMenuSceneName);
  while (!load->IsDone()) {
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  core::Log::Info("已返回主菜单");
}

}  // namespace lv::game
