/*
 * Clamps the fill amount, so that 1.3 is stored as 1.
 */
#include "engine/ui/UiImage.h"

#include "engine/math/Scalar.h"

namespace lv::engine {

void UiImage::SetFillAmount(float amount) {
  FillAmount = Clamp01(amount);
}

}  // namespace lv::engine
