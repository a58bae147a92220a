#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/json/JsonError.h"

namespace lv::plot::testing {

// Calls visit with every copy of valid in which one value (the root, a member or an element)
// has been replaced by a value of another kind: null, a fraction, text, an empty array or
// object, a boolean, a negative number, a number beyond 32 bits and zero.
inline void ForEachMutation(
    const core::Json& valid,
    const std::function<void(const core::Json& mutated, const std::string& where)>& visit) {
  using Pointer = core::Json::json_pointer;
  std::vector<Pointer> pointers;
  std::function<void(const core::Json&, const Pointer&)> collect = [&](const core::Json& json,
                                                                       const Pointer& at) {
    pointers.push_back(at);
    if (json.is_object()) {
      for (auto it = json.begin(); it != json.end(); ++it) {
        collect(it.value(), at / it.key());
      }
    } else if (json.is_array()) {
      for (std::size_t i = 0; i < json.size(); ++i) {
        collect(json[i], at / i);
      }
    }
  };
  collect(valid, Pointer());
  const core::Json replacements[] = {
      core::Json(nullptr),  core::Json(1.5),  core::Json("主角"), core::Json::array(),
      core::Json::object(), core::Json(true), core::Json(-1),     core::Json(std::int64_t{1} << 40),
      core::Json(0)};
  for (const auto& pointer : pointers) {
    for (const auto& replacement : replacements) {
      core::Json mutated = valid;
      mutated[pointer] = replacement;
      visit(mutated, pointer.to_string() + " = " + replacement.dump());
    }
  }
}

// Reads every mutation of valid with read: each must give a result, handed to use, or a
// core::JsonError; any other failure is a test failure. Both outcomes must occur, so the
// mutations reach members that may be absent and members that must have their type.
template <typename Read, typename Use>
void ExpectEveryMutationReadOrRejected(const core::Json& valid, Read read, Use use) {
  int accepted = 0;
  int rejected = 0;
  ForEachMutation(valid, [&](const core::Json& mutated, const std::string& where) {
    try {
      auto result = read(mutated);
      ++accepted;
      use(result, where);
    } catch (const core::JsonError&) {
      ++rejected;
    } catch (const std::exception& other) {
      ADD_FAILURE() << where << ": " << other.what();
    }
  });
  EXPECT_GT(accepted, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace lv::plot::testing
