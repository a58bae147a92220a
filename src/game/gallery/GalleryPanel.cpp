/*
 * Builds the gallery panel as a tree of UI objects and then only switches parts of it on and off.
 * Open makes every slot of every page up front; Show picks a gallery, ShowPage picks one of its
 * pages, and UpdateLabels rewrites the texts below. The locks are the only record of what is
 * found: a controller sets them when its gallery becomes active, and the count is read back from
 * them. So a gallery has to be activated before its labels are updated.
 */
#include "game/gallery/GalleryPanel.h"

#include <algorithm>
#include <functional>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/gallery/BugGalleryController.h"
#include "game/gallery/BugSlot.h"
#include "game/gallery/EndGalleryControl.h"
#include "game/gallery/EndSlot.h"
#include "game/gallery/GalleryEntries.h"
#include "game/gallery/GalleryLocks.h"
#include "game/gallery/KeyGalleryControl.h"
#include "game/gallery/KeySlot.h"
#include "game/menu/GameKeys.h"
#include "game/menu/UiPieces.h"

namespace lv::game {
namespace {

using engine::Vector2;

// The page area's centre, and the rows of controls above and below it.
constexpr float kPagesCentreY = 40.0f;
constexpr float kTabsY = 790.0f;
// Heights are measured upwards from the screen's centre. A page of words spans 590 down to -510,
// so this 60 high label, with its top edge at -535, stays clear of the slots.
constexpr float kCountY = -565.0f;
constexpr float kPagerY = -680.0f;
constexpr float kCloseY = -850.0f;
constexpr Vector2 kWordSlot{300.0f, 140.0f};
constexpr Vector2 kEndingSlot{900.0f, 160.0f};
constexpr Vector2 kGap{30.0f, 20.0f};
constexpr Vector2 kLockSize{96.0f, 96.0f};

struct Layout {
  int columns;
  int rows;
  Vector2 slot;
};

// Words get 3 x 7 = 21 slots a page, endings 1 x 6 = 6.
Layout LayoutOf(GalleryPanel::Kind kind) {
  if (kind == GalleryPanel::Kind::Endings) {
    return {1, GalleryPanel::kEndingRows, kEndingSlot};
  }
  return {GalleryPanel::kWordColumns, GalleryPanel::kWordRows, kWordSlot};
}

// The centre of the index-th slot of a page, filling rows from the top left.
Vector2 SlotCentre(const Layout& layout, int index) {
  // Worked for words: the grid is 3 * 300 + 2 * 30 = 960 wide and 7 * 140 + 6 * 20 = 1100 high.
  // Index 0 lands at (-330, 520); index 4 is column 1, row 1, at (0, 360).
  const auto column = static_cast<float>(index % layout.columns);
  const auto row = static_cast<float>(index / layout.columns);
  const auto columns = static_cast<float>(layout.columns);
  const auto rows = static_cast<float>(layout.rows);
  const float width = columns * layout.slot.x + (columns - 1) * kGap.x;
  const float height = rows * layout.slot.y + (rows - 1) * kGap.y;
  return {-width / 2 + layout.slot.x / 2 + column * (layout.slot.x + kGap.x),
          kPagesCentreY + height / 2 - layout.slot.y / 2 - row * (layout.slot.y + kGap.y)};
}

// A slot: the found text on a paper plate, and over it the lock, which hides the text.
template <typename Slot>
engine::SceneObject* BuildSlot(engine::Engine& engine, engine::SceneObject* page,
                               const Layout& layout, int index, const GalleryEntry& entry,
                               const engine::SpritePtr& lock, std::string Slot::*idField) {
  engine::UiRect* rect =
      UiPieces::Rect(engine, "Slot " + entry.Id, page, layout.slot, SlotCentre(layout, index));
  UiPieces::Image(rect, nullptr, UiPieces::kPaperDark);
  engine::TextLabel* text = UiPieces::Text(UiPieces::Fill(engine, "Text", rect->Object()),
                                           entry.Text, UiPieces::kBodyText);
  // Wraps 24 units short of the plate: 276 for words, 876 for endings.
  text->WrapWidth = layout.slot.x - 24.0f;
  engine::UiRect* cover = UiPieces::Fill(engine, "Lock", rect->Object());
  UiPieces::Image(cover, nullptr, UiPieces::kPaperDeep);
  UiPieces::Image(UiPieces::Rect(engine, "Icon", cover->Object(), kLockSize, {}), lock);
  auto* slot = rect->Object()->AddComponent<Slot>();
  // The member pointer passed in also decides the slot type: &BugSlot::bugId makes a BugSlot, so
  // one builder serves three differently named id fields.
  slot->*idField = entry.Id;
  // The lock is the whole cover, not just its icon, so hiding this one object reveals the text.
  slot->lockIcon = cover->Object();
  return rect->Object();
}

}  // namespace

GalleryPanel* GalleryPanel::Open(engine::Engine& engine, engine::SceneObject* parent,
                                 const data::DataManager* data) {
  // While a panel is open, a second call returns it as it stands: parent and data are ignored and
  // the shown tab stays.
  if (GalleryPanel* open = Current()) {
    return open;
  }
  const engine::SpriteAtlasPtr ui = engine.GetBackend().LoadAtlas("ui");
  const engine::SpritePtr lock = ui->FindOrWarn("lock");
  const engine::SpritePtr plate = ui->FindOrWarn("button");

  engine::UiRect* rootRect = UiPieces::Fill(engine, "Galleries", parent);
  engine::SceneObject* root = rootRect->Object();
  root->SetActive(false);  // built whole, then shown: the controllers see their slots set
  // The backdrop takes the taps meant for what lies under the panel.
  UiPieces::Image(rootRect, nullptr, UiPieces::kPaper, true);
  auto* panel = root->AddComponent<GalleryPanel>();

  // These three arrays follow the order of Kind, because k is cast to it and also indexes
  // galleries_.
  const std::vector<GalleryEntry> entries[3] = {
      GalleryEntries::Bugs(data), GalleryEntries::Keywords(data),
      data ? GalleryEntries::Endings(*data) : std::vector<GalleryEntry>{}};
  const char* tabs[3] = {"BUG", "关键词", "结局"};
  const char* prefixes[3] = {"已找到的BUG", "已找到的关键词", "已达成的结局"};
  for (int k = 0; k < 3; ++k) {
    const auto kind = static_cast<Kind>(k);
    Gallery& gallery = panel->galleries_[static_cast<std::size_t>(k)];
    gallery.foundPrefix = prefixes[k];
    gallery.root = UiPieces::Fill(engine, tabs[k], root)->Object();
    // Starts inactive so that Show turning it on is a real activation, which is what runs the
    // controller's refresh.
    gallery.root->SetActive(false);
    const Layout layout = LayoutOf(kind);
    const int perPage = layout.columns * layout.rows;
    for (std::size_t i = 0; i < entries[k].size(); ++i) {
      // For words, entry 21 wraps to index 0 and opens a second page; 50 entries make pages of 21,
      // 21 and 8. The first entry also has index 0, so pages.back() below has a page to return. An
      // empty collection gets no page.
      const int index = static_cast<int>(i) % perPage;
      if (index == 0) {
        engine::SceneObject* page =
            UiPieces::Fill(engine, "Page " + std::to_string(gallery.pages.size() + 1), gallery.root)
                ->Object();
        gallery.pages.push_back(page);
      }
      engine::SceneObject* page = gallery.pages.back();
      const GalleryEntry& entry = entries[k][i];
      engine::SceneObject* slot =
          kind == Kind::Bugs ? BuildSlot(engine, page, layout, index, entry, lock, &BugSlot::bugId)
          : kind == Kind::Keywords
              ? BuildSlot(engine, page, layout, index, entry, lock, &KeySlot::LeyId)
              : BuildSlot(engine, page, layout, index, entry, lock, &EndSlot::EndId);
      // One flat list across all pages, so a single refresh covers them all and turning a page
      // needs none.
      gallery.slots.push_back(slot);
    }
    if (kind == Kind::Bugs) {
      gallery.root->AddComponent<BugGalleryController>()->bugSlots = gallery.slots;
    } else if (kind == Kind::Keywords) {
      gallery.root->AddComponent<KeyGalleryControl>()->keySlots = gallery.slots;
    } else {
      gallery.root->AddComponent<EndGalleryControl>()->endSlots = gallery.slots;
    }
    // Tabs sit at x = -330, 0 and 330. The handler may hold the bare panel pointer because the
    // button lives under the panel's own object.
    engine::UiButton* tab =
        UiPieces::Button(engine, std::string("Tab ") + tabs[k], root, {300.0f, UiPieces::kMinTouch},
                         {static_cast<float>(k - 1) * 330.0f, kTabsY}, nullptr, tabs[k],
                         [panel, kind] { panel->Show(kind); });
    gallery.tab = tab->Object()->GetComponent<engine::UiImage>();
  }

  panel->countLabel_ =
      UiPieces::Text(UiPieces::Rect(engine, "Found", root, {960.0f, 60.0f}, {0.0f, kCountY}), "",
                     40.0f, UiPieces::kInkSoft);
  // The buttons and the page number share this parent, so one switch hides all three.
  panel->pager_ =
      UiPieces::Rect(engine, "Pager", root, {1080.0f, UiPieces::kMinTouch}, {0.0f, kPagerY})
          ->Object();
  UiPieces::Button(engine, "Previous", panel->pager_, {280.0f, UiPieces::kMinTouch},
                   {-340.0f, 0.0f}, plate, "上一页", [panel] { panel->PreviousPage(); });
  panel->pageLabel_ = UiPieces::Text(
      UiPieces::Rect(engine, "Page", panel->pager_, {300.0f, UiPieces::kMinTouch}, {}), "",
      UiPieces::kBodyText);
  UiPieces::Button(engine, "Next", panel->pager_, {280.0f, UiPieces::kMinTouch}, {340.0f, 0.0f},
                   plate, "下一页", [panel] { panel->NextPage(); });
  UiPieces::Button(engine, "Close", root, {360.0f, UiPieces::kMinTouch}, {0.0f, kCloseY}, plate,
                   "返回", [panel] { panel->Close(); });

  current_ = panel;
  // The root comes first: a gallery switched on under an inactive root would not yet be active,
  // and Show would count locks that were not refreshed.
  root->SetActive(true);
  panel->Show(Kind::Bugs);
  return panel;
}

void GalleryPanel::Show(Kind kind) {
  // Set before ShowPage, which looks up the gallery through it.
  shown_ = kind;
  for (std::size_t k = 0; k < galleries_.size(); ++k) {
    const bool shown = static_cast<Kind>(k) == kind;
    galleries_[k].root->SetActive(shown);
    if (galleries_[k].tab != nullptr) {
      galleries_[k].tab->Color = shown ? UiPieces::kPaperDeep : UiPieces::kPaperDark;
    }
  }
  // After the loop, when the new gallery's locks are up to date. Choosing any tab, even the one
  // shown, returns to its first page.
  ShowPage(0);
}

void GalleryPanel::ShowPage(int page) {
  const Gallery& gallery = galleries_[static_cast<std::size_t>(shown_)];
  const int count = static_cast<int>(gallery.pages.size());
  // Stepping past either end stays put: with 3 pages, asking for 3 gives 2. The inner max keeps
  // the upper bound at 0 for an empty gallery, as std::clamp needs bounds in order.
  page_ = std::clamp(page, 0, std::max(0, count - 1));
  for (int i = 0; i < count; ++i) {
    gallery.pages[static_cast<std::size_t>(i)]->SetActive(i == page_);
  }
  UpdateLabels();
}

void GalleryPanel::UpdateLabels() {
  const Gallery& gallery = galleries_[static_cast<std::size_t>(shown_)];
  const int count = static_cast<int>(gallery.pages.size());
  pager_->SetActive(count > 1);
  // page_ counts from 0, the label from 1; an empty gallery reads "1 / 1", though its pager is
  // hidden.
  pageLabel_->SetText(std::to_string(page_ + 1) + " / " + std::to_string(std::max(1, count)));
  int found = 0;
  for (engine::SceneObject* slot : gallery.slots) {
    const auto* own = slot->GetComponent<GallerySlot>();
    // Asks for the lock's own flag, so found slots on pages that are switched off count too.
    if (own != nullptr && own->lockIcon != nullptr && !own->lockIcon->ActiveSelf()) {
      ++found;
    }
  }
  countLabel_->SetText(gallery.foundPrefix + "：" + std::to_string(found) + " / " +
                       std::to_string(gallery.slots.size()));
}

int GalleryPanel::PageCount(Kind kind) const {
  return static_cast<int>(galleries_[static_cast<std::size_t>(kind)].pages.size());
}

engine::SceneObject* GalleryPanel::GalleryObject(Kind kind) const {
  return galleries_[static_cast<std::size_t>(kind)].root;
}

// The reference points into the panel and ends with it.
const std::vector<engine::SceneObject*>& GalleryPanel::Slots(Kind kind) const {
  return galleries_[static_cast<std::size_t>(kind)].slots;
}

void GalleryPanel::Close() {
  if (current_ == this) {
    // Cleared before the destruction, so Current() gives nullptr and Open can build a new panel
    // from here on, whenever Destroy takes effect.
    current_.Reset();
  }
  GetEngine().Destroy(Object());
}

void GalleryPanel::OnFrame() {
  if (GameKeys::Back(GetInput())) {
    Close();
  }
}

}  // namespace lv::game
