/*
 * Gathers the questions and the lines with options from a story's events. Collect takes the events
 * from PlayOrder, orders each event's nodes with a depth-first walk, and fills a site's common
 * fields before AddQuestion or AddLine adds the kind, the shown text and the options. Both helpers
 * read site.text, so it must be set before they are called.
 */
#include "StoryRewrites.h"

#include <algorithm>
#include <set>

#include "NodeLinks.h"
#include "PlayOrder.h"
#include "flow/presentation/QuestionMarkup.h"
#include "plot/nodes/DialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::story {
namespace {

// The event's node ids as a reader of the event meets them: a walk from the start node along
// the ways the game takes, each node's own ways in the order its record names them.
std::vector<std::string> NodesInReadingOrder(const plot::PlotUnit& event) {
  std::vector<std::string> order;
  std::set<std::string> seen;
  std::vector<std::string> stack;
  if (event.StartNodeId) {
    stack.push_back(*event.StartNodeId);
  }
  while (!stack.empty()) {
    const std::string id = stack.back();
    stack.pop_back();
    const auto node = event.FindNode(id);
    // An id can be on the stack several times when several nodes lead to it; the first pop wins,
    // which also ends the walk on events that loop back.
    if (!node || !seen.insert(id).second) {
      continue;
    }
    order.push_back(id);
    const auto links = NodeLinks::Of(*node);
    // Links are pushed last to first because the stack reverses them: for links B and C, C goes in
    // first, so B and what follows from it is read before C.
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
      if (link->followed && !link->target.empty() && seen.count(link->target) == 0) {
        stack.push_back(link->target);
      }
    }
  }
  // Nodes the walk missed, including targets of links not marked as followed, are added here so
  // their text is still listed.
  for (const auto& [id, node] : event.Nodes) {
    if (node && seen.insert(id).second) {
      order.push_back(id);
    }
  }
  return order;
}

RewriteOption OptionOf(const plot::Choice& choice) {
  return {choice.text.value_or(""), choice.replaceText.value_or(""), choice.nextNodeId.value_or(""),
          ""};
}

void AddQuestion(const plot::DialogueNode& node, const std::vector<std::string>& words,
                 RewriteSite& site) {
  site.kind = NodeLinks::IsObservation(node) ? RewriteKind::Observation : RewriteKind::Judgement;
  site.word = words.empty() ? "" : words.front();
  site.optionsHidden = words.empty();
  site.shown = flow::QuestionMarkup::MarkFirstWord(site.text, words);
  if (const plot::ChoiceList* options = NodeLinks::QuestionOptions(node)) {
    for (const auto& choice : *options) {
      if (choice) {
        RewriteOption option = OptionOf(*choice);
        // The replacement works on the marked text, not the raw one, since the marks show which
        // spans to replace.
        option.result = flow::QuestionMarkup::Rewrite(site.shown, option.replaceText);
        site.options.push_back(std::move(option));
      }
    }
  }
}

void AddLine(const plot::PlotDialogueNode& node, RewriteSite& site) {
  site.kind = RewriteKind::Line;
  site.shown = site.text;
  for (const auto& choice : node.Choices) {
    if (choice) {
      RewriteOption option = OptionOf(*choice);
      option.result = option.replaceText;  // the line is replaced whole
      site.options.push_back(std::move(option));
    }
  }
}

}  // namespace

const char* RewriteKindName(RewriteKind kind) {
  switch (kind) {
    case RewriteKind::Observation:
      return "observation";
    case RewriteKind::Judgement:
      return "judgement";
    case RewriteKind::Line:
      return "line";
  }
  return "?";
}

// Marking that changes nothing means the word was not found. Questions without a word are left out
// here because optionsHidden already covers them.
bool RewriteSite::NothingMarked() const {
  return kind != RewriteKind::Line && !optionsHidden && shown == text;
}

std::vector<RewriteSite> StoryRewrites::Collect(const LoadedStory& story) {
  std::vector<RewriteSite> sites;
  for (const EventSite& event : PlayOrder::Events(story)) {
    for (const std::string& id : NodesInReadingOrder(*event.event)) {
      const auto node = event.event->FindNode(id);
      const auto* dialogue = dynamic_cast<const plot::DialogueNode*>(node.get());
      const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(node.get());
      const std::vector<std::string>* words = node ? NodeLinks::QuestionWords(*node) : nullptr;
      // Passes over missing nodes, nodes without dialogue, dialogue that is neither a line nor a
      // question, and lines without choices. What remains is a line or has non-null words, so
      // dereferencing words below is valid.
      if (dialogue == nullptr || (line == nullptr && words == nullptr) ||
          (line != nullptr && line->Choices.empty())) {
        continue;
      }
      RewriteSite site;
      site.file = event.file;
      site.event = event.id;
      site.eventKind = event.kind;
      site.node = id;
      site.speaker = dialogue->speakerName.value_or("");
      site.text = dialogue->dialogueText.value_or("");
      if (line != nullptr) {
        AddLine(*line, site);
      } else {
        AddQuestion(*dialogue, *words, site);
      }
      // A line whose choices are all null ends up without options and is dropped, while a question
      // is kept even with none.
      if (!site.options.empty() || site.kind != RewriteKind::Line) {
        sites.push_back(std::move(site));
      }
    }
  }
  return sites;
}

}  // namespace lv::story
