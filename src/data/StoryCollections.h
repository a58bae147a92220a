#pragma once

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "data/Player.h"

namespace lv::data {

// A story's own keywords and BUGs, read from "collections.json" in the content folder: each list
// in order, with the entries a new player knows from the start marked true. A story without the
// file uses the fixed tables of the shipped story.
//
// File form: {"Keywords": {"喵喵喵": false, "李老师": true, …}, "Bugs": {"无意": true, …}}.
class StoryCollections {
 public:
  static constexpr const char* kFileName = "collections.json";

  FoundTable Keywords;
  FoundTable Bugs;

  // nullptr for the JSON text null; JsonError for anything but an object of two tables of
  // booleans.
  static std::shared_ptr<StoryCollections> Read(const core::Json& json);
};

}  // namespace lv::data
