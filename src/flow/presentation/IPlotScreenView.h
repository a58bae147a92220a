#pragma once

#include <cstdint>
#include <string>

#include "flow/SpriteHandle.h"

namespace lv::flow {

// What a PlotScreen tells the presentation around it: moments to draw, animate or print, and the
// sound it asks for. Every operation has an empty default, so a view implements what it shows.
// The screen's state (PlotScreen's fields) is already updated when a notification arrives.
class IPlotScreenView {
 public:
  enum class Banner { Bug, Key };

  virtual ~IPlotScreenView() = default;

  // A plain dialogue line, an observation question, a judgement line is now on screen.
  virtual void OnDialogueShown() {}
  virtual void OnObserveShown(std::int32_t /*number*/) {}
  virtual void OnJudgeShown(std::int32_t /*number*/) {}
  // The text of the panel being answered now reads text (an option's preview while the token
  // is over it, or its rewrite after the release).
  virtual void OnPreview(const std::string& /*text*/) {}
  virtual void OnEndCardShown() {}
  virtual void OnResultShown() {}

  virtual void OnBanner(Banner /*banner*/, const std::string& /*text*/) {}
  // The judgement breaks (true) or stands (false).
  virtual void OnJudgeAnimation(bool /*breaks*/) {}
  // The settled fate of a character: true when it lives on.
  virtual void OnJudgeResult(bool /*result*/) {}
  virtual void OnDanger(float /*fraction*/) {}
  virtual void OnPortrait(const SpriteHandle& /*sprite*/) {}
  virtual void OnBackground(const SpriteHandle& /*sprite*/) {}
  virtual void OnShake() {}
  // The observation (false) or judgement (true) intro sequence starts.
  virtual void OnIntro(bool /*judge*/) {}
  // The dialogue panel, and the portrait, are asked to stand up (true) or down (false); told on
  // every request, also when they already stand there (a view skips the move then).
  virtual void OnDialoguePanelMoved(bool /*up*/) {}
  virtual void OnCharacterMoved(bool /*up*/) {}

  // Sound.
  virtual void PlaySFX(const std::string& /*name*/) {}
  virtual void CrossFadeBGM(const std::string& /*name*/, float /*seconds*/) {}
  virtual void StopBGM() {}
};

}  // namespace lv::flow
