/*
 * Builds the story with the game's loader, then reads each character file again by itself to
 * remember which file holds which character. The constructor does both, so the list that FileOf
 * searches is filled before a caller can ask.
 */
#include "LoadedStory.h"

#include <exception>

#include "core/files/LocalFiles.h"
#include "core/json/Json.h"
#include "data/Character.h"
#include "data/CharacterJson.h"
#include "data/DataManager.h"

namespace lv::story {
namespace {

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LoadedStory::LoadedStory(std::string contentDir)
    : contentDir_(std::move(contentDir)), folder_(contentDir_), story_(contentDir_) {
  ReadCharacterFiles();
}

LoadedStory::~LoadedStory() = default;

void LoadedStory::ReadCharacterFiles() {
  const std::string folder = contentDir_ + "/" + kCharactersFolder;
  std::vector<std::string> paths;
  try {
    if (folder_.DirectoryExists(folder)) {
      paths = folder_.ListFiles(folder, "*.json");
    }
  } catch (const std::exception&) {
    return;  // the loader has logged why the folder cannot be listed
  }
  for (const auto& path : paths) {
    // Kept even when reading fails, with a null character, so users of the list must test the
    // pointer first.
    CharacterFile file{std::string(kCharactersFolder) + "/" + FileName(path), nullptr};
    try {
      file.character =
          data::CharacterJson::Read(core::ParseJson(folder_.ReadAllText(path)), FileName(path));
    } catch (const std::exception&) {
      // Reported from the loader's own message.
    }
    characterFiles_.push_back(std::move(file));
  }
}

// Runs on past a match, so that a later file with the same id wins: held by a.json and then
// b.json, the id gives "Characters/b.json". An id found in no file gives just "Characters/".
std::string LoadedStory::FileOf(const std::string& characterId) const {
  std::string found;
  for (const auto& file : characterFiles_) {
    if (file.character && file.character->ID == characterId) {
      found = file.file;
    }
  }
  return found.empty() ? std::string(kCharactersFolder) + "/" : found;
}

}  // namespace lv::story
