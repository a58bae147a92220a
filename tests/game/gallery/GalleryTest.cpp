// The collection galleries: the lock rule of every slot, the refresh when a gallery is shown,
// and the panel that lists every collectable of the game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/FileSystemFolder.h"
#include "data/DataManager.h"
#include "data/StoryCollections.h"
#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "flow/GameManager.h"
#include "game/boot/GameFlowHost.h"
#include "game/gallery/BugGalleryController.h"
#include "game/gallery/BugSlot.h"
#include "game/gallery/EndGalleryControl.h"
#include "game/gallery/EndSlot.h"
#include "game/gallery/GalleryPanel.h"
#include "game/gallery/KeyGalleryControl.h"
#include "game/gallery/KeySlot.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScratchFolder.h"

namespace lv::game {
namespace {

// The game flow controller on the shipped story with a new player, loaded, and a canvas.
class GalleryTest : public ::testing::Test {
 protected:
  GalleryTest() {
    backend_.SetAssetsFolder(LV_ASSETS_DIR);
    GameFlowHost::Settings settings;
    settings.Content =
        std::make_shared<core::FileSystemFolder>(std::string(LV_ASSETS_DIR) + "/story");
    settings.Saves = scratch_.PathOf("saves");
    // The host gets its settings at creation: the shipped story as content and a scratch folder
    // for saves, so a run neither reads nor leaves saves elsewhere.
    engine_.CreateObject("GameManager")->AddComponent<GameFlowHost>(settings);
    canvas_ = engine_.CreateObject("Canvas");
    canvas_->AddComponent<engine::UiCanvas>();
    // Loading goes on over several frames. The tests read the player's tables at once, so the
    // constructor waits here until the data is ready, giving up at the limit of 600.
    engine_.RunUntil([] { return flow::GameManager::Instance()->DataManager.IsReady(); }, 600);
  }

  // Dereferences the current player, so it must not be called once a test has reset that pointer.
  data::Player& Player() { return *flow::GameManager::Instance()->DataManager.Player; }
  const data::DataManager& Data() { return flow::GameManager::Instance()->DataManager; }

  // A slot object of kind Slot with that id, as the scene builder makes one.
  template <typename Slot>
  engine::SceneObject* MakeSlot(engine::SceneObject* parent, const std::string& id,
                                std::string Slot::*field) {
    // The member pointer names the field that holds the id, which lets one helper fill bugId,
    // EndId and LeyId alike. The new lock icon starts active, so a slot reads as locked until a
    // gallery refreshes it.
    engine::SceneObject* object = engine_.CreateObject("slot " + id, parent);
    auto* slot = object->AddComponent<Slot>();
    slot->*field = id;
    slot->lockIcon = engine_.CreateObject("lock", object);
    return object;
  }
  static bool Locked(engine::SceneObject* slot) {
    // Asks for the icon's own flag, not its state in the hierarchy, so the answer also holds for a
    // slot on a hidden page or in a closed gallery.
    return slot->GetComponent<GallerySlot>()->lockIcon->ActiveSelf();
  }

