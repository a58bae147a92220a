/*
 * Checks the node graph of each event on its own: its links, the nodes the start leads to, loops
 * that show nothing, questions, effects and the ways an ending event can stop. NodeLinks supplies
 * the ways out of a node, and the rules differ in which of those they look at. The rules share no
 * state but the findings they add to, and they divide the cases so that one rule often leaves a
 * problem to another. Reachability and the ending rule use the same breadth-first walk from the
 * start node.
 */
#include "GraphRules.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>

#include "NodeLinks.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/NavigateNode.h"
#include "plot/nodes/ObverseDialogueNode.h"

namespace lv::story {
namespace {

const std::string& QuestionText(const plot::BaseNode& node) {
  // Returned by reference, so the fallback text has to be static to outlive the call.
  static const std::string kEmpty;
  if (const auto* q = dynamic_cast<const plot::ObverseDialogueNode*>(&node)) {
    return q->dialogueText ? *q->dialogueText : kEmpty;
  }
  if (const auto* judgement = dynamic_cast<const plot::JudgeDialogueNode*>(&node)) {
    return judgement->dialogueText ? *judgement->dialogueText : kEmpty;
  }
  return kEmpty;
}

// The nodes a walk from the start node reaches over the ways the game takes, in the order
// reached; empty when the start names no node. Null nodes are reached but lead nowhere.
std::vector<std::string> NodesReachedFromStart(const EventSite& site) {
  const auto& nodes = site.event->Nodes;
  const auto& start = site.event->StartNodeId;
  std::vector<std::string> reached;
  if (!start || !nodes.Contains(*start)) {
    return reached;
  }
  // Ids are marked when queued, not when visited, so a node with several ways in is queued once
  // and the walk ends even on a cycle.
  std::set<std::string> seen{*start};
  std::deque<std::string> queue{*start};
  while (!queue.empty()) {
    reached.push_back(queue.front());
    queue.pop_front();
    const auto* node = nodes.Find(reached.back());
    if (node == nullptr || !*node) {
      continue;
    }
    for (const auto& link : NodeLinks::Of(**node)) {
      // Targets that name no node are dropped here, so callers can look up each returned id
      // without testing for absence.
      if (link.followed && nodes.Contains(link.target) && seen.insert(link.target).second) {
        queue.push_back(link.target);
      }
    }
  }
  return reached;
}

}  // namespace

void GraphRules::Check(const StoryIndex& index, Findings& findings) {
  for (const auto& site : index.Events()) {
    CheckEvent(site, findings);
  }
}

void GraphRules::CheckEvent(const EventSite& site, Findings& findings) {
  CheckLinks(site, findings);
  CheckReachable(site, findings);
  CheckCycles(site, findings);
  CheckQuestions(site, findings);
  CheckEffects(site, findings);
  CheckEndingCard(site, findings);
}

void GraphRules::CheckLinks(const EventSite& site, Findings& findings) {
  const auto& nodes = site.event->Nodes;
  const auto& start = site.event->StartNodeId;
  if (start && !start->empty() && !nodes.Contains(*start)) {
    findings.Error(site.file, site.id, "", "bad-start",
                   "the start node \"" + *start + "\" is not a node of this event");
  }
  for (const auto& [id, node] : nodes) {
    if (!node) {
      continue;
    }
    for (const auto& link : NodeLinks::Of(*node)) {
      // An OK answer without its node is left to the question rule, and an empty target names
      // nothing that could be wrong.
      if (!link.okAnswer && !link.target.empty() && !nodes.Contains(link.target)) {
        findings.Error(site.file, site.id, id, "bad-node-id",
                       "the " + link.role + " names \"" + link.target +
                           "\", which is not a node of this event" +
                           (link.followed ? " (the event would end there)" : ""));
      }
    }
  }
}

void GraphRules::CheckReachable(const EventSite& site, Findings& findings) {
  const auto& nodes = site.event->Nodes;
  const auto& start = site.event->StartNodeId;
  if (!start || !nodes.Contains(*start)) {
    return;  // nothing is reachable; the start itself is reported
  }
  const std::vector<std::string> reached = NodesReachedFromStart(site);
  const std::set<std::string> seen(reached.begin(), reached.end());
  for (const auto& [id, node] : nodes) {
    // Null nodes count too: one that no path reaches is reported like any other.
    if (!seen.count(id)) {
      findings.Warning(site.file, site.id, id, "unreachable-node",
                       "no path from the start node \"" + *start + "\" reaches this node");
    }
  }
}

void GraphRules::CheckCycles(const EventSite& site, Findings& findings) {
  const auto& nodes = site.event->Nodes;
  // Depth-first over the advancing nodes only: a back edge closes a cycle the runner would walk
  // for ever without showing anything. The walk keeps its own stack, so that a long chain of
  // nodes cannot exhaust the program's.
  enum class Mark { Open, Done };
  // A node without a mark is unvisited, Open means it is on the current path, and Done means its
  // ways are fully explored. The marks last across all starts, so each advancing node is opened
  // once.
  std::unordered_map<std::string, Mark> marks;
  std::set<std::string> reported;
  struct Frame {
    std::string id;
    std::vector<std::string> next;
    // Index of the next target to try, which lets a frame resume where it stopped when the frames
    // above it are popped.
    std::size_t done = 0;
  };
  const auto advancing = [&](const std::string& id) {
    const auto* node = nodes.Find(id);
    return node != nullptr && *node && NodeLinks::OnlyAdvances(**node);
  };
  // Dereferences the looked-up node unchecked, so call it only for an id that advancing() has
  // accepted.
  const auto open = [&](std::vector<Frame>& path, const std::string& id) {
    marks[id] = Mark::Open;
    path.push_back({id, NodeLinks::AdvanceTargets(**nodes.Find(id)), 0});
  };
  for (const auto& [start, node] : nodes) {
    if (!advancing(start) || marks.count(start)) {
      continue;
    }
    std::vector<Frame> path;
    open(path, start);
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.done == frame.next.size()) {
        marks[frame.id] = Mark::Done;
        path.pop_back();
        continue;
      }
      // Must be a copy: open() pushes onto path, which can move the frames and leave the frame
      // reference dangling.
      const std::string next = frame.next[frame.done++];
      // A target that shows something, or that does not exist, breaks the chain and cannot be part
      // of a silent cycle.
      if (!advancing(next)) {
        continue;
      }
      const auto mark = marks.find(next);
      if (mark == marks.end()) {
        open(path, next);
      } else if (mark->second == Mark::Open && reported.insert(next).second) {
        // Name the cycle's nodes, the first few of a long one.
        constexpr std::ptrdiff_t kNamed = 12;
        const auto first =
            std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.id == next; });
        std::string cycle;
        for (auto it = first; it != path.end() && it - first < kNamed; ++it) {
          cycle += it->id + " -> ";
        }
        const auto length = path.end() - first;
        // A cycle of 12 nodes is named in full and closed with its first node; one of 13 shows 12
        // names and then the total.
        cycle += length > kNamed ? "… (" + std::to_string(length) + " nodes)" : next;
        findings.Error(site.file, site.id, next, "advance-cycle",
                       "these nodes only advance and lead back to each other, so the event "
                       "never shows anything: " +
                           cycle);
      }
    }
  }
}

