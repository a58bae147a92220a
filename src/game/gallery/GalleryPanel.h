#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lv::data {
class DataManager;
}
namespace lv::engine {
class Engine;
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace lv::engine

namespace lv::game {

// The collection galleries as the player opens them: one panel over the screen with a tab for
// the BUGs, the keywords and the endings, pages of slots where a collection does not fit one
// screen, and a way back. Each gallery is its controller with one slot per collectable; showing
// a gallery activates it, which refreshes its locks.
//
// The panel is built when it is opened, from the collections as they are then, and destroyed
// when it is closed (the close control, or the escape or back key).
class GalleryPanel : public engine::Component {
 public:
  enum class Kind : std::int32_t { Bugs, Keywords, Endings };

  // Builds the panel over `parent` (a canvas or a full-screen rectangle) showing the BUGs.
  // `data` gives the story's collections and endings; without it the ending gallery is empty.
  static GalleryPanel* Open(engine::Engine& engine, engine::SceneObject* parent,
                            const data::DataManager* data);
  // The open panel, or nullptr.
  static GalleryPanel* Current() { return current_.Get(); }

  void Show(Kind kind);
  void ShowPage(int page);
  void NextPage() { ShowPage(page_ + 1); }
  void PreviousPage() { ShowPage(page_ - 1); }
  void Close();

  Kind Shown() const { return shown_; }
  int Page() const { return page_; }
  int PageCount(Kind kind) const;
  // The gallery's root object, which carries its controller.
  engine::SceneObject* GalleryObject(Kind kind) const;
  const std::vector<engine::SceneObject*>& Slots(Kind kind) const;

  // Slots per page of each kind of gallery: three columns of short words, one column of endings.
  static constexpr int kWordColumns = 3;
  static constexpr int kWordRows = 7;
  static constexpr int kEndingRows = 6;

 protected:
  void OnFrame() override;

 private:
  struct Gallery {
    engine::SceneObject* root = nullptr;
    std::vector<engine::SceneObject*> pages;
    std::vector<engine::SceneObject*> slots;
    engine::UiImage* tab = nullptr;
    std::string foundPrefix;
  };

  void UpdateLabels();

  std::array<Gallery, 3> galleries_;
  Kind shown_ = Kind::Bugs;
  int page_ = 0;
  engine::TextLabel* pageLabel_ = nullptr;
  engine::TextLabel* countLabel_ = nullptr;
  engine::SceneObject* pager_ = nullptr;

  inline static engine::Ref<GalleryPanel> current_;
};

}  // namespace lv::game
