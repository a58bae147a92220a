#pragma once

#include <string>
#include <vector>

namespace lv::data {
class DataManager;
}

namespace lv::game {

// One collectable as a gallery lists it: its key in the player's table and the text shown once
// it is found.
struct GalleryEntry {
  std::string Id;
  std::string Text;
};

// The collectables the galleries list, taken from the collections themselves: every BUG and
// keyword of a new game's tables (the story's own lists when it brings them, the shipped story's
// otherwise: the keys the story grants), and every ending event of the content with the titles
// of its ending cards.
struct GalleryEntries {
  static std::vector<GalleryEntry> Bugs(const data::DataManager* data);
  static std::vector<GalleryEntry> Keywords(const data::DataManager* data);
  static std::vector<GalleryEntry> Endings(const data::DataManager& data);
};

}  // namespace lv::game
