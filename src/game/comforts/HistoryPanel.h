#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "flow/presentation/LoopHistory.h"

namespace lv::engine {
class SceneObject;
class TextLabel;
class UiCanvas;
class UiRect;
}  // namespace lv::engine

namespace lv::game {

class PlotManager;

// The history of the loop: a panel listing what was said in the current loop, oldest first,
// each line with its speaker and the text as it was finally shown, each question with the
// answer given, and the ending card.
//
// The component sits on an object that is always active, so that it can open the panel (its
// child `panel`): the history control (Toggle), the mouse wheel turned up, or `h`. Escape, back,
// `h` and the close control close it. Open, it scrolls by a drag inside the list or by the
// wheel, starts at the latest entry, and the plot presentation pauses the drag and the
// controls (PlotManager::historyPanel). It does not open over the settings panel or a gallery.
class HistoryPanel : public engine::Component {
 public:
  // ---- Set by the builder ----
  PlotManager* plotManager = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* settingPanel = nullptr;
  // The clipped area the entries scroll in, and the entries' parent inside it.
  engine::UiRect* viewport = nullptr;
  engine::UiRect* content = nullptr;
  engine::UiCanvas* canvas = nullptr;
  // The scroll bar's thumb, a child of the viewport at its right edge: shown only when the
  // entries are longer than the list, as long as the part shown and where that part is.
  engine::UiRect* scrollThumb = nullptr;

  // The entries' width and the gaps, in UI units; the body text size (before the text scale).
  static constexpr float kEntryWidth = 860.0f;
  static constexpr float kEntryGap = 28.0f;
  static constexpr float kFontSize = 42.0f;
  // How far one notch of the wheel scrolls.
  static constexpr float kWheelStep = 120.0f;
  // The scroll bar thumb's width and least height.
  static constexpr float kThumbWidth = 10.0f;
  static constexpr float kThumbMinHeight = 60.0f;

  static constexpr const char* kTitle = "本轮回顾";
  static constexpr const char* kEmpty = "这一轮还没有说过什么。";
  static constexpr const char* kObserve = "观察";
  static constexpr const char* kJudge = "判决";
  static constexpr const char* kEnding = "结局";
  static constexpr const char* kAnswer = "你的回答：";

  bool IsOpen() const;
  void Open();
  void Close();
  void Toggle();

  // The lines of an entry as the panel shows it, colour tags included.
  static std::string EntryText(const flow::LoopHistory::Entry& entry);

  // The scroll position: 0 shows the oldest entry at the top; MaxScroll the latest at the
  // bottom.
  float Scroll() const { return scroll_; }
  float MaxScroll() const;
  void ScrollTo(float scroll);
  // The entry labels now in the list, oldest first.
  const std::vector<engine::TextLabel*>& EntryLabels() const { return labels_; }

 protected:
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  bool MayOpen() const;
  void Fill();
  void ClearEntries();
  engine::TextLabel* AddEntry(const std::string& text, float& y);
  void DragStep();
  bool InViewport(engine::Vector2 screenPoint) const;
  bool Pressed(const char* key) const;
  void PlaceThumb();

  std::vector<engine::TextLabel*> labels_;
  std::vector<engine::SceneObject*> entries_;
  float contentHeight_ = 0.0f;
  float scroll_ = 0.0f;
  bool dragging_ = false;
  engine::Vector2 lastPointer_;
};

}  // namespace lv::game