void GraphRules::CheckQuestions(const EventSite& site, Findings& findings) {
  const auto& nodes = site.event->Nodes;
  for (const auto& [id, node] : nodes) {
    if (!node || !NodeLinks::IsQuestion(*node)) {
      continue;
    }
    if (!nodes.Contains(kOkAnswerNodeId)) {
      findings.Warning(site.file, site.id, id, "no-nochange",
                       "the question offers the OK answer, but the event has no \"noChange\" "
                       "node: the OK answer would end the event");
    }
    // Dereferenced without a test, so QuestionWords must give a list for each node that IsQuestion
    // accepts. The options, in contrast, may be null.
    const auto& words = *NodeLinks::QuestionWords(*node);
    const auto* options = NodeLinks::QuestionOptions(*node);
    if (words.empty()) {
      if (options != nullptr && !options->empty()) {
        findings.Warning(site.file, site.id, id, "options-hidden",
                         "the question has options but no word to replace, so no option is "
                         "ever shown");
      }
    } else if (words.front().empty() ||
               QuestionText(*node).find(words.front()) == std::string::npos) {
      // Only the first word is compared with the question. The empty word needs its own test,
      // because find would report it at position 0 as if it occurred.
      findings.Warning(site.file, site.id, id, "word-not-in-question",
                       "the first word to replace \"" + words.front() +
                           "\" does not occur in the question, so nothing is marked");
    }
  }
}

void GraphRules::CheckEffects(const EventSite& site, Findings& findings) {
  for (const auto& [id, node] : site.event->Nodes) {
    // The cast of a null node gives null as well, so it also covers empty entries.
    const auto* effects = dynamic_cast<const plot::EffectNode*>(node.get());
    if (effects == nullptr) {
      continue;
    }
    for (std::size_t i = 0; i < effects->Effects.size(); ++i) {
      const auto& name = effects->Effects[i].Name;
      if (!name || name->empty()) {
        findings.Error(site.file, site.id, id, "effect-no-name",
                       "effect " + std::to_string(i + 1) +
                           " has no Name: it has no place in any status table");
      }
    }
  }
}

void GraphRules::CheckEndingCard(const EventSite& site, Findings& findings) {
  if (site.kind != EventKind::End) {
    return;
  }
  const auto& nodes = site.event->Nodes;
  // The walk stops at the ending cards. A navigation leaves for another event, which is checked
  // on its own; an id that names no node is reported by the link rule.
  for (const std::string& id : NodesReachedFromStart(site)) {
    // The lookup cannot fail, as the walk returns only ids of this event, but the node behind the
    // id may still be null.
    const auto& node = *nodes.Find(id);
    if (!node || dynamic_cast<const plot::EndNode*>(node.get()) != nullptr ||
        dynamic_cast<const plot::NavigateNode*>(node.get()) != nullptr) {
      continue;
    }
    // The event ends here when the node names no way on, or an empty id as one of its ways.
    bool leadsOn = false;
    bool endsHere = false;
    for (const auto& link : NodeLinks::Of(*node)) {
      if (!link.followed || (link.okAnswer && !nodes.Contains(link.target))) {
        continue;  // the OK answer without "noChange" has its own warning
      }
      // One empty target is enough to report the node, even beside good ones: ways to "n2" and ""
      // set both flags. A target that names no node counts as leading on here, since the link rule
      // already reports it.
      endsHere = endsHere || link.target.empty();
      leadsOn = leadsOn || !link.target.empty();
    }
    if (endsHere || !leadsOn) {
      findings.Error(site.file, site.id, id, "ending-no-card",
                     "the ending event can end here without its ending card: the loop result "
                     "never comes, and the player can only abandon the loop");
    }
  }
}

}  // namespace lv::story
