/*
 * Times the rich-text parse and layout of the longest line the shipped story holds under a given
 * JSON key. The line is found by walking the story's files before the timed loop, so file reading
 * and JSON parsing stay out of the figure. Each captured benchmark pairs a key with the text box
 * whose font size and width the layout uses.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "game/scene/GameSceneLayout.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/TtfFont.h"
#include "platform/sdl/TtfTextMetrics.h"

namespace {

using namespace lv;

// Counts characters, not bytes: NextCodePoint moves pos past one code point per turn, so "他说" (six
// bytes of UTF-8) gives 2.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    engine::NextCodePoint(text, pos);
  }
  return count;
}

// Searches depth first and carries the best in longest across calls, so one string can gather the
// maximum over many files. Only a strictly longer text replaces it; of equals, the first met
// stays.
void FindLongest(const nlohmann::json& value, const std::string& key, std::string& longest) {
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (name == key && member.is_string() &&
          CodePoints(member.get<std::string>()) > CodePoints(longest)) {
        longest = member.get<std::string>();
      }
      FindLongest(member, key, longest);
    }
  } else if (value.is_array()) {
    for (const auto& member : value) {
      FindLongest(member, key, longest);
    }
  }
}

// The longest text under `key` in any file of the shipped story.
std::string LongestInStory(const std::string& key) {
  std::string longest;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LV_ASSETS_DIR "/story")) {
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "schema") {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions off, malformed JSON yields a discarded value, neither object nor array, so
    // that file adds nothing.
    FindLongest(nlohmann::json::parse(text, nullptr, false), key, longest);
  }
  return longest;
}

// Laying out the story's longest line of a kind in the box the game scene shows it in, with the
// bundled font's metrics, as a label does each time its text is set.
void BM_TextLayout(benchmark::State& state, const char* key, game::TextBox box) {
  // Declared before the font, so it is destroyed after it.
  const platform::SdlContext sdl(platform::SdlContext::Video::None);
  const platform::SdlFiles files(LV_ASSETS_DIR);
  std::string problem;
  const std::unique_ptr<platform::TtfFont> font = platform::FontLocator::Open(files, &problem);
  const std::string line = LongestInStory(key);
  if (!font || line.empty()) {
    state.SkipWithError("no bundled font or no such line in the story");
    return;
  }
  const platform::TtfTextMetrics metrics(font.get());
  for (auto _ : state) {
    auto layout =
        engine::TextLayout::Layout(engine::RichText::Parse(line, engine::Color::White()),
                                   box.FontSize, box.Width, engine::TextAlignment::Left, metrics);
    benchmark::DoNotOptimize(layout);
  }
  // Counts the raw line, markup tags included.
  state.SetLabel(std::to_string(CodePoints(line)) + " characters");
}
BENCHMARK_CAPTURE(BM_TextLayout, LongestDialogueLine, "dialogueText",
                  game::GameSceneLayout::kDialogue);
BENCHMARK_CAPTURE(BM_TextLayout, LongestEndingDescription, "Enddescription",
                  game::GameSceneLayout::kEndContent);

}  // namespace
