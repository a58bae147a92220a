/*
 * Assembles a Json tree from parser events with a stack of unfinished containers. A start event
 * pushes an Open, values collect in the top one through Add, and an end event pops it and adds the
 * finished container to its parent, or makes it the root.
 */
#include "core/json/JsonTreeBuilder.h"

namespace lv::core {

bool JsonTreeBuilder::start_object(std::size_t /*elements*/) {
  open_.push_back(Open{true, {}, {}, {}});
  return true;
}

bool JsonTreeBuilder::key(std::string& name) {
  open_.back().key = std::move(name);
  return true;
}

bool JsonTreeBuilder::end_object() {
  // Popped before Add runs, so that Add sees the parent on top of the stack.
  Open done = std::move(open_.back());
  open_.pop_back();
  Json object(Json::value_t::object);
  auto& members = object.get_ref<Json::object_t&>();
  members.reserve(done.members.size());
  for (auto& [name, value] : done.members) {
    const auto placed = members.emplace(std::move(name), std::move(value));
    // For a repeated key emplace inserts nothing and leaves value unmoved, so it can still be
    // assigned: {"a":1,"b":2,"a":3} becomes a=3, b=2.
    if (!placed.second) {
      placed.first->second = std::move(value);
    }
  }
  return Add(std::move(object));
}

bool JsonTreeBuilder::start_array(std::size_t /*elements*/) {
  open_.push_back(Open{false, {}, {}, {}});
  return true;
}

bool JsonTreeBuilder::end_array() {
  Open done = std::move(open_.back());
  open_.pop_back();
  Json array(Json::value_t::array);
  array.get_ref<Json::array_t&>() = std::move(done.items);
  return Add(std::move(array));
}

bool JsonTreeBuilder::Add(Json value) {
  if (open_.empty()) {
    root_ = std::move(value);
  } else if (open_.back().isObject) {
    open_.back().members.emplace_back(std::move(open_.back().key), std::move(value));
  } else {
    open_.back().items.push_back(std::move(value));
  }
  return true;
}

}  // namespace lv::core
