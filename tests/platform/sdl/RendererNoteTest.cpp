// The note that sends a display whose OpenGL rasterises on the CPU to SDL's software renderer:
// when it is trusted, and that it never says more than was written.

#include "platform/sdl/RendererNote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

using lv::testing::ScratchFolder;

constexpr std::int64_t kLearned = 1'800'000'000;
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";

TEST(RendererNoteTest, ANoteIsTrustedForItsDisplayForAWeekFromWhenItWasLearned) {
  const RendererNote note("", "x11 :0");
  const std::string text = note.Text(kLlvmpipe, kLearned);
  const struct {
    const char* what;
    std::string text;
    std::int64_t now;
    bool trusted;
  } cases[] = {
      {"just written", text, kLearned, true},
      {"the last second of the week", text, kLearned + RendererNote::kTrustedSeconds - 1, true},
      {"a week old", text, kLearned + RendererNote::kTrustedSeconds, false},
      {"learned in the future (the clock was set back)", text, kLearned - 1, false},
      {"of another display", RendererNote("", "x11 :77").Text(kLlvmpipe, kLearned), kLearned,
       false},
      {"of another format", "loopverdict-renderer 2" + text.substr(text.find('\n')), kLearned,
       false},
      {"without its first line", text.substr(text.find('\n') + 1), kLearned, false},
      {"without a time", "loopverdict-renderer 1\ndisplay x11 :0\n", kLearned, false},
      {"with a time that is not a number",
       "loopverdict-renderer 1\ndisplay x11 :0\nlearned 1800000000s\n", kLearned, false},
      {"too long to be a note", text + std::string(5000, '#'), kLearned, false},
      {"empty", "", kLearned, false},
      {"lines in another order, no trailing line break",
       "loopverdict-renderer 1\nlearned 1800000000\ndisplay x11 :0", kLearned, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(note.TextSaysSoftwareGl(c.text, c.now), c.trusted) << c.what;
  }
}

TEST(RendererNoteTest, ANoteWrittenIsReadBackUntilItIsForgotten) {
  ScratchFolder scratch;
  const std::string path = scratch.PathOf("cache/loopverdict/renderer");
  const RendererNote note(path, "x11 :0");
  EXPECT_FALSE(note.SaysSoftwareGl(kLearned)) << "no note yet";

  ASSERT_TRUE(note.RememberSoftwareGl(kLlvmpipe, kLearned)) << "its folders are made";
  EXPECT_TRUE(note.SaysSoftwareGl(kLearned + 60));
  EXPECT_FALSE(RendererNote(path, "wayland wayland-0").SaysSoftwareGl(kLearned + 60));

  note.Forget();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(note.SaysSoftwareGl(kLearned + 60));
  note.Forget();  // nothing to remove: no harm
}

// The renderer string comes from the GL driver and the display name from the environment: a line
// break in either must not write a line of its own into the note.
TEST(RendererNoteTest, AValueWithALineBreakCannotWriteALineOfItsOwn) {
  ScratchFolder scratch;
  const std::string path = scratch.PathOf("renderer");
  const RendererNote forged(path, "x11 :0\ndisplay x11 :1");
  ASSERT_TRUE(forged.RememberSoftwareGl("llvmpipe\nlearned 1\ndisplay x11 :2", kLearned));

  EXPECT_FALSE(RendererNote(path, "x11 :1").SaysSoftwareGl(kLearned));
  EXPECT_FALSE(RendererNote(path, "x11 :2").SaysSoftwareGl(kLearned));
  EXPECT_TRUE(forged.SaysSoftwareGl(kLearned)) << "and the note still holds for its own display";
  EXPECT_EQ(forged.Text("a\rb", kLearned).find('\r'), std::string::npos);
}

TEST(RendererNoteTest, WithoutAPathNothingIsKept) {
  const RendererNote none("", "x11 :0");
  EXPECT_FALSE(none.RememberSoftwareGl(kLlvmpipe, kLearned));
  EXPECT_FALSE(none.SaysSoftwareGl(kLearned));
}

TEST(RendererNoteTest, ANoteThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  ScratchFolder scratch;
  // The note's folder is a file: neither the folder nor the note can be made.
  scratch.Write("cache", "not a folder");
  const RendererNote note(scratch.PathOf("cache/renderer"), "x11 :0");
  EXPECT_FALSE(note.RememberSoftwareGl(kLlvmpipe, kLearned));
  EXPECT_FALSE(note.SaysSoftwareGl(kLearned));
}

}  // namespace
}  // namespace lv::platform
