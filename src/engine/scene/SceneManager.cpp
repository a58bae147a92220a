/*
 * Keeps at most one load waiting and swaps the old scene for the new one. Asynchronous loads, and
 * plain ones made inside a frame, are only recorded until EndOfFrame acts on them. Every load ends
 * in Replace, which unloads the old scene and runs the registered builder.
 */
#include "engine/scene/SceneManager.h"

#include <exception>

#include "core/log/Log.h"
#include "engine/Engine.h"

namespace lv::engine {

void SceneManager::Register(std::string name, Builder builder) {
  // Registering a name again replaces its earlier builder.
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    core::Log::Error("Scene '" + std::string(name) + "' is not registered; nothing loaded.");
    return;
  }
  pendingAsync_.reset();  // superseded
  if (!engine_.InFrame()) {
    Replace(std::string(name));
    return;
  }
  pending_ = true;
  pendingName_ = std::string(name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>(std::string(name));
  if (!IsRegistered(name)) {
    core::Log::Error("Scene '" + std::string(name) + "' is not registered; nothing loaded.");
    load->succeeded_ = false;
    load->done_ = true;
    load->progress_ = 1.0f;
    return load;
  }
  pending_ = false;  // superseded
  pendingAsync_ = load;
  return load;
}

void SceneManager::EndOfFrame() {
  if (pending_) {
    pending_ = false;
    Replace(pendingName_);
    return;
  }
  if (!pendingAsync_) {
    return;
  }
  SceneLoad& load = *pendingAsync_;
  // With 2 prepare frames, two calls report 0.45 and 0.9 and the third replaces the scene; with 0
  // the first call replaces it, so the division is never reached.
  if (load.framesPrepared_ < asyncPrepareFrames_) {
    ++load.framesPrepared_;
    load.progress_ =
        0.9f * static_cast<float>(load.framesPrepared_) / static_cast<float>(asyncPrepareFrames_);
    return;
  }
  // Taken out of the member before Replace, so a load the builder asks for meanwhile stays
  // pending.
  std::shared_ptr<SceneLoad> finished = std::move(pendingAsync_);
  pendingAsync_.reset();
  Replace(finished->sceneName_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

void SceneManager::Replace(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    return;
  }
  Builder builder = it->second;  // a builder may register scenes while it runs
  // Objects made while the old scene goes (from its OnDestroy moments) belong to the new one.
  const int old = currentId_;
  currentId_ = nextId_++;
  currentName_ = name;
  engine_.UnloadScene(old);
  engine_.BeginBuild(currentId_);
  ++building_;
  // An exception must not skip the lines after the handlers, or IsBuilding would stay true; the
  // new id and name remain current.
  try {
    builder(engine_);
  } catch (const std::exception& e) {
    core::Log::Error("Building scene '" + name + "' failed: " + e.what());
  } catch (...) {
    core::Log::Error("Building scene '" + name + "' failed.");
  }
  --building_;
  engine_.EndBuild();
  engine_.GetBackend().SceneReplaced();
}

}  // namespace lv::engine
