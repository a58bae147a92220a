#include "flow/SpeakerName.h"

#include <gtest/gtest.h>

namespace lv::flow {
namespace {

TEST(SpeakerNameTest, TheLabelDropsOneTrailingCharSuffixOnly) {
  const struct {
    const char* payload;
    const char* label;
  } cases[] = {
      {"重黎.char", "重黎"},
      {"林微.char", "林微"},
      {".char", ""},
      {"", ""},
      {"重黎", "重黎"},              // questions carry the name as written
      {"a.char.char", "a.char"},     // only the suffix the payload added
      {"重黎.charm", "重黎.charm"},  // not a suffix
      {"char", "char"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpeakerName::ForLabel(c.payload), c.label) << c.payload;
  }
}

}  // namespace
}  // namespace lv::flow
