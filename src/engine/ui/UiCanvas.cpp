/*
 * Converts between screen pixels and canvas units centred on zero, fitting the reference area to
 * the current screen size on every call.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace lv::engine {

void UiCanvas::OnCreate() {
  if (Object()->GetComponent<UiRect>() == nullptr) {
    Object()->AddComponent<UiRect>();
  }
}

Rect UiCanvas::CanvasRect() const {
  return {-ReferenceResolution.x * 0.5f, -ReferenceResolution.y * 0.5f, ReferenceResolution.x,
          ReferenceResolution.y};
}

float UiCanvas::ScaleFactor() const {
  const Rect vp = Camera::FitViewport(GetInput().ScreenSize(), ReferenceResolution);
  return ReferenceResolution.y > 0.0f ? vp.height / ReferenceResolution.y : 1.0f;
}

Vector2 UiCanvas::ScreenToCanvas(Vector2 screen) const {
  const Rect vp = Camera::FitViewport(GetInput().ScreenSize(), ReferenceResolution);
  // An empty viewport would make the divisions below divide by zero, so the origin is returned
  // instead.
  if (vp.width <= 0.0f || vp.height <= 0.0f) {
    return {};
  }
  // With a 1080 x 1920 viewport at (0, 0), screen point (540, 960) gives (0, 0), and (0, 0) gives
  // (-540, -960).
  return {((screen.x - vp.x) / vp.width - 0.5f) * ReferenceResolution.x,
          ((screen.y - vp.y) / vp.height - 0.5f) * ReferenceResolution.y};
}

Vector2 UiCanvas::CanvasToScreen(Vector2 canvas) const {
  const Rect vp = Camera::FitViewport(GetInput().ScreenSize(), ReferenceResolution);
  return {vp.x + (canvas.x / ReferenceResolution.x + 0.5f) * vp.width,
          vp.y + (canvas.y / ReferenceResolution.y + 0.5f) * vp.height};
}

}  // namespace lv::engine
