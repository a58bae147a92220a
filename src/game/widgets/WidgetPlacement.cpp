/*
 * Builds each widget as a small tree of objects, adds its component and returns that component
 * with its references filled in. The world openings share PlaceStage and the two error widgets
 * share ErrorWidget; the public methods add what is particular to each. Sprites are looked up
 * through Art, and objects are created through the engine passed in, so the builders keep no state
 * between calls. The order of steps matters in places: frames are turned before they get children,
 * and error widgets are switched off before they get their component.
 */
#include "game/widgets/WidgetPlacement.h"

#include "engine/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/widgets/Flipper.h"
#include "game/widgets/IntroControllerWorld.h"
#include "game/widgets/JudgeAnimation.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/SyntaxErrorFlash.h"
#include "game/widgets/SyntaxErrorPopupNoGroup.h"

namespace lv::game {
namespace {

constexpr engine::Color kInk{0.169f, 0.149f, 0.133f, 1.0f};
constexpr engine::Color kRed{0.702f, 0.149f, 0.118f, 1.0f};

// The null test for the atlas is made here alone, so the builders pass their atlas pointer on
// unchecked. A null result still gives a piece with its display component, just without a picture.
engine::SpritePtr Art(const engine::SpriteAtlas* atlas, const std::string& name) {
  return atlas != nullptr ? atlas->FindOrWarn(name) : nullptr;
}

engine::SceneObject* WorldPiece(engine::Engine& engine, const std::string& name,
                                engine::SpritePtr sprite, engine::Vector3 position) {
  engine::SceneObject* piece = engine.CreateObject(name);
  piece->GetTransform().SetPosition(position);
  piece->AddComponent<engine::SpriteDisplay>(std::move(sprite));
  return piece;
}

// A block whose local z axis is the view axis, so that the openings' turns about local z tilt
// it on the screen: its frame (shared by both blocks) is turned a quarter about x, and its
// sprite a quarter back, so that an untilted block shows upright.
engine::SceneObject* Block(engine::Engine& engine, const std::string& name,
                           engine::SceneObject* frame, const engine::SpriteAtlas* ui,
                           engine::Vector3 position) {
  engine::SceneObject* block = engine.CreateObject(name, frame);
  // This is a world position, set once the block already hangs in the frame, so the P:: places can
  // be used as they are despite the frame's turn.
  block->GetTransform().SetPosition(position);
  engine::SceneObject* sprite = engine.CreateObject(name + "Sprite", block);
  // The frame's -90 degrees and these 90 cancel to 0 about x. The turn sits on a child so that an
  // opening can turn the block itself without overwriting it.
  sprite->GetTransform().SetLocalEulerAngles({WidgetPlacement::kBlockFrameTurn, 0.0f, 0.0f});
  sprite->AddComponent<engine::SpriteDisplay>(Art(ui, "block"));
  return block;
}

// The pieces every opening has; `prefix` names them apart ("Intro", "Judge").
void PlaceStage(engine::Engine& engine, const engine::SpriteAtlas* ui, IntroStage& stage,
                const std::string& prefix, const std::string& panelArt, const std::string& fxArt) {
  using P = WidgetPlacement;
  // The blocks wait beyond the view where they leave it; each opening puts them at their start.
  engine::SceneObject* frame = engine.CreateObject(prefix + "Blocks");
  // The turn comes before the blocks are made: turning the frame afterwards would swing them about
  // the origin, away from their world places.
  frame->GetTransform().SetLocalEulerAngles({-P::kBlockFrameTurn, 0.0f, 0.0f});
  stage.blockLeft = Block(engine, prefix + "BlockLeft", frame, ui, P::kLeftExit);
  stage.blockRight = Block(engine, prefix + "BlockRight", frame, ui, P::kRightExit);
  // The right block's places mirror the left's through the centre of the view. An untilted block
  // is 3.5 wide, so at its target the left one spans x -3.35 to 0.15, just inside the view's edge
  // at -3.375; at its enter place its inner edge is at -4.75, still outside.
  stage.blockLeftEnterPos = P::kLeftEnter;
  stage.blockLeftTargetPos = P::kLeftTarget;
  stage.blockLeftExitPos = P::kLeftExit;
  stage.blockRightEnterPos = P::kRightEnter;
  stage.blockRightTargetPos = P::kRightTarget;
  stage.blockRightExitPos = P::kRightExit;
  // The length of kPanelX sets the number of panels, and its order is their order in bottomPanels.
  // Panels 1.8 wide at a spacing of 2.2 leave gaps of 0.4, and the outer edges at 3.1 stay within
  // 3.375. Their top edges start at -7.0 + 0.5 = -6.5, below the view's edge at -6.
  for (std::size_t i = 0; i < std::size(P::kPanelX); ++i) {
    stage.bottomPanels.push_back(WorldPiece(engine, prefix + "Panel" + std::to_string(i),
                                            Art(ui, panelArt),
                                            {P::kPanelX[i], P::kPanelY, P::kPanelStartZ}));
  }
  engine::SceneObject* fx = WorldPiece(engine, prefix + "Fx", Art(ui, fxArt), P::kFxPosition);
  // Its place lies within the view, so unlike the blocks and panels it has to be switched off to
  // stay unseen before an opening runs.
  fx->SetActive(false);
  stage.fxObject = fx;
}

engine::UiRect* UiPiece(engine::Engine& engine, const std::string& name,
                        engine::SceneObject* parent, engine::Vector2 size) {
  engine::UiRect* rect = engine.CreateObject(name, parent)->AddComponent<engine::UiRect>();
  rect->Size = size;
  return rect;
}

engine::UiRect* Stretched(engine::Engine& engine, const std::string& name,
                          engine::SceneObject* parent) {
  engine::UiRect* rect = UiPiece(engine, name, parent, {0.0f, 0.0f});
  // Anchors on the parent's opposite corners make the rectangle span the parent, so the zero size
  // passed above means no extra margin rather than an empty rectangle.
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 1.0f};
  return rect;
}

engine::UiImage* Image(engine::UiRect* rect, engine::SpritePtr sprite) {
  auto* image = rect->Object()->AddComponent<engine::UiImage>();
  image->Sprite = std::move(sprite);
  // Keeps the picture out of pointer hit tests, so it does not take input meant for what lies
  // under it.
  image->RaycastTarget = false;
  return image;
}

// An error widget of type W on an inactive object of the canvas, with its root rectangle and
// its background stretched over it.
template <typename W>
W* ErrorWidget(engine::Engine& engine, const engine::SpriteAtlas* ui, const std::string& name,
               engine::SceneObject* canvas, engine::Vector2 size, const std::string& bgArt) {
  engine::SceneObject* own = UiPiece(engine, name, canvas, size)->Object();
  // Must come before the component is added: activation plays the widget, and at this point
  // popupRoot and bgImage are not yet set.
  own->SetActive(false);
  auto* widget = own->AddComponent<W>();
  // The root is a child of the widget's object, and the background and details hang under it, so
  // shaking or scaling the root moves them together while the outer object keeps its place.
  engine::UiRect* root = UiPiece(engine, "PopupRoot", own, size);
  widget->popupRoot = root;
  widget->bgImage = Image(Stretched(engine, "Bg", root->Object()), Art(ui, bgArt));
  return widget;
}

}  // namespace

