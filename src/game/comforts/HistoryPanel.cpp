#include "game/comforts/HistoryPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "flow/SpeakerName.h"
#include "flow/presentation/PlotScreen.h"
#include "game/AudioManager.h"
#include "game/comforts/TextScaler.h"
#include "game/gallery/GalleryPanel.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

namespace {

// The colours of the list: speakers and headings in the scene's red, answers in a dimmer ink.
constexpr const char* kSpeakerTag = "<color=#B3261E>";
constexpr const char* kAnswerTag = "<color=#6B5A48>";
constexpr const char* kEndTag = "</color>";
constexpr engine::Color kInk{0.169f, 0.149f, 0.133f, 1.0f};

std::string Heading(const std::string& heading) {
  return std::string(kSpeakerTag) + "【" + heading + "】" + kEndTag;
}

}  // namespace

// Builds tagged text: a Line becomes the coloured speaker, a full-width colon and the words, or
// the words alone when ForLabel gives an empty name. An answer, if there is one, follows on a new
// line in its own colour.
std::string HistoryPanel::EntryText(const flow::LoopHistory::Entry& entry) {
  using Kind = flow::LoopHistory::Kind;
  std::string text;
  switch (entry.kind) {
    case Kind::Line: {
      const std::string speaker = flow::SpeakerName::ForLabel(entry.speaker);
      if (!speaker.empty()) {
        text = std::string(kSpeakerTag) + speaker + kEndTag + "：";
      }
      text += entry.text;
      break;
    }
    case Kind::Observe:
      text = Heading(kObserve) + entry.text;
      break;
    case Kind::Judge:
      text = Heading(kJudge) + entry.text;
      break;
    case Kind::EndCard:
      text = Heading(kEnding) + entry.speaker + "\n" + entry.text;
      break;
  }
  if (entry.answer) {
    text += std::string("\n") + kAnswerTag + kAnswer + *entry.answer + kEndTag;
  }
  return text;
}

bool HistoryPanel::IsOpen() const {
  return panel != nullptr && panel->ActiveSelf();
}

// Fill relies on this test: it uses plotManager and its screen without checking them again.
bool HistoryPanel::MayOpen() const {
  if (panel == nullptr || plotManager == nullptr || plotManager->ScreenPtr() == nullptr) {
    return false;
  }
  const bool settingsOpen = settingPanel != nullptr && settingPanel->ActiveSelf();
  return !settingsOpen && GalleryPanel::Current() == nullptr;
}

void HistoryPanel::Open() {
  if (IsOpen() || !MayOpen()) {
    return;
  }
  panel->SetActive(true);
  Fill();
  // Comes after Fill, as MaxScroll needs the new height.
  ScrollTo(MaxScroll());
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
}

void HistoryPanel::Close() {
  if (!IsOpen()) {
    return;
  }
  // Otherwise a drag cut off by closing could go on when the panel is next opened.
  dragging_ = false;
  panel->SetActive(false);
  ClearEntries();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
}