  // The order matters: the engine keeps a reference to the backend, so the backend is declared
  // first and destroyed after it, and the scratch folder outlives both.
  lv::testing::ScratchFolder scratch_;
  platform::HeadlessBackend backend_;
  engine::Engine engine_{backend_};
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(GalleryTest, ALockIsHiddenExactlyWhenTheIdIsFound) {
  Player().Bugs.Set("found", true);
  Player().Bugs.Set("known", false);
  engine::SceneObject* panel = engine_.CreateObject("bugs");
  // The panel is inactive while the component and its slots are added, so the refresh happens at
  // the activation below, when the list is complete.
  panel->SetActive(false);
  auto* gallery = panel->AddComponent<BugGalleryController>();
  struct Case {
    const char* id;
    bool locked;
  };
  // The three states an id can have: in the table and true, in the table but false, and absent.
  // Just the first one hides the lock.
  const Case cases[] = {{"found", false}, {"known", true}, {"matches nothing", true}};
  for (const Case& c : cases) {
    gallery->bugSlots.push_back(MakeSlot(panel, c.id, &BugSlot::bugId));
  }
  // Skipped without harm: an empty entry, an object without a slot, a slot of another gallery.
  gallery->bugSlots.push_back(nullptr);
  gallery->bugSlots.push_back(engine_.CreateObject("no slot", panel));
  // This key slot carries an id that is true in the bug table. A gallery that looked at the id
  // without checking the kind of slot would unlock it.
  engine::SceneObject* keySlot = MakeSlot(panel, "found", &KeySlot::LeyId);
  gallery->bugSlots.push_back(keySlot);
  panel->SetActive(true);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Locked(gallery->bugSlots[i]), cases[i].locked) << cases[i].id;
  }
  EXPECT_TRUE(Locked(keySlot)) << "left as it was";
}

TEST_F(GalleryTest, AGalleryShowsTheCollectionAsItIsWhenOpened) {
  Player().Ends.Set("1", false);
  engine::SceneObject* panel = engine_.CreateObject("endings");
  panel->SetActive(false);
  auto* gallery = panel->AddComponent<EndGalleryControl>();
  gallery->endSlots = {MakeSlot(panel, "1", &EndSlot::EndId)};
  panel->SetActive(true);
  EXPECT_TRUE(Locked(gallery->endSlots[0]));
  // AddEnd changes the player's collection and leaves the slot objects alone, so the lock stays as
  // it was until the gallery is next activated.
  Player().AddEnd("1");
  EXPECT_TRUE(Locked(gallery->endSlots[0])) << "nothing refreshes an open gallery";
  // Closing and opening again is what triggers the refresh; after it the slot reads the new state
  // of ending 1.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FALSE(Locked(gallery->endSlots[0]));
}

TEST_F(GalleryTest, TheGalleriesListEveryCollectableByItsTableKey) {
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  ASSERT_NE(panel, nullptr);
  // Collects the ids in slot order, so the comparisons with Keys() below check the order as well
  // as the content.
  const auto ids = [panel](GalleryPanel::Kind kind) {
    std::vector<std::string> result;
    for (engine::SceneObject* slot : panel->Slots(kind)) {
      result.push_back(slot->GetComponent<GallerySlot>()->Id());
    }
    return result;
  };
  // The new player's tables, as a new game makes them.
  const data::Player& fresh = Player();
  EXPECT_EQ(ids(GalleryPanel::Kind::Bugs), fresh.Bugs.Keys());
  EXPECT_EQ(ids(GalleryPanel::Kind::Bugs).size(), 61u);
  EXPECT_EQ(ids(GalleryPanel::Kind::Keywords), fresh.Keywords.Keys());
  EXPECT_EQ(ids(GalleryPanel::Kind::Keywords).size(), 42u);
  EXPECT_EQ(ids(GalleryPanel::Kind::Endings), Data().GetAllEndEventIds());
  // Pages where a collection does not fit one screen.
  const int perPage = GalleryPanel::kWordColumns * GalleryPanel::kWordRows;
  // Whole-number division rounded up. If a page held 20 words, 61 bugs would give (61 + 19) / 20 =
  // 4 pages, the last with a single slot.
  EXPECT_EQ(panel->PageCount(GalleryPanel::Kind::Bugs), (61 + perPage - 1) / perPage);
  EXPECT_EQ(panel->PageCount(GalleryPanel::Kind::Keywords), (42 + perPage - 1) / perPage);
  EXPECT_EQ(panel->PageCount(GalleryPanel::Kind::Endings), 1);
}

TEST_F(GalleryTest, AStoryWithItsOwnCollectionsIsListedByThem) {
  auto collections = std::make_shared<data::StoryCollections>();
  collections->Bugs.Set("自己的BUG", false);
  collections->Keywords.Set("自己的关键词", true);
  collections->Keywords.Set("另一个", false);
  // The collections must be in place before Open, because the panel makes its slots from them at
  // that moment. The story's two keywords then replace the 42 of the default table.
  flow::GameManager::Instance()->DataManager.Collections = collections;
  Player().Keywords.Set("自己的关键词", true);
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  const auto& bugs = panel->Slots(GalleryPanel::Kind::Bugs);
  ASSERT_EQ(bugs.size(), 1u);
  EXPECT_EQ(bugs[0]->GetComponent<GallerySlot>()->Id(), "自己的BUG");
  // The panel opens on the bugs, so the keyword gallery has to be shown for its locks to be
  // brought up to date.
  panel->Show(GalleryPanel::Kind::Keywords);
  const auto& keywords = panel->Slots(GalleryPanel::Kind::Keywords);
  ASSERT_EQ(keywords.size(), 2u);
  // Slots follow the order in which the story set its keywords. The first was also set to true for
  // the player above, while the second was given to no one and stays locked.
  EXPECT_FALSE(Locked(keywords[0]));
  EXPECT_TRUE(Locked(keywords[1]));
}

TEST_F(GalleryTest, AFoundItemShowsItsTextAndALockedOneItsLock) {
  // The first key is marked found and the last one left alone. They are different entries, since
  // the table holds 61, so one gallery shows both states.
  const std::string bug = Player().Bugs.Keys().front();
  Player().Bugs.Set(bug, true);
  Player().AddEnd("2");
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  const auto slotOf = [panel](GalleryPanel::Kind kind, const std::string& id) {
    for (engine::SceneObject* slot : panel->Slots(kind)) {
      if (slot->GetComponent<GallerySlot>()->Id() == id) {
        return slot;
      }
    }
    // The cast gives both return statements the same type; a bare nullptr would make the deduced
    // return types differ and the lambda would not compile.
    return static_cast<engine::SceneObject*>(nullptr);
  };
  engine::SceneObject* found = slotOf(GalleryPanel::Kind::Bugs, bug);
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(Locked(found));
  EXPECT_EQ(found->FindChild("Text")->GetComponent<engine::TextLabel>()->Text(), bug);
  const std::string locked = Player().Bugs.Keys().back();
  EXPECT_TRUE(Locked(slotOf(GalleryPanel::Kind::Bugs, locked)));

  panel->Show(GalleryPanel::Kind::Endings);
  engine::SceneObject* ending = slotOf(GalleryPanel::Kind::Endings, "2");
  ASSERT_NE(ending, nullptr);
  EXPECT_FALSE(Locked(ending));
  // The slot's text is not the id here, as it is for a bug, so the test searches it for the title
  // of ending 2.
  const std::string text = ending->FindChild("Text")->GetComponent<engine::TextLabel>()->Text();
  EXPECT_NE(text.find("空猫窝"), std::string::npos) << "an ending shows its title: " << text;
  EXPECT_TRUE(Locked(slotOf(GalleryPanel::Kind::Endings, "1")));
}

TEST_F(GalleryTest, AKeywordGrantedBeforeTheGalleryOpensIsShownFound) {
  const std::string keyword = Player().Keywords.Keys().back();
  // Guards the premise: if a new player already had the keyword, the unlocked slot below would
  // prove nothing about granting it.
  ASSERT_FALSE(Player().HasKey(keyword));
  flow::GameManager::Instance()->GiveKeyWord(keyword);
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  panel->Show(GalleryPanel::Kind::Keywords);
  const auto& slots = panel->Slots(GalleryPanel::Kind::Keywords);
  ASSERT_FALSE(slots.empty());
  // The last key of the table is expected in the last slot, because the gallery lists its slots in
  // table order.
  EXPECT_EQ(slots.back()->GetComponent<GallerySlot>()->Id(), keyword);
  EXPECT_FALSE(Locked(slots.back()));
  // Showing one gallery hides the other, so the bugs the panel opened with are no longer active.
  EXPECT_TRUE(panel->GalleryObject(GalleryPanel::Kind::Keywords)->ActiveInHierarchy());
  EXPECT_FALSE(panel->GalleryObject(GalleryPanel::Kind::Bugs)->ActiveInHierarchy());
}

TEST_F(GalleryTest, ThePagesTurnWithinTheirRangeAndTheBackKeyClosesThePanel) {
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  EXPECT_EQ(GalleryPanel::Open(engine_, canvas_, &Data()), panel) << "one panel at a time";
  const int pages = panel->PageCount(GalleryPanel::Kind::Bugs);
  // Stepping back from the first page must leave it at 0.
  panel->PreviousPage();
  EXPECT_EQ(panel->Page(), 0);
  // Two more steps than there are pages, to run past the end. With 4 pages, six calls from page 0
  // must stop at page 3.
  for (int i = 0; i < pages + 2; ++i) {
    panel->NextPage();
  }
  EXPECT_EQ(panel->Page(), pages - 1);
  const auto& slots = panel->Slots(GalleryPanel::Kind::Bugs);
  EXPECT_TRUE(slots.back()->ActiveInHierarchy()) << "the last page shows the last slot";
  EXPECT_FALSE(slots.front()->ActiveInHierarchy());
  engine_.GetInput().FeedKey("Escape");
  engine_.RunFrames(2);
  EXPECT_EQ(GalleryPanel::Current(), nullptr);
  // The search includes inactive objects, so a null result means the panel's object is gone and
  // not just hidden.
  EXPECT_EQ(engine_.Find("Galleries", true), nullptr);
}

TEST_F(GalleryTest, WithoutAPlayerYetEverySlotStaysLocked) {
  // Data() stays usable after this, so the panel can still list its slots, but there is no player
  // to ask and Player() must not be called any more.
  flow::GameManager::Instance()->DataManager.Player.reset();
  GalleryPanel* panel = GalleryPanel::Open(engine_, canvas_, &Data());
  for (engine::SceneObject* slot : panel->Slots(GalleryPanel::Kind::Bugs)) {
    ASSERT_TRUE(Locked(slot));
  }
}

}  // namespace
}  // namespace lv::game
