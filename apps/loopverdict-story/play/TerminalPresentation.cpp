/*
 * Turns the calls of the game flow into JSON objects and hands each to emit_, which the play
 * session points at its event list. The calls for dialogue, questions, ending card and result read
 * their texts from screen_, so a screen must be set before they come; sound, music and picture
 * calls do without. Pictures are never loaded: GetIcon wraps the name in a handle and SpriteName
 * reads it back.
 */
#include "TerminalPresentation.h"

#include <cmath>

#include "plot/nodes/ChraNode.h"

namespace lv::story {

// Starting from an explicit array makes a line without options print [] and not null.
core::Json TerminalPresentation::DialogueObject() const {
  core::Json options = core::Json::array();
  for (const std::string& text : screen_->ShownOptionTexts()) {
    options.push_back(text);
  }
  return core::Json{{"show", "dialogue"},
                    {"speaker", screen_->nameText},
                    {"text", screen_->dialogueText},
                    {"options", options}};
}

// Shared by observe and judge questions, which differ in kind and in the text passed in.
core::Json TerminalPresentation::QuestionObject(const char* kind, std::int32_t number,
                                                const std::string& text) const {
  core::Json options = core::Json::array();
  const std::size_t shown = screen_->DraggableOptionCount();
  // Stops at the shorter of the two counts. The option at index i is the one "pick i+1" takes, so
  // an empty choice still gets an entry with blank texts and keeps the later ones in place.
  for (std::size_t i = 0; i < shown && i < screen_->currentChoices.size(); ++i) {
    const auto& choice = screen_->currentChoices[i];
    options.push_back(core::Json{{"text", choice ? choice->text.value_or("") : ""},
                                 {"replace", choice ? choice->replaceText.value_or("") : ""}});
  }
  return core::Json{{"show", kind},
                    {"number", number},
                    {"text", text},
                    {"options", options},
                    {"ok", screen_->CanOk()}};
}

void TerminalPresentation::OnDialogueShown() {
  emit_(DialogueObject());
}

void TerminalPresentation::OnObserveShown(std::int32_t number) {
  emit_(QuestionObject("observe", number, screen_->observequestion));
}

void TerminalPresentation::OnJudgeShown(std::int32_t number) {
  emit_(QuestionObject("judge", number, screen_->judgementquestion));
}

void TerminalPresentation::OnPreview(const std::string& text) {
  // A preview equal to the remembered one is not sent again.
  if (shownPreview_ == text) {
    return;
  }
  shownPreview_ = text;
  emit_(core::Json{{"show", "preview"}, {"text", text}});
}

void TerminalPresentation::OnEndCardShown() {
  emit_(core::Json{
      {"show", "endcard"}, {"title", screen_->EndTitle}, {"description", screen_->EndContent}});
}

void TerminalPresentation::OnResultShown() {
  core::Json lines = core::Json::array();
  for (const std::string& line : screen_->resultLines) {
    lines.push_back(line);
  }
  emit_(core::Json{{"show", "result"}, {"lines", lines}});
}

void TerminalPresentation::OnBanner(Banner banner, const std::string& text) {
  // Every banner other than Bug is reported as "key".
  emit_(core::Json{{"banner", banner == Banner::Bug ? "bug" : "key"}, {"text", text}});
}

void TerminalPresentation::OnJudgeAnimation(bool breaks) {
  emit_(core::Json{{"judge", breaks ? "breaks" : "stands"}});
}

void TerminalPresentation::OnJudgeResult(bool result) {
  emit_(core::Json{{"verdict", result}});
}

void TerminalPresentation::OnDanger(float fraction) {
  // The gauge's fill as the player reads it: tenths, without float noise (0.1, not 0.100000001).
  emit_(core::Json{{"danger", std::round(static_cast<double>(fraction) * 1000.0) / 1000.0}});
}

void TerminalPresentation::OnPortrait(const flow::SpriteHandle& sprite) {
  // Without a sprite the name is an empty string, whereas OnBackground sends null.
  emit_(core::Json{{"portrait", SpriteName(sprite)}});
}

void TerminalPresentation::OnBackground(const flow::SpriteHandle& sprite) {
  emit_(core::Json{{"background", sprite ? core::Json(SpriteName(sprite)) : core::Json()}});
}

void TerminalPresentation::OnShake() {
  emit_(core::Json{{"shake", true}});
}

void TerminalPresentation::PlaySFX(const std::string& name) {
  emit_(core::Json{{"sfx", name}});
}

void TerminalPresentation::CrossFadeBGM(const std::string& name, float /*seconds*/) {
  // The fade time has no meaning in text, so a cross-fade gives the same event as a plain start.
  PlayBGM(name);
}

void TerminalPresentation::StopBGM() {
  // Uses the key of PlayBGM with null, so the last "music" event tells what is playing.
  emit_(core::Json{{"music", nullptr}});
}

void TerminalPresentation::PlayBGM(const std::string& name) {
  emit_(core::Json{{"music", name}});
}

flow::SpriteHandle TerminalPresentation::GetIcon(plot::ChangeTypes type,
                                                 const std::string& iconName) {
  // Only portraits and backgrounds have a picture to name; other types get no handle.
  if (type != plot::ChangeTypes::Character && type != plot::ChangeTypes::Background) {
    return nullptr;
  }
  return std::make_shared<const std::string>(iconName);
}

std::string TerminalPresentation::SpriteName(const flow::SpriteHandle& sprite) {
  // The cast is unchecked: a handle must come from GetIcon, which stores a string. An empty handle
  // gives an empty name.
  return sprite ? *static_cast<const std::string*>(sprite.get()) : std::string();
}

}  // namespace lv::story
