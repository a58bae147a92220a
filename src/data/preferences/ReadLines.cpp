/*
 * Keeps a sorted set of event and node id pairs in memory and moves it to and from JSON through
 * UserJsonFile, with changed_ marking whether Add has put in a pair since the last load or
 * successful save.
 */
#include "data/preferences/ReadLines.h"

#include <filesystem>

namespace lv::data {

namespace {
constexpr int kVersion = 1;
}

ReadLines::ReadLines(const std::string& userFolder, core::FileOps& ops)
    : file_((std::filesystem::path(userFolder) / kFileName).string(), "已读台词", false, ops) {}

void ReadLines::Load() {
  lines_.clear();
  changed_ = false;
  if (const std::optional<core::Json> root = file_.Read()) {
    ReadFrom(*root);
  }
}

void ReadLines::ReadFrom(const core::Json& root) {
  if (!root.is_object() || !root.contains("lines") || !root["lines"].is_object()) {
    return;
  }
  for (const auto& [eventId, nodes] : root["lines"].items()) {
    if (!nodes.is_array()) {
      continue;
    }
    for (const core::Json& node : nodes) {
      if (node.is_string()) {
        lines_.emplace(eventId, node.get<std::string>());
      }
    }
  }
}

core::Json ReadLines::ToJson() const {
  core::Json lines = core::Json::object();
  for (const auto& [eventId, nodeId] : lines_) {
    // A new event id starts as a null value, which push_back turns into an array: the pairs (a, 1)
    // and (a, 2) become "a": ["1", "2"].
    lines[eventId].push_back(nodeId);
  }
  return core::Json{{"version", kVersion}, {"lines", std::move(lines)}};
}

bool ReadLines::Save() {
  if (!changed_) {
    return true;
  }
  if (!file_.Write(ToJson())) {
    return false;
  }
  // Cleared only once the write has succeeded, so after a failure the next Save tries again.
  changed_ = false;
  return true;
}

bool ReadLines::Contains(const std::string& eventId, const std::string& nodeId) const {
  return lines_.count({eventId, nodeId}) > 0;
}

bool ReadLines::Add(const std::string& eventId, const std::string& nodeId) {
  const bool added = lines_.emplace(eventId, nodeId).second;
  changed_ = changed_ || added;
  return added;
}

}  // namespace lv::data
