#include "loopverdict/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace lv::app {

bool ProcessExit::SkipsTeardown() {
#if defined(LV_SANITIZED) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;
#else
  return true;
#endif
}

void ProcessExit::WithoutTeardown(int status) {
  if (!SkipsTeardown()) {
    return;
  }
  // std::_Exit flushes nothing: the JSON lines on standard output are still in its buffer.
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace lv::app
