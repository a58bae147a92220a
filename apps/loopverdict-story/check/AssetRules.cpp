/*
 * Checks the story's asset names against the sprite folders and its visible text against the font.
 * CheckSprites lists both folders once, then looks up the name in each character or background
 * change. CheckFont gathers the texts of each node, strips them to the characters that are drawn
 * and asks the font about each one. Missing pictures are warnings because the game has a fallback
 * for them, while missing glyphs are errors. Both rules only add to the findings they are given.
 */
#include "AssetRules.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "data/Character.h"
#include "data/DataManager.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/DialogueNode.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::story {
namespace {

// Sprite names of one atlas folder: file names without their extension.
std::set<std::string> SpriteNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // With an error code the iterator does not throw: a folder that is missing or cannot be opened
  // gives an empty set, so every name looked up in it is then reported.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    names.insert(it->path().stem().string());
  }
  return names;
}

// UTF-8 decoding of text the JSON reader has already checked; a stray byte reads as U+FFFD.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the sequence length. Zero marks a byte that cannot
    // start a character, such as the continuation byte 0x80.
    const int length = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 0;
    // A bad start byte or a sequence cut off by the end of the text costs one byte only, so
    // decoding picks up again at the very next byte.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask drops the length bits of the first byte, and each further byte adds six bits. For
    // E5 AE A1 the length is 3 and the mask 0x0F, so c goes from 5 to 0x16E and then to 0x5BA1.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The reverse of Decode for one character, used to quote it in a message: 0xE9 falls in the
// two-byte range and becomes C3 A9.
std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The texts of a node the player reads.
std::vector<std::string> ShownTexts(const plot::BaseNode& node) {
  std::vector<std::string> texts;
  const auto add = [&](const std::optional<std::string>& text) {
    if (text) {
      texts.push_back(*text);
    }
  };
  const auto addOptions = [&](const plot::ChoiceList& options) {
    for (const auto& option : options) {
      if (option) {
        add(option->text);
        add(option->replaceText);
      }
    }
  };
  // Tested apart from the chain below, so a node that matches both gives its spoken line as well
  // as its choices.
  if (const auto* line = dynamic_cast<const plot::DialogueNode*>(&node)) {
    add(line->speakerName);
    add(line->dialogueText);
  }
  if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(&node)) {
    addOptions(line->Choices);
  } else if (const auto* observation = dynamic_cast<const plot::ObverseDialogueNode*>(&node)) {
    // Choices of every key are gathered, since any of them may be shown depending on how the
    // player plays.
    for (const auto& [key, options] : observation->Bugs) {
      addOptions(options);
    }
  } else if (const auto* judgement = dynamic_cast<const plot::JudgeDialogueNode*>(&node)) {
    for (const auto& [key, options] : judgement->Bugs) {
      addOptions(options);
    }
  } else if (const auto* end = dynamic_cast<const plot::EndNode*>(&node)) {
    add(end->Endtitle);
    add(end->Enddescription);
  }
  return texts;
}

void ReportUndrawable(const FontCoverage& font, const std::vector<std::string>& texts,
                      const std::string& file, const std::string& event, const std::string& node,
                      Findings& findings) {
  // Collected over all the texts first, so a node gets one finding that names each missing
  // character once, in order of first appearance.
  std::u32string missing;
  for (const auto& text : texts) {
    for (char32_t c : AssetRules::DrawnCharacters(text)) {
      if (!font.Covers(c) && missing.find(c) == std::u32string::npos) {
        missing.push_back(c);
      }
    }
  }
  if (!missing.empty()) {
    std::string shown;
    for (char32_t c : missing) {
      shown += (shown.empty() ? "\"" : " \"") + Encode(c) + "\"";
    }
    findings.Error(file, event, node, "font-missing-glyph",
                   "the bundled font cannot draw " + shown);
  }
}

}  // namespace

std::u32string AssetRules::DrawnCharacters(const std::string& text) {
  std::u32string drawn;
  // Everything from '<' to the next '>' is skipped, whatever the tag says, and a '>' outside a tag
  // is drawn like other text. "a<color=red>b</color>c" gives a, b and c.
  bool inTag = false;
  for (char32_t c : Decode(text)) {
    if (c == U'<') {
      inTag = true;
    } else if (c == U'>' && inTag) {
      inTag = false;
    } else if (!inTag && c >= 0x20 && c != 0x7F) {
      drawn.push_back(c);
    }
  }
  return drawn;
}

void AssetRules::CheckSprites(const StoryIndex& index, const std::string& spritesDir,
                              Findings& findings) {
  if (spritesDir.empty()) {
    return;
  }
  const std::filesystem::path root(spritesDir);
  const auto portraits = SpriteNames(root / "characters");
  const auto backgrounds = SpriteNames(root / "backgrounds");
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      const auto* change = dynamic_cast<const plot::ChraNode*>(node.get());
      // The cast also gives null for an empty node pointer, so such nodes are passed over here
      // without a test of their own.
      if (change == nullptr) {
        continue;
      }
      // A change without an id is looked up as the empty name, so it is normally reported as
      // missing rather than skipped.
      const std::string name = change->ChraId.value_or("");
      if (change->changeType == plot::ChangeTypes::Character && !portraits.count(name)) {
        findings.Warning(site.file, site.id, id, "missing-portrait",
                         "no portrait \"" + name + "\" in " + (root / "characters").string() +
                             ": the game shows \"transparent\" instead");
      } else if (change->changeType == plot::ChangeTypes::Background && !backgrounds.count(name)) {
        findings.Warning(site.file, site.id, id, "missing-background",
                         "no background \"" + name + "\" in " + (root / "backgrounds").string() +
                             ": the game shows \"黑\" instead");
      }
    }
  }
}

void AssetRules::CheckFont(const StoryIndex& index, const FontCoverage& font, Findings& findings) {
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      // Needed because the node is dereferenced for ShownTexts.
      if (node) {
        ReportUndrawable(font, ShownTexts(*node), site.file, site.id, id, findings);
      }
    }
  }
  for (const auto& [id, character] : index.Story().Data().AllCharacters) {
    if (character && character->Name) {
      // A character's name belongs to no event or node, so those two fields stay empty and only
      // the file is named.
      ReportUndrawable(font, {*character->Name}, index.Story().FileOf(id), "", "", findings);
    }
  }
}

}  // namespace lv::story
