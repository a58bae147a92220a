/*
 * Checks the limits that ParseJson puts on its input and the layout WriteJson produces. Nesting
 * depth and members per object are bounded, and the tests probe both sides of each limit, as well
 * as strings whose content only looks like structure.
 */
#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace lv::core {
namespace {

TEST(ParseJson, BlankTextHoldsNoValue) {
  // The third text is a bare UTF-8 byte order mark. Blank input and a literal null cannot be told
  // apart afterwards.
  for (const char* text : {"", "   \n\t", "\xEF\xBB\xBF", "null"}) {
    EXPECT_TRUE(ParseJson(text).is_null()) << "text: '" << text << "'";
  }
}

TEST(ParseJson, KeepsMemberOrder) {
  Json value = ParseJson(R"({"b":1,"a":2,"c":3})");
  std::string order;
  for (auto it = value.begin(); it != value.end(); ++it) {
    order += it.key();
  }
  EXPECT_EQ(order, "bac");
}

struct BadText {
  const char* name;
  std::string text;
};

class ParseJsonRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(ParseJsonRejects, WithJsonError) {
  EXPECT_THROW(ParseJson(GetParam().text), JsonError);
}

// In \xC3\x28 the first byte announces a two-byte character, but 0x28 is no continuation byte;
// \x80 is one without a lead byte. 1e99999 is valid JSON grammar but too large for a double.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ParseJsonRejects,
    ::testing::Values(BadText{"truncated", R"({"a":)"}, BadText{"trailing", R"({} x)"},
                      BadText{"invalidUtf8InString", "{\"a\":\"\xC3\x28\"}"},
                      BadText{"loneContinuationByte", "[\"\x80\"]"},
                      BadText{"tooDeep", std::string(129, '[') + std::string(129, ']')},
                      BadText{"tooDeepUnclosed", std::string(100000, '{')},
                      BadText{"numberOverflow", "[1e99999]"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(ParseJson, AcceptsTheDeepestAllowedNesting) {
  const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_NO_THROW(ParseJson(text));
}

// For 2 it gives {"k0":1,"k1":1}. The keys are distinct, so the parsed size equals `count`.
std::string ObjectWithMembers(std::size_t count) {
  std::string text = "{";
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
  }
  return text + "}";
}

TEST(ParseJson, BoundsTheMembersOfOneObject) {
  EXPECT_EQ(ParseJson(ObjectWithMembers(kMaxJsonMembers)).size(), kMaxJsonMembers);
  EXPECT_THROW(ParseJson(ObjectWithMembers(kMaxJsonMembers + 1)), JsonError);
  // Long arrays and colons inside strings are not members.
  std::string array = "[1";
  for (std::size_t i = 0; i < 2 * kMaxJsonMembers; ++i) {
    array += ",1";
  }
  array += "]";
  EXPECT_NO_THROW(ParseJson(array));
  // A limit checked by counting colons in the raw text would wrongly refuse this single member.
  const std::string colons = "{\"a\":\"" + std::string(3 * kMaxJsonMembers, ':') + "\"}";
  EXPECT_EQ(ParseJson(colons).size(), 1u);
}

TEST(ParseJson, BracketsInsideStringsDoNotCountAsNesting) {
  // The escaped quote in the middle does not end the string. A scan that missed the backslash
  // would count the 500 braces after it as nesting.
  const std::string text = "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]";
  EXPECT_EQ(ParseJson(text).size(), 1u);
}

TEST(WriteJson, IndentsOneMemberPerLineAndKeepsUtf8) {
  Json value = Json::object();
  value["Name"] = "重黎";
  value["LoopNumber"] = 2;
  EXPECT_EQ(WriteJson(value), "{\n  \"Name\": \"重黎\",\n  \"LoopNumber\": 2\n}");
}

}  // namespace
}  // namespace lv::core
