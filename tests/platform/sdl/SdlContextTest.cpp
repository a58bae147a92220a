// The SDL context's start: the X input method starts without a compose table unless the player
// names one, and a run without a window leaves the variable alone.

#include "platform/sdl/SdlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lv::platform {
namespace {

// Puts an environment variable back as it was when the test ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      value_ = value;
    }
  }
  ~SavedVariable() {
    if (value_) {
      setenv(name_, value_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> value_;
};

std::string ComposeFileAfter(SdlContext::Video video) {
  const SdlContext context(video);
  EXPECT_TRUE(context.Ok()) << context.Error();
  const char* value = std::getenv("XCOMPOSEFILE");
  return value != nullptr ? value : "(unset)";
}

TEST(SdlContextTest, TheInputMethodGetsNoComposeTableUnlessThePlayerNamesOne) {
#if !defined(__linux__) || defined(__ANDROID__)
  GTEST_SKIP() << "no X input method here";
#endif
  const SavedVariable driver("SDL_VIDEODRIVER");
  const SavedVariable compose("XCOMPOSEFILE");
  setenv("SDL_VIDEODRIVER", "dummy", 1);

  unsetenv("XCOMPOSEFILE");
  EXPECT_EQ(ComposeFileAfter(SdlContext::Video::None), "(unset)") << "no window, no input method";
  EXPECT_EQ(ComposeFileAfter(SdlContext::Video::Window), "/dev/null");

  setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
  EXPECT_EQ(ComposeFileAfter(SdlContext::Video::Window), "/home/player/.XCompose");
}

}  // namespace
}  // namespace lv::platform