IntroControllerWorld* WidgetPlacement::PlaceIntro(engine::Engine& engine,
                                                  const engine::SpriteAtlas* ui) {
  // The pieces are not made children of this object; the component reaches them through its
  // references, so moving the object does not move them.
  auto* intro = engine.CreateObject("IntroControllerWorld")->AddComponent<IntroControllerWorld>();
  PlaceStage(engine, ui, *intro, "Intro", "intro_panel", "intro_fx");
  return intro;
}

JudgeAnimation* WidgetPlacement::PlaceJudge(engine::Engine& engine, const engine::SpriteAtlas* ui) {
  auto* judge = engine.CreateObject("JudgeAnimation")->AddComponent<JudgeAnimation>();
  PlaceStage(engine, ui, *judge, "Judge", "judge_panel", "judge_fx");
  // The bar is 1.4 high, so its top edge starts at -6.8 + 0.7 = -6.1, just below the view.
  judge->risingPart =
      WorldPiece(engine, "JudgeRising", Art(ui, "judge_rising"), {0.0f, kRisingY, kRisingStartZ});
  return judge;
}

SlideInOut* WidgetPlacement::PlaceBanner(engine::Engine& engine, const engine::SpriteAtlas* ui,
                                         const std::string& name, const std::string& sprite,
                                         float z) {
  engine::SceneObject* banner = WorldPiece(engine, name, Art(ui, sprite), {0.0f, kBannerY, z});
  auto* slide = banner->AddComponent<SlideInOut>();
  // The resting x is read from the component, which exists only now, hence the second placing.
  // With the default -10 and a width of 4.4 the right edge rests at -7.8, well past the view's
  // -3.375.
  banner->GetTransform().SetPosition({slide->offLeftX, kBannerY, z});
  // As a child of the banner the text slides along with it. The lift comes to 0.36 * 0.6 = 0.216,
  // and the 0.1 in y brings the text nearer the camera than the banner's sprite.
  engine::SceneObject* textObject = engine.CreateObject(name + "Text", banner);
  // A world label hangs down from its position: lift it by half a line to centre it.
  textObject->GetTransform().SetLocalPosition({0.0f, 0.1f, kBannerFontSize * kHalfLine});
  auto* label = textObject->AddComponent<engine::TextLabel>();
  label->FontSize = kBannerFontSize;
  label->Color = kInk;
  label->SortingOrder = 1;
  slide->text = label;
  return slide;
}

