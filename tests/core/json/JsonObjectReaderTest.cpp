/*
 * Checks how typed members are read from a JSON object. The reader is built from a value and the
 * path of that value; lookups ignore case, absent or null members give nullopt, and a value of the
 * wrong type throws a JsonError that names the full path. The parameterized part covers the
 * borders of 32-bit integers.
 */
#include "core/json/JsonObjectReader.h"

#include <gtest/gtest.h>

namespace lv::core {
namespace {

TEST(JsonObjectReader, MatchesMembersWithoutRegardToCasePreferringExact) {
  // The exact spelling comes second in the text, so a reader that took the first caseless match
  // would return "a".
  Json value = ParseJson(R"({"nextnodeid":"a","NextNodeId":"b","SPEAKERNAME":"c"})");
  JsonObjectReader reader(value, "node");
  EXPECT_EQ(reader.String("NextNodeId"), "b");
  EXPECT_EQ(reader.String("speakerName"), "c");
  EXPECT_EQ(reader.String("missing"), std::nullopt);
}

TEST(JsonObjectReader, NullMembersCountAsAbsent) {
  Json value = ParseJson(R"({"Id":null,"Value":null})");
  JsonObjectReader reader(value, "");
  EXPECT_FALSE(reader.Has("Id"));
  EXPECT_EQ(reader.Int32("Value"), std::nullopt);
}

TEST(JsonObjectReader, RejectsANonObject) {
  EXPECT_THROW(JsonObjectReader(ParseJson("[1]"), "root"), JsonError);
  EXPECT_THROW(JsonObjectReader(ParseJson("null"), "root"), JsonError);
}

// `json` is raw JSON text for the member's value; `value` is ignored when `ok` is false.
struct IntCase {
  const char* name;
  const char* json;
  bool ok;
  std::int32_t value;
};

class Int32Reading : public ::testing::TestWithParam<IntCase> {};

TEST_P(Int32Reading, ChecksRangeAndFractions) {
  const auto& param = GetParam();
  Json value = ParseJson(std::string("{\"v\":") + param.json + "}");
  JsonObjectReader reader(value, "x");
  if (param.ok) {
    EXPECT_EQ(reader.Int32("v"), param.value);
  } else {
    EXPECT_THROW(reader.Int32("v"), JsonError);
  }
}

// The smallest value is written as -2147483647 - 1 because the minus sign applies after the
// literal, and 2147483648 does not fit in an int. "huge" is the largest unsigned 64-bit number,
// which a careless conversion would turn into -1. A float passes only if it has no fraction, as
// 3.0 does.
INSTANTIATE_TEST_SUITE_P(
    Values, Int32Reading,
    ::testing::Values(IntCase{"zero", "0", true, 0}, IntCase{"negative", "-5", true, -5},
                      IntCase{"max", "2147483647", true, 2147483647},
                      IntCase{"min", "-2147483648", true, -2147483647 - 1},
                      IntCase{"aboveMax", "2147483648", false, 0},
                      IntCase{"belowMin", "-2147483649", false, 0},
                      IntCase{"huge", "18446744073709551615", false, 0},
                      IntCase{"integralFloat", "3.0", true, 3},
                      IntCase{"fraction", "2.5", false, 0}, IntCase{"string", "\"3\"", false, 0},
                      IntCase{"bool", "true", false, 0}, IntCase{"array", "[1]", false, 0}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(JsonObjectReader, WrongTypesNameThePath) {
  Json value = ParseJson(R"({"Text":5,"Flag":"yes"})");
  JsonObjectReader reader(value, "Nodes.n1");
  try {
    reader.String("Text");
    FAIL() << "expected an error";
  } catch (const JsonError& e) {
    // The message joins the reader's path and the member name with a dot, then shows the offending
    // value.
    EXPECT_STREQ(e.what(), "Nodes.n1.Text: expected a string, got 5");
  }
  EXPECT_THROW(reader.Bool("Flag"), JsonError);
}

TEST(JsonObjectReader, EnumerationsFromIntegersOrNames) {
  Json value = ParseJson(R"({"a":2,"b":"Background","c":"keyword","d":9,"e":"Nope"})");
  JsonObjectReader reader(value, "");
  // Numbers need not be consecutive. Names match without regard to case, so "keyword" finds
  // KeyWord and gives 4, while an unknown name is an error because it has no number to keep.
  const auto names = {JsonObjectReader::EnumName{"Character", 0},
                      JsonObjectReader::EnumName{"Background", 1},
                      JsonObjectReader::EnumName{"KeyWord", 4}};
  EXPECT_EQ(reader.Enum("a", names), 2);
  EXPECT_EQ(reader.Enum("b", names), 1);
  EXPECT_EQ(reader.Enum("c", names), 4);
  EXPECT_EQ(reader.Enum("d", names), 9);  // values outside the names are kept
  EXPECT_THROW(reader.Enum("e", names), JsonError);
}

}  // namespace
}  // namespace lv::core
