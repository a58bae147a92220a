/*
 * Fixed Chinese wording for the game scene, kept as string literals that live as long as the
 * program, so the pointers can be held without copying. TextFit's checks measure story texts and
 * loop result lines, not these, so weigh a longer word against its box in GameSceneLayout.
 */
#pragma once

namespace lv::game {

// The game scene's own words: the labels of its controls and notes (the story brings the rest).
struct GameSceneTexts {
  // Shown in kOkWords: three characters at size 0.26 take about 0.78 of its 1.0 width if each is
  // one em wide.
  static constexpr const char* kOk = "没问题";
  static constexpr const char* kTapToGoOn = "轻触继续";
  static constexpr const char* kVerdictTitle = "判决书";
  static constexpr const char* kNewBug = "新BUG";
  static constexpr const char* kNewKey = "新线索";
  static constexpr const char* kVerdictBroken = "判决书失效";
  static constexpr const char* kVerdictStands = "判决成立";
  static constexpr const char* kPart2Hint = "天书在注视你：有些判决，只能改，不能撕。";
  static constexpr const char* kDanger = "危险";
  static constexpr const char* kSettings = "设置";
  static constexpr const char* kResult = "轮回结束";
  static constexpr const char* kNewLoop = "开始新的轮回";
  static constexpr const char* kToMenu = "返回主菜单";
  static constexpr const char* kPauseMusic = "暂停音乐";
  static constexpr const char* kResumeMusic = "继续音乐";
  static constexpr const char* kAbandon = "放弃本轮";
  static constexpr const char* kBugGallery = "BUG图鉴";
  static constexpr const char* kKeywordGallery = "关键字图鉴";
  static constexpr const char* kEndingGallery = "结局图鉴";
  static constexpr const char* kClose = "关闭";
};

}  // namespace lv::game