Flipper* WidgetPlacement::PlaceFlipper(engine::Engine& engine, engine::Vector3 position,
                                       const engine::SpriteAtlas* portraits,
                                       const std::string& first) {
  engine::SceneObject* root = engine.CreateObject("Flipper");
  root->GetTransform().SetPosition(position);
  // The place is kept on the root and the scale on this child, so changing the portrait's scale
  // leaves the root's transform alone.
  engine::SceneObject* portrait = engine.CreateObject("Character", root);
  portrait->GetTransform().SetLocalScale(
      {Flipper::kShownScaleX, Flipper::kShownScaleX, Flipper::kShownScaleX});
  auto* flipper = root->AddComponent<Flipper>();
  flipper->character = portrait->AddComponent<engine::SpriteDisplay>(Art(portraits, first));
  return flipper;
}

SyntaxErrorFlash* WidgetPlacement::PlaceFlash(engine::Engine& engine, const engine::SpriteAtlas* ui,
                                              engine::SceneObject* canvas) {
  auto* flash = ErrorWidget<SyntaxErrorFlash>(engine, ui, "SyntaxErrorFlash", canvas, kFlashSize,
                                              "error_flash_bg");
  // Hung under popupRoot, so it follows the root's scale. Centred, its 700 x 260 leaves 60 units
  // of background on each side of the 820 x 380 flash.
  flash->errorImage =
      Image(UiPiece(engine, "ErrorImage", flash->popupRoot->Object(), kErrorImageSize),
            Art(ui, "syntax_error"));
  return flash;
}

SyntaxErrorPopupNoGroup* WidgetPlacement::PlacePopup(engine::Engine& engine,
                                                     const engine::SpriteAtlas* ui,
                                                     engine::SceneObject* canvas) {
  // The popup is still inactive when its text is attached below, so errorText is set before the
  // first activation can play it. The text's rectangle comes to 88 * 0.6 * 2 = 105.6 units high
  // within the popup's 300.
  auto* popup = ErrorWidget<SyntaxErrorPopupNoGroup>(engine, ui, "SyntaxErrorPopup", canvas,
                                                     kPopupSize, "error_popup");
  // UI text starts at the top of its rectangle: one line's rectangle at the centre.
  auto* text = UiPiece(engine, "ErrorText", popup->popupRoot->Object(),
                       {kPopupSize.x, kPopupFontSize * kHalfLine * 2.0f})
                   ->Object()
                   ->AddComponent<engine::TextLabel>("语法错误");
  text->FontSize = kPopupFontSize;
  text->Color = kRed;
  popup->errorText = text;
  return popup;
}

}  // namespace lv::game
