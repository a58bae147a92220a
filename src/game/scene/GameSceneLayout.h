#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lv::game {

// Where the game scene's pieces stand, in the camera of the design (world x to the right, z up
// on the screen, y towards the viewer; 12 units of height, 6.75 of width on the 1080 x 1920
// reference screen, 160 reference pixels a unit). The panels, the portrait, the option group,
// the token and the judgement block rest where the presentation moves them; the rest is laid
// out so that every text fits its box and every control is at least 144 pixels (0.9 units).
//
// A text box is the area a label's lines may fill: its width wraps the lines, its height
// holds them; the label stands at the box's top centre.
struct TextBox {
  float Width;
  float Height;
  float FontSize;
};

struct GameSceneLayout {
  // Depths (world y): larger is nearer, drawn later.
  static constexpr float kBackgroundY = -10.0f;
  static constexpr float kPortraitY = -5.0f;
  static constexpr float kPanelY = 1.0f;
  static constexpr float kOptionsY = 6.2f;
  static constexpr float kCardY = 8.0f;
  static constexpr float kBannerY = 9.0f;
  static constexpr float kPopupY = 9.5f;

  // The portrait: its parent carries the flip and this scale, the portrait the flip's 0.36.
  static constexpr float kPortraitRootScale = 1.6f;

  // The dialogue panel (6.25 x 2.375) and its labels, relative to it. A label's box is centred
  // on its position, so the name's box (2.6 wide) stands half its width right of the line's left
  // edge (-2.85), where the line begins.
  static constexpr engine::Vector2 kDialoguePanelSize{6.25f, 2.375f};
  static constexpr engine::Vector3 kNameAt{-1.55f, 0.1f, 0.98f};
  static constexpr engine::Vector3 kDialogueAt{0.0f, 0.1f, 0.45f};
  // High enough for one line at the largest text size (x 1.2).
  static constexpr TextBox kName{2.6f, 0.55f, 0.3f};
  static constexpr TextBox kDialogue{5.7f, 1.5f, 0.28f};

  // The observation plate, and the question on it.
  static constexpr engine::Vector3 kObservePlateAt{0.0f, 1.0f, 3.55f};
  static constexpr engine::Vector3 kQuestionAt{0.0f, 0.1f, 0.62f};
  static constexpr TextBox kQuestion{5.6f, 1.4f, 0.28f};
  // The judgement line on its plate (the plate rests at (0, 5.93, 2.49)).
  static constexpr engine::Vector3 kJudgeLineAt{0.0f, 0.1f, 0.7f};
  static constexpr TextBox kJudgeLine{5.6f, 1.5f, 0.28f};

  // The option slots (drawn 1.875 x 0.875, caught 0.92 high) as children of the option group (shown
  // at z -4.73): a top row of three (choice1, choice2, choice3) over the token and a bottom row of
  // two (choice4, choice6) under it, so every layout of one to five options stands symmetric.
  static constexpr engine::Vector2 kSlotSize{1.875f, 0.92f};
  static constexpr engine::Vector3 kSlotAt[5] = {{-2.2f, 0.0f, 1.72f},
                                                 {0.0f, 0.0f, 1.72f},
                                                 {2.2f, 0.0f, 1.72f},
                                                 {-1.2f, 0.0f, -0.58f},
                                                 {1.2f, 0.0f, -0.58f}};
  static constexpr float kSlotDepth = 4.0f;
  static constexpr TextBox kOption{1.75f, 0.6f, 0.26f};
  static constexpr engine::Vector2 kTokenSize{1.0f, 1.0f};

  // The continue arrow, its tap area over the lower screen, and the OK control.
  static constexpr engine::Vector3 kContinueAt{2.45f, 5.0f, -5.25f};
  static constexpr engine::Vector3 kContinueAreaAt{0.0f, 0.5f, -3.0f};
  static constexpr engine::Vector2 kContinueAreaSize{6.75f, 6.0f};
  static constexpr engine::Vector3 kOkAt{2.45f, 6.0f, -4.15f};
  // The OK control's words ("没问题"), left of its tick, relative to it.
  static constexpr engine::Vector3 kOkWordsAt{-1.1f, 0.1f, 0.15f};
  static constexpr TextBox kOkWords{1.0f, 0.4f, 0.26f};
  static constexpr float kControlSize = 1.125f;

  // The ending card (5.625 x 8.125) and its labels, relative to it.
  static constexpr engine::Vector2 kCardSize{5.625f, 8.125f};
  static constexpr engine::Vector3 kEndTitleAt{0.0f, 0.1f, 3.1f};
  static constexpr engine::Vector3 kEndContentAt{0.0f, 0.1f, 1.9f};
  static constexpr TextBox kEndTitle{4.8f, 1.0f, 0.42f};
  static constexpr TextBox kEndContent{4.6f, 4.6f, 0.3f};

  // Banners, slid in from the right, over the portrait: below the question plates and above
  // the raised dialogue panel, so that a keyword found in an observation hides no question.
  static constexpr float kBugBannerZ = 1.35f;
  static constexpr float kKeyBannerZ = 0.42f;
  static constexpr TextBox kBanner{2.4f, 0.45f, 0.3f};

  // The loop result's lines (UI units).
  static constexpr TextBox kResultLine{840.0f, 70.0f, 44.0f};

  // The notice of a failed save (UI units, from the canvas centre): under the top controls
  // (which reach down to 805), over the observation plate's top.
  static constexpr engine::Vector2 kSaveNoticeAt{0.0f, 700.0f};
  static constexpr engine::Vector2 kSaveNoticeSize{640.0f, 150.0f};
  static constexpr float kSaveNoticeFontSize = 56.0f;
};

}  // namespace lv::game
