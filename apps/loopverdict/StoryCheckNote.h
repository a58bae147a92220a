#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lv::app {

// What an earlier start found when it read the story before opening the window: a note in the
// per-user cache folder saying that the story, as its files were then, was found playable (with
// the warning the start printed, if any).
//
// Reading the whole story for that check is most of what a start does before its window (about
// 5 ms for the shipped story), and the game reads it again once it runs. The loader is the same
// for the same bytes, so a story whose files are byte for byte those of a check that passed, read
// by the same program, passes again: such a start prints the warning the note keeps and goes
// straight on. Any change to a file of the content folder (its bytes, its name, a file added or
// removed) or to the program's file makes a new fingerprint, and the story is checked again. A
// story that was refused leaves no note, so it is read and refused at every start.
//
// The note is three short lines ("loopverdict-story-check 1", then "fingerprint" and "faults").
// A note that cannot be read, is damaged, of another format or of another fingerprint is not
// trusted. Writing goes through a temporary renamed into place.
class StoryCheckNote {
 public:
  // Content folders beyond these are always checked: hashing them could take as long as the
  // check it would spare.
  static constexpr std::uintmax_t kMaxContentBytes = 64u * 1024u * 1024u;
  static constexpr std::size_t kMaxContentFiles = 10000;
  // A warning longer than this (or of more than one line) is not kept: the story is then checked
  // again at the next start, which prints it afresh.
  static constexpr std::size_t kMaxFaultsBytes = 2000;

  // path: the note's file (its folder is made when the note is written). An empty path keeps no
  // note: nothing is read or written.
  explicit StoryCheckNote(std::string path);

  bool Enabled() const { return !path_.empty(); }

  // The fingerprint of a check: every regular file under contentFolder (its path within the
  // folder, its size and its bytes, in the order of the paths), the folder as it was named (the
  // warning names it), and programFile's size and modification time. Nothing when a file cannot
  // be read, the folder is larger than the limits above, or programFile is empty or missing.
  static std::optional<std::uint64_t> Fingerprint(const std::string& contentFolder,
                                                  const std::string& programFile);
  // This process's own executable, or "" when the system does not say.
  static std::string ProgramFile();

  // Whether the note, read now, says that the story of this fingerprint passed; its warning
  // (empty when there was none) goes to faults.
  bool SaysPassed(std::uint64_t fingerprint, std::string* faults) const;
  // Writes the note: the story of this fingerprint passed, with this warning. False when it was
  // not written (no note, a warning that is not kept, or the file could not be written).
  bool RememberPassed(std::uint64_t fingerprint, std::string_view faults) const;

  // The note's text and its reading, apart from the file.
  static std::optional<std::string> Text(std::uint64_t fingerprint, std::string_view faults);
  static bool TextSaysPassed(std::string_view text, std::uint64_t fingerprint, std::string* faults);

 private:
  std::string path_;
};

}  // namespace lv::app
