/*
 * Builds small scenes and checks which items the draw list builder collects from them and in what
 * order. World sprites are sorted by depth and sorting order, while UI items follow the object
 * hierarchy and carry clips and laid-out text. The fixture supplies the camera, and the tests
 * compare the names of the objects behind the items, so a name doubles as the expected position in
 * the list.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::engine::testing {
namespace {

class DrawListTest : public EngineFixture {
 protected:
  // One sprite is shared by the pieces. It may be blank, but it must exist, because a display with
  // a null sprite is left out of the list.
  SpritePtr sprite = std::make_shared<Sprite>();
  void SetUp() override {
    SceneObject* camera = engine.CreateObject("camera");
    camera->GetTransform().SetPosition({0, 20, 0});
    camera->AddComponent<Camera>();
  }
  // Places a sprite at x 0 and z 0, so that only height and sorting order can decide its place.
  // The display is returned so that a test can still hide it or take its sprite away.
  SpriteDisplay* Piece(const std::string& name, float y, int order) {
    SceneObject* o = engine.CreateObject(name);
    o->GetTransform().SetPosition({0, y, 0});
    auto* d = o->AddComponent<SpriteDisplay>(sprite);
    d->SortingOrder = order;
    return d;
  }
  std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> names;
    for (const DrawItem& i : items) {
      names.push_back(i.Object->Name());
    }
    return names;
  }
};

TEST_F(DrawListTest, WorldItemsGoFromFarToNearThenBySortingOrder) {
  Piece("near", 5, 0);
  // The camera looks down from y 20, so this piece is 25 units away and "near" is 15. Its high
  // order of 9 shows that depth decides before sorting order does.
  Piece("far", -5, 9);
  Piece("same depth, higher order", 0, 2);
  Piece("same depth, lower order", 0, 1);
  Piece("hidden", 1, 0)->Object()->SetActive(false);
  Piece("no sprite", 1, 0)->Sprite = nullptr;
  const DrawList list = DrawListBuilder::Build(engine, backend.Metrics());
  EXPECT_EQ(Names(list.World), (std::vector<std::string>{"far", "same depth, lower order",
                                                         "same depth, higher order", "near"}));
  EXPECT_TRUE(list.HasCamera);
  // The view's corner is given in world x and z: half of 6.75 units of width and half of 12 units
  // of height, both negative.
  EXPECT_EQ(list.ViewMin, (Vector2{-3.375f, -6}));
}

TEST_F(DrawListTest, UiFollowsTheHierarchyWithClipsAndFadedText) {
  SceneObject* canvas = engine.CreateObject("canvas");
  canvas->AddComponent<UiCanvas>();
  SceneObject* panel = engine.CreateObject("panel", canvas);
  auto* panelRect = panel->AddComponent<UiRect>();
  // Centred on the canvas origin, 200 by 200 gives the clip rectangle that starts at -100, -100.
  // The text below is 400 wide, so it reaches past the panel on both sides.
  panelRect->Size = {200, 200};
  panelRect->ClipChildren = true;
  panel->AddComponent<UiImage>();
  SceneObject* text = engine.CreateObject("text", panel);
  text->AddComponent<UiRect>()->Size = {400, 50};
  auto* label = text->AddComponent<TextLabel>("<color=red>危险</color>");
  label->SetAlpha(0.5f);
  // A sibling of the panel and not its child, so it is drawn after the panel's whole subtree and
  // takes no clip from it.
  SceneObject* later = engine.CreateObject("later", canvas);
  later->AddComponent<UiRect>();
  later->AddComponent<UiImage>();
  Piece("world", 0, 0);

  const DrawList list = DrawListBuilder::Build(engine, backend.Metrics());
  EXPECT_EQ(Names(list.World), (std::vector<std::string>{"world"}));
  EXPECT_EQ(Names(list.Ui), (std::vector<std::string>{"panel", "text", "later"}));
  const DrawItem& t = list.Ui[1];
  EXPECT_EQ(t.Kind, DrawKind::UiText);
  // Stops the test here if there is no clip, since reading an empty optional is undefined.
  ASSERT_TRUE(t.Clip.has_value());
  EXPECT_EQ(*t.Clip, (Rect{-100, -100, 200, 200}));
  EXPECT_FALSE(list.Ui[2].Clip.has_value());
  ASSERT_EQ(t.Text.Lines.size(), 1u);
  // The tag gives opaque red and the label's alpha of 0.5 ends up in the run's own colour.
  EXPECT_EQ(t.Text.Lines[0].Runs[0].Color, (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace lv::engine::testing
