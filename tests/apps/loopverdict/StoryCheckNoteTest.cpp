/*
 * Checks the two halves of StoryCheckNote: a fingerprint computed from a story folder and the
 * program's file, and a note on disk that ties a passed check, with its warning, to one
 * fingerprint. The fingerprint tests work on real files in scratch folders, changing one thing and
 * comparing the results. The note tests pass plain numbers as fingerprints, so they need no story.
 * Refusals show up as an empty optional or as false, never as an exception the tests expect.
 */
#include "loopverdict/StoryCheckNote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/ScratchFolder.h"

namespace lv::app {
namespace {

namespace fs = std::filesystem;
using lv::testing::ScratchFolder;

// Arbitrary: the note tests only need one value and a neighbour that differs, which they get by
// adding 1.
constexpr std::uint64_t kFingerprint = 0x0123456789abcdefULL;

// A small story folder and a stand-in for the program's file.
class StoryCheckNoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("story/loop_events.json", "{\"loops\": [1, 2]}");
    scratch_.Write("story/end_events.json", "{}");
    scratch_.Write("story/Characters/a.json", "{\"name\": \"a\"}");
    program_ = scratch_.Write("program", "the program's bytes");
  }

  std::string Story() const { return scratch_.PathOf("story"); }
  // Reads the disk again on each call, so comparing two calls compares two separate readings.
  std::optional<std::uint64_t> Print() const {
    return StoryCheckNote::Fingerprint(Story(), program_);
  }

  ScratchFolder scratch_;
  std::string program_;
};

TEST_F(StoryCheckNoteTest, TheSameFilesGiveTheSameFingerprintAndAnyChangeANewOne) {
  const std::optional<std::uint64_t> before = Print();
  ASSERT_TRUE(before);
  EXPECT_EQ(Print(), before) << "read twice";

  struct Case {
    const char* change;
    std::function<void(ScratchFolder&, const std::string& program)> make;
  };
  // Each change must alter the fingerprint on its own, so every case starts from a fresh copy of
  // the same files.
  const Case cases[] = {
      {"a byte of a file, same size",
       [](ScratchFolder& s, const std::string&) {
         // Swapping 2 for 3 keeps the byte count, so comparing sizes alone would miss it.
         s.Write("story/loop_events.json", "{\"loops\": [1, 3]}");
       }},
      {"a file in a subfolder",
       [](ScratchFolder& s, const std::string&) {
         s.Write("story/Characters/a.json", "{\"name\": \"b\"}");
       }},
      {"a file renamed",
       [](ScratchFolder& s, const std::string&) {
         // The contents stay the same; only the name can make the difference.
         fs::rename(s.PathOf("story/end_events.json"), s.PathOf("story/end_events2.json"));
       }},
      {"an empty file added",
       [](ScratchFolder& s, const std::string&) { s.Write("story/Characters/new.json", ""); }},
      {"a file removed",
       [](ScratchFolder& s, const std::string&) {
         fs::remove(s.PathOf("story/Characters/a.json"));
       }},
      {"bytes moved from one file to the next",
       [](ScratchFolder& s, const std::string&) {
         // Taken in name order, the two files join to the same bytes before and after: "{}" then
         // "{..." against "{" then "}{...". A fingerprint of the joined contents alone would not
         // change, so the boundary between files has to count.
         s.Write("story/end_events.json", "{");
         s.Write("story/loop_events.json", "}{\"loops\": [1, 2]}");
       }},
      {"the program's file rewritten",
       [](ScratchFolder& s, const std::string& program) {
         // Leaves the bytes alone and moves only the modification time, by a fixed ten seconds, so
         // the case does not depend on how finely the file system keeps time.
         fs::last_write_time(program, fs::last_write_time(program) - std::chrono::seconds(10));
         (void)s;
       }},
  };
  for (const Case& c : cases) {
    ScratchFolder fresh;
    fresh.Write("story/loop_events.json", "{\"loops\": [1, 2]}");
    fresh.Write("story/end_events.json", "{}");
    fresh.Write("story/Characters/a.json", "{\"name\": \"a\"}");
    const std::string program = fresh.Write("program", "the program's bytes");
    const auto original = StoryCheckNote::Fingerprint(fresh.PathOf("story"), program);
    // Must stop here when empty, since both optionals are dereferenced below.
    ASSERT_TRUE(original) << c.change;
    c.make(fresh, program);
    const auto changed = StoryCheckNote::Fingerprint(fresh.PathOf("story"), program);
    ASSERT_TRUE(changed) << c.change;
    EXPECT_NE(*changed, *original) << c.change;
  }
}

