#include "game/gallery/GalleryEntries.h"

#include <algorithm>
#include <memory>

#include "data/DataManager.h"
#include "data/NewPlayerCollections.h"
#include "data/StoryCollections.h"
#include "plot/nodes/EndNode.h"

namespace lv::game {
namespace {

std::vector<GalleryEntry> FromTable(const data::FoundTable& table) {
  std::vector<GalleryEntry> entries;
  for (const auto& [name, found] : table) {
    entries.push_back({name, name});
  }
  return entries;
}

template <std::size_t N>
std::vector<GalleryEntry> FromCollection(const data::FoundAtStart (&collection)[N]) {
  std::vector<GalleryEntry> entries;
  for (const data::FoundAtStart& item : collection) {
    entries.push_back({item.name, item.name});
  }
  return entries;
}

// "结局1 猫还活着／天亮了": an ending that closes more than one part has a card per part.
std::string EndingText(const std::string& id, const plot::PlotUnit& event) {
  std::vector<std::string> titles;
  for (const auto& [nodeId, node] : event.Nodes) {
    const auto* end = dynamic_cast<const plot::EndNode*>(node.get());
    if (end != nullptr && end->Endtitle && !end->Endtitle->empty() &&
        std::find(titles.begin(), titles.end(), *end->Endtitle) == titles.end()) {
      titles.push_back(*end->Endtitle);
    }
  }
  std::string text = "结局" + id;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    text += (i == 0 ? " " : "／") + titles[i];
  }
  return text;
}

}  // namespace

std::vector<GalleryEntry> GalleryEntries::Bugs(const data::DataManager* data) {
  if (data != nullptr && data->Collections) {
    return FromTable(data->Collections->Bugs);
  }
  return FromCollection(data::kNewPlayerBugs);
}

std::vector<GalleryEntry> GalleryEntries::Keywords(const data::DataManager* data) {
  if (data != nullptr && data->Collections) {
    return FromTable(data->Collections->Keywords);
  }
  return FromCollection(data::kNewPlayerKeywords);
}

std::vector<GalleryEntry> GalleryEntries::Endings(const data::DataManager& data) {
  std::vector<GalleryEntry> entries;
  for (const auto& [id, event] : data.EndEvents) {
    if (event) {
      entries.push_back({id, EndingText(id, *event)});
    }
  }
  return entries;
}

}  // namespace lv::game
