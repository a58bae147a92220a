/*
 * Checks that JsonTreeBuilder, fed by nlohmann's SAX parser, gives the same tree and the same
 * errors as the library's own parse function, which serves as the reference throughout.
 */
#include "core/json/JsonTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace lv::core {
namespace {

// Take() comes after the parse has ended. The boolean result of sax_parse is not needed, because
// invalid text leaves here as an exception.
Json Build(const std::string& text) {
  JsonTreeBuilder builder;
  Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take();
}

// The tree, member order and value types included, is the one nlohmann's own parser builds.
TEST(JsonTreeBuilder, BuildsTheParsersOwnTree) {
  for (const std::string text : {
           R"({"b":1,"a":[2,{"z":null,"y":true}],"c":{"e":"x","d":[]}})",
           R"([[],[[]],{},[{}],"",0,-1,18446744073709551615,1.5e300,-0.0,false])",
           R"({"Nodes":{"n3":{"Id":"n3"},"n1":{"Id":"n1"},"n2":{"Id":"n2","Choices":[1,2,3]}}})",
           "{\"\xE5\x90\x8D\":\"\xE9\x87\x8C\\u7a7a\\n\"}",
           "  42  ",
           R"("just text")",
       }) {
    const Json expected = Json::parse(text);
    const Json built = Build(text);
    EXPECT_EQ(built, expected) << text;
    // Comparing the dumps adds to ==, which treats numbers such as 1 and 1.0 as equal.
    EXPECT_EQ(built.dump(), expected.dump()) << text;  // same order, same number types
  }
}

TEST(JsonTreeBuilder, RepeatedKeyKeepsItsFirstPlaceAndLastValue) {
  const std::string text = R"({"a":1,"b":2,"a":{"x":3}})";
  EXPECT_EQ(Build(text).dump(), Json::parse(text).dump());
  // The second "a" replaces the number 1 with an object, yet stays ahead of "b".
  EXPECT_EQ(Build(text).dump(), R"({"a":{"x":3},"b":2})");
}

TEST(JsonTreeBuilder, InvalidTextThrowsTheParsersOwnError) {
  for (const std::string text : {R"({"a":)", R"({} x)", "[1,]", "{\"a\":\"\xC3\x28\"}"}) {
    std::string expected;
    try {
      const Json parsed = Json::parse(text);
      ADD_FAILURE() << "the parser took " << parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
      expected = e.what();
    }
    // Stops here if the reference parser accepted the text, since ADD_FAILURE above does not end
    // the test.
    ASSERT_FALSE(expected.empty()) << text;
    try {
      (void)Build(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const nlohmann::json::parse_error& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
}

}  // namespace
}  // namespace lv::core
