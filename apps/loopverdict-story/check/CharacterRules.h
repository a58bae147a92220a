#pragma once

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// The rules of the story as a whole: the characters and endings the game relies on, each
// character's id lists against its tables, its part, repeated ids, events nothing leads to, and
// key characters whose part cannot be won.
class CharacterRules {
 public:
  static void Check(const StoryIndex& index, Findings& findings);

  // The characters and ending events the game starts or picks by id.
  static constexpr const char* kRequiredCharacters[] = {"cat0", "limingzhi0"};
  static constexpr const char* kRequiredEndings[] = {"1", "2", "3", "8", "9", "10"};

 private:
  static void CheckRequired(const StoryIndex& index, Findings& findings);
  static void CheckCharacter(const StoryIndex& index, const data::Character& character,
                             Findings& findings);
  static void CheckDuplicates(const StoryIndex& index, Findings& findings);
  static void CheckOrphans(const StoryIndex& index, Findings& findings);
  static void CheckKeyCharacter(const StoryIndex& index, const data::Character& character,
                                Findings& findings);
};

}  // namespace lv::story
