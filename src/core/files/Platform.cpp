/*
 * Answers the platform question at compile time, from the compiler's target macro.
 */
#include "core/files/Platform.h"

namespace lv::core {

bool Platform::RunsOnAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

}  // namespace lv::core