void HistoryPanel::Toggle() {
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void HistoryPanel::ClearEntries() {
  for (engine::SceneObject* entry : entries_) {
    // Hidden at once, so an old entry cannot show beside new ones should its destruction take
    // effect later.
    entry->SetActive(false);
    GetEngine().Destroy(entry);
  }
  entries_.clear();
  labels_.clear();
  contentHeight_ = 0.0f;
}

// On entry y is the distance from the top of the list down to the new entry; it then moves on past
// it, so a text 100 high adds 100 plus kEntryGap.
engine::TextLabel* HistoryPanel::AddEntry(const std::string& text, float& y) {
  engine::SceneObject* object = GetEngine().CreateObject("entry", content->Object());
  auto* rect = object->AddComponent<engine::UiRect>();
  rect->AnchorMin = rect->AnchorMax = {0.5f, 1.0f};
  rect->Pivot = {0.5f, 1.0f};
  auto* label = object->AddComponent<engine::TextLabel>(text);
  label->FontSize = kFontSize;
  label->WrapWidth = kEntryWidth;
  label->Alignment = engine::TextAlignment::Left;
  label->Color = kInk;
  if (TextScaler* scaler = TextScaler::Instance()) {
    scaler->Adopt(label);
  }
  // Measured only after the font size, the wrap width and the scaler have been applied, since the
  // height depends on them.
  const float height = label->Layout(GetEngine().GetBackend().Metrics()).Height;
  rect->Size = {kEntryWidth, height};
  rect->AnchoredPosition = {0.0f, -y};
  y += height + kEntryGap;
  entries_.push_back(object);
  labels_.push_back(label);
  return label;
}

void HistoryPanel::Fill() {
  ClearEntries();
  if (content == nullptr) {
    return;
  }
  const flow::PlotScreen* screen = plotManager->ScreenPtr().get();
  float y = kEntryGap;
  for (const flow::LoopHistory::Entry& entry : screen->History.Entries()) {
    AddEntry(EntryText(entry), y);
  }
  if (entries_.empty()) {
    AddEntry(kEmpty, y);
  }
  contentHeight_ = y;
  content->Size = {kEntryWidth, contentHeight_};
}

// With 1480 units in view, a list of 2000 can scroll by 520 and a list of 900 not at all.
float HistoryPanel::MaxScroll() const {
  const float shown = viewport != nullptr ? viewport->Size.y : 0.0f;
  return std::max(0.0f, contentHeight_ - shown);
}

void HistoryPanel::ScrollTo(float scroll) {
  scroll_ = std::clamp(scroll, 0.0f, MaxScroll());
  if (content != nullptr) {
    content->AnchoredPosition = {0.0f, scroll_};
  }
  PlaceThumb();
}

void HistoryPanel::PlaceThumb() {
  if (scrollThumb == nullptr || viewport == nullptr) {
    return;
  }
  const float shown = viewport->Size.y;
  const float max = MaxScroll();
  scrollThumb->Object()->SetActive(max > 0.0f);
  if (max <= 0.0f) {
    return;
  }
  const float height = std::clamp(shown * shown / contentHeight_, kThumbMinHeight, shown);
  const float travel = shown - height;
  const float top = shown / 2.0f - height / 2.0f;
  scrollThumb->Size = {kThumbWidth, height};
  scrollThumb->AnchoredPosition = {viewport->Size.x / 2.0f - kThumbWidth / 2.0f,
                                   top - travel * (scroll_ / max)};
}

bool HistoryPanel::Pressed(const char* key) const {
  const auto& keys = GetInput().KeysPressed();
  // Comparing the lengths first keeps std::equal from reading past the end of key. Case is
  // ignored, so "Escape" matches "escape".
  return std::any_of(keys.begin(), keys.end(), [key](const std::string& name) {
    return name.size() == std::char_traits<char>::length(key) &&
           std::equal(name.begin(), name.end(), key, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  });
}

bool HistoryPanel::InViewport(engine::Vector2 screenPoint) const {
  return viewport != nullptr && canvas != nullptr &&
         viewport->ContainsCanvasPoint(canvas->ScreenToCanvas(screenPoint));
}

void HistoryPanel::OnFrame() {
  if (!IsOpen()) {
    // Opening waits for the late moment, so that the keys of this frame reach the scene first.
    return;
  }
  DragStep();
  const float wheel = GetInput().WheelDelta();
  if (wheel != 0.0f) {
    // Up shows what came earlier.
    ScrollTo(scroll_ - wheel * kWheelStep);
  }
}

void HistoryPanel::DragStep() {
  const engine::Input& input = GetInput();
  // Used to turn screen distances into canvas units: at a factor of 0.5, a movement of 30 pixels
  // scrolls 60 units. A missing canvas or a factor of 0 falls back to 1, which avoids a division
  // by zero.
  const float scale =
      canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  // Touches take precedence; the mouse is read only in frames without any. Either way a drag has
  // to begin inside the viewport.
  if (input.TouchCount() > 0) {
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.Phase == engine::TouchPhase::Began) {
      dragging_ = InViewport(touch.Position);
    } else if (dragging_ && touch.Phase == engine::TouchPhase::Moved) {
      // A finger moving up pulls the later entries into view.
      ScrollTo(scroll_ + touch.DeltaPosition.y / scale);
    } else if (touch.Phase == engine::TouchPhase::Ended ||
               touch.Phase == engine::TouchPhase::Cancelled) {
      dragging_ = false;
    }
    return;
  }
  if (input.MouseButtonPressed()) {
    dragging_ = InViewport(input.MousePosition());
  } else if (dragging_ && input.MouseButtonHeld()) {
    ScrollTo(scroll_ + (input.MousePosition().y - lastPointer_.y) / scale);
  }
  if (!input.MouseButtonHeld()) {
    dragging_ = false;
  }
  lastPointer_ = input.MousePosition();
}

void HistoryPanel::OnLateFrame() {
  // The keys are read after every component's frame: the scene's own keys (escape for the
  // settings panel) have seen the panel as it was, so one press never does two things.
  if (IsOpen()) {
    if (Pressed("escape") || Pressed("back") || Pressed("h")) {
      Close();
    }
    return;
  }
  // Reached only if the panel was closed, so the press that closes it cannot open it again. The
  // wheel turn that opens it does not scroll it too, as OnFrame has already run.
  if (Pressed("h") || GetInput().WheelDelta() > 0.0f) {
    Open();
  }
}

}  // namespace lv::game
