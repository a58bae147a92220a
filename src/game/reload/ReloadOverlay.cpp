/*
 * Shows the outcome of a story reload as a text panel along the top of the screen. Create builds
 * the object tree and hides the panel; a call to Show replaces the text, fits the panel's height
 * to an estimated row count and sets hideAt_, and OnFrame hides the panel once engine time reaches
 * it. A negative hideAt_ means no hiding is due.
 */
#include "game/reload/ReloadOverlay.h"

#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::game {
namespace {

// Above every scene's own canvas.
constexpr std::int32_t kCanvasOrder = 1000;
// The panel along the top of the reference screen, and its text.
constexpr float kPanelWidth = 1040.0f;
constexpr float kLineHeight = 1.4f;  // of the font size
// Roughly how many Latin letters fill a row of the panel; a Chinese character takes two.
constexpr std::size_t kRowUnits = 46;
constexpr float kTopMargin = 20.0f;
constexpr float kFontSize = 40.0f;
constexpr float kTextMargin = 24.0f;

bool IsError(const std::string& line) {
  return line.rfind("error", 0) == 0;
}

// The rows a line wraps to on the panel, near enough for the panel's height.
std::size_t Rows(const std::string& line) {
  // Counts UTF-8 characters by their first bytes; bytes 0x80 to 0xBF continue a character and add
  // nothing. Ten letters and twenty Chinese characters make 50 units, so 50 / 46 + 1 = 2 rows, and
  // an empty line still takes one.
  std::size_t units = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      ++units;
    } else if (byte >= 0xC0) {
      units += 2;  // the first byte of a wide character
    }
  }
  return units / kRowUnits + 1;
}

}  // namespace

ReloadOverlay* ReloadOverlay::Create(engine::Engine& engine) {
  engine::SceneObject* root = engine.CreateObject("ReloadOverlay");
  root->AddComponent<engine::UiCanvas>()->SortingOrder = kCanvasOrder;
  engine.KeepAlive(root);

  engine::SceneObject* panel = engine.CreateObject("panel", root);
  auto* rect = panel->AddComponent<engine::UiRect>();
  // Anchor and pivot both sit at the top centre, so the panel grows downwards when Show changes
  // Size.y and its top edge stays put.
  rect->AnchorMin = rect->AnchorMax = {0.5f, 1.0f};
  rect->Pivot = {0.5f, 1.0f};
  rect->Size = {kPanelWidth, 2.0f * kTextMargin + kFontSize * kLineHeight};
  rect->AnchoredPosition = {0.0f, -kTopMargin};
  panel->AddComponent<engine::UiImage>()->Color = engine::Color{0.0f, 0.0f, 0.0f, 0.82f};

  engine::SceneObject* text = engine.CreateObject("text", panel);
  auto* textRect = text->AddComponent<engine::UiRect>();
  // Stretched over the panel, so Size is a difference from the panel's own: the margin holds at
  // whatever height Show sets.
  textRect->AnchorMin = {0.0f, 0.0f};
  textRect->AnchorMax = {1.0f, 1.0f};
  textRect->Size = {-2.0f * kTextMargin, -2.0f * kTextMargin};
  auto* label = text->AddComponent<engine::TextLabel>();
  label->FontSize = kFontSize;
  label->Alignment = engine::TextAlignment::Left;
  label->Color = engine::Color::White();

  auto* overlay = root->AddComponent<ReloadOverlay>();
  overlay->panel_ = panel;
  overlay->label_ = label;
  panel->SetActive(false);
  return overlay;
}

void ReloadOverlay::Show(const std::string& headline, const std::vector<std::string>& lines,
                         bool hasErrors) {
  std::string text = headline;
  std::size_t rows = Rows(headline);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == maxLines) {
      text += "\n… " + std::to_string(lines.size() - maxLines) + " more in the log";
      ++rows;
      break;
    }
    text += "\n" + (IsError(lines[i]) ? "<color=#ff6b6b>" + lines[i] + "</color>" : lines[i]);
    // Measured on the bare line, since the colour tags take no room on the panel.
    rows += Rows(lines[i]);
  }
  if (auto* rect = panel_->GetComponent<engine::UiRect>()) {
    rect->Size.y = 2.0f * kTextMargin + static_cast<float>(rows) * kFontSize * kLineHeight;
  }
  label_->SetText(std::move(text));
  panel_->SetActive(true);
  // Overwrites the earlier time, so an error panel also cancels the hiding a quiet one had due.
  hideAt_ = hasErrors ? -1.0 : GetEngine().Time() + quietSeconds;
}

bool ReloadOverlay::IsShown() const {
  return panel_ != nullptr && panel_->ActiveSelf();
}

const std::string& ReloadOverlay::Text() const {
  return label_->Text();
}

void ReloadOverlay::OnFrame() {
  if (hideAt_ >= 0.0 && GetEngine().Time() >= hideAt_) {
    hideAt_ = -1.0;
    panel_->SetActive(false);
  }
}

}  // namespace lv::game