TEST_F(StoryCheckNoteTest, NoFingerprintWithoutTheProgramsFileOrTheFolder) {
  EXPECT_FALSE(StoryCheckNote::Fingerprint(Story(), ""));
  EXPECT_FALSE(StoryCheckNote::Fingerprint(Story(), scratch_.PathOf("no-program")));
  EXPECT_FALSE(StoryCheckNote::Fingerprint(scratch_.PathOf("no-story"), program_));
  EXPECT_FALSE(StoryCheckNote::ProgramFile().empty()) << "this test's own executable";
}

TEST_F(StoryCheckNoteTest, ANoteSaysPassedOnlyForItsOwnFingerprint) {
  const StoryCheckNote note(scratch_.PathOf("cache/loopverdict/story-check"));
  // A marker text that shows whether a refused note touches the caller's string.
  std::string faults = "unchanged";
  EXPECT_FALSE(note.SaysPassed(kFingerprint, &faults)) << "no note yet";
  EXPECT_EQ(faults, "unchanged");

  ASSERT_TRUE(note.RememberPassed(kFingerprint, "played without one character"))
      << "its folder is made";
  EXPECT_TRUE(note.SaysPassed(kFingerprint, &faults));
  EXPECT_EQ(faults, "played without one character");
  EXPECT_FALSE(note.SaysPassed(kFingerprint + 1, &faults));

  // The string still holds the earlier warning, so finding it empty afterwards proves that a pass
  // without a warning overwrites it.
  ASSERT_TRUE(note.RememberPassed(kFingerprint + 1, ""));
  EXPECT_TRUE(note.SaysPassed(kFingerprint + 1, &faults));
  EXPECT_EQ(faults, "") << "a story that passed whole";
  EXPECT_FALSE(note.SaysPassed(kFingerprint, &faults)) << "the newer note replaced the older";
}

TEST_F(StoryCheckNoteTest, ADamagedOrForeignNoteIsNotTrusted) {
  // Every damaged text below is cut from or built on this valid one, so the check that it is
  // accepted has to come first; otherwise the refusals would prove nothing.
  const std::string good = StoryCheckNote::Text(kFingerprint, "a warning").value();
  ASSERT_TRUE(StoryCheckNote::TextSaysPassed(good, kFingerprint, nullptr));
  const std::string texts[] = {
      "",
      good.substr(0, good.size() - 1),  // cut: its last line break lost
      good.substr(0, good.find("faults")),
      good + "faults another\n",
      "loopverdict-story-check 2" + good.substr(good.find('\n')),
      "loopverdict-renderer 1\ndisplay x11 :0\n",
      good.substr(0, good.find("faults")) + "faults " + std::string(5000, 'x') + "\n",
  };
  for (const std::string& text : texts) {
    EXPECT_FALSE(StoryCheckNote::TextSaysPassed(text, kFingerprint, nullptr)) << text;
  }
}

TEST_F(StoryCheckNoteTest, AWarningThatIsNotOneShortLineIsNotKept) {
  const StoryCheckNote note(scratch_.PathOf("story-check"));
  EXPECT_FALSE(StoryCheckNote::Text(kFingerprint, "two\nlines"));
  // A lone carriage return counts as a line break too; otherwise a warning could pass for a
  // further line of the note.
  EXPECT_FALSE(note.RememberPassed(kFingerprint, "a line\rfaults forged"));
  // One byte over the limit, the shortest length that is refused for its size.
  EXPECT_FALSE(
      note.RememberPassed(kFingerprint, std::string(StoryCheckNote::kMaxFaultsBytes + 1, 'x')));
  // Refusal comes before any writing: not even an empty file is left behind.
  EXPECT_FALSE(fs::exists(scratch_.PathOf("story-check")));
}

TEST_F(StoryCheckNoteTest, WithoutAPathNothingIsReadOrWritten) {
  const StoryCheckNote none("");
  EXPECT_FALSE(none.Enabled());
  EXPECT_FALSE(none.RememberPassed(kFingerprint, ""));
  EXPECT_FALSE(none.SaysPassed(kFingerprint, nullptr));
}

}  // namespace
}  // namespace lv::app
