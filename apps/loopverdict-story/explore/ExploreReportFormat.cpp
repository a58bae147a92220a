/*
 * Turns an explore report into three outputs: script files, a readable summary and one line of
 * JSON. The two printers share Count, which sets the names found against the full table. They
 * differ in length: the summary cuts long scripts through Shown, while the JSON and the files keep
 * them whole. The report is only read, so the outputs do not depend on each other or on their
 * order.
 */
#include "ExploreReportFormat.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/json/Json.h"

namespace lv::story {
namespace {

struct CollectionCount {
  std::size_t found = 0;
  std::vector<std::string> missing;
};

// Walks the table and not the found set, so a found name the table lacks is ignored and found plus
// missing equals the table's size. With the table a, b, c and the found names b and x, found is 1
// and missing holds a and c.
CollectionCount Count(const std::vector<std::string>& table, const std::set<std::string>& found) {
  CollectionCount count;
  for (const auto& name : table) {
    if (found.count(name)) {
      ++count.found;
    } else {
      count.missing.push_back(name);
    }
  }
  return count;
}

std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items) {
    joined += (joined.empty() ? "" : ", ") + item;
  }
  return joined;
}

// A script as one readable line; long ones are cut (the JSON form and --scripts hold them whole).
std::string Shown(const Script& script) {
  constexpr std::size_t kShownCommands = 30;
  // A script of 30 commands is shown whole; one of 42 shows its first 30 and then "12 more".
  if (script.size() <= kShownCommands) {
    return Join(script);
  }
  return Join(Script(script.begin(), script.begin() + kShownCommands)) + ", … (" +
         std::to_string(script.size() - kShownCommands) + " more; --scripts DIR writes it whole)";
}

// The key names the field that holds the problem's text: "state" for stuck runs, "message" for
// errors. Event and node are added together as soon as either is known, so one of them may be an
// empty string.
core::Json Problems(const std::vector<ScriptedProblem>& problems, const char* key) {
  // Starting from array() makes an empty list print as [] and not as null.
  core::Json list = core::Json::array();
  for (const auto& p : problems) {
    core::Json problem = {{key, p.what}, {"script", p.script}};
    if (!p.event.empty() || !p.node.empty()) {
      problem["event"] = p.event;
      problem["node"] = p.node;
    }
    list.push_back(std::move(problem));
  }
  return list;
}

core::Json Places(const std::vector<UnvisitedPlace>& places) {
  core::Json list = core::Json::array();
  for (const auto& place : places) {
    core::Json item = {{"file", place.file}, {"event", place.event}};
    // An unvisited event has no node, and the field is then left out instead of being written
    // empty.
    if (!place.node.empty()) {
      item["node"] = place.node;
    }
    list.push_back(std::move(item));
  }
  return list;
}

// "part 0: 3, part 2: 1"
std::string ByPart(const std::map<int, int>& runsByPart) {
  std::string text;
  for (const auto& [part, runs] : runsByPart) {
    text += (text.empty() ? "" : ", ") + std::string("part ") + std::to_string(part) + ": " +
            std::to_string(runs);
  }
  return text;
}

// One line per file: "  Characters/x.json: e1, e2/n3".
void PrintPlaces(const std::vector<UnvisitedPlace>& places, std::ostream& out) {
  std::string file;
  std::string line;
  for (const auto& place : places) {
    // Only neighbours are grouped, so places of one file must stand together in the list, or the
    // file gets several lines.
    if (place.file != file) {
      if (!line.empty()) {
        out << line << "\n";
      }
      file = place.file;
      line = "  " + file + ": ";
    } else {
      line += ", ";
    }
    line += place.event + (place.node.empty() ? "" : "/" + place.node);
  }
  // A line is printed when the file changes, so the last one is still waiting here.
  if (!line.empty()) {
    out << line << "\n";
  }
}

std::string Quoted(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items) {
    // The opening quote comes with the separator, the closing one with the item: a and b give "a",
    // "b".
    joined += (joined.empty() ? "\"" : ", \"") + item + "\"";
  }
  return joined;
}

bool WriteScript(const std::filesystem::path& path, const std::string& about, const Script& script,
                 std::string& error) {
  std::ofstream out(path);
  out << "# " << about << "\n";
  for (const auto& command : script) {
    out << command << "\n";
  }
  // Closing before the test flushes the buffer, so a full disk shows up in the stream's state, as
  // does a file that could not be opened.
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool ExploreReportFormat::WriteScripts(const ExploreReport& r, const std::string& folder,
                                       std::string& error) {
  std::error_code ec;
  // The error code is not looked at: without the folder, each script below fails to open and is
  // reported with its path.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path root(folder);
  bool ok = true;
  for (const auto& [id, ending] : r.endings) {
    // WriteScript stands to the left of && so that it runs even after an earlier failure, and one
    // bad file does not stop the rest. After several failures, error names the last one.
    ok = WriteScript(root / ("ending-" + id + ".txt"), "reaches the ending " + id, ending.script,
                     error) &&
         ok;
  }
  for (std::size_t i = 0; i < r.stuck.size(); ++i) {
    // The index is raised by one so that the file names count from 1: the first stuck state goes
    // to "stuck-1.txt".
    ok = WriteScript(root / ("stuck-" + std::to_string(i + 1) + ".txt"),
                     "leaves the flow stuck in " + r.stuck[i].what + ", last at " +
                         r.stuck[i].event + "/" + r.stuck[i].node,
                     r.stuck[i].script, error) &&
         ok;
  }
  for (std::size_t i = 0; i < r.errors.size(); ++i) {
    ok = WriteScript(root / ("error-" + std::to_string(i + 1) + ".txt"),
                     "leads to: " + r.errors[i].what, r.errors[i].script, error) &&
         ok;
  }
  return ok;
}

void ExploreReportFormat::PrintHuman(const ExploreReport& r, std::ostream& out) {
  out << "explored " << r.runs << (r.runs == 1 ? " run" : " runs") << "\n";
  for (const auto& [id, ending] : r.endings) {
    out << "ending \"" << id << "\": reached in " << ending.runs
        << (ending.runs == 1 ? " run" : " runs") << " (" << ByPart(ending.runsByPart)
        << "); shortest script (" << ending.script.size() << " commands): " << Shown(ending.script)
        << "\n";
  }
  if (r.endings.empty()) {
    out << "no ending reached\n";
  }
  if (!r.endingsNotReached.empty()) {
    out << "endings never reached: " << Quoted(r.endingsNotReached) << "\n";
  }
  const auto keywords = Count(r.keywordTable, r.keywordsFound);
  const auto bugs = Count(r.bugTable, r.bugsFound);
  // The list of missing names is added only when there is one, so a complete collection ends after
  // its total.
  out << "keywords found: " << keywords.found << " of " << r.keywordTable.size()
      << (keywords.missing.empty() ? "" : "; never found: " + Join(keywords.missing)) << "\n";
  out << "BUGs found: " << bugs.found << " of " << r.bugTable.size()
      << (bugs.missing.empty() ? "" : "; never found: " + Join(bugs.missing)) << "\n";
  out << "events visited: " << r.eventsVisited << " of " << r.eventsTotal
      << "; nodes visited: " << r.nodesVisited << " of " << r.nodesTotal << "\n";
  if (!r.unvisitedEvents.empty()) {
    out << "events never visited:\n";
    PrintPlaces(r.unvisitedEvents, out);
  }
  if (!r.unvisitedNodes.empty()) {
    out << "nodes never visited in visited events:\n";
    PrintPlaces(r.unvisitedNodes, out);
  }
  for (const auto& stuck : r.stuck) {
    out << "stuck in state " << stuck.what << ", last at " << stuck.event << "/" << stuck.node
        << " after: " << Shown(stuck.script) << "\n";
  }
  for (const auto& error : r.errors) {
    out << "error: " << error.what << " after: " << Shown(error.script) << "\n";
  }
  // RunExploreCommand takes its exit status from the same HasProblems, so this last line and the
  // status agree.
  out << (r.HasProblems() ? "problems found\n" : "no stuck state and no error\n");
}

void ExploreReportFormat::PrintJson(const ExploreReport& r, std::ostream& out) {
  // Starting from object() keeps "endings" an empty object when none was reached, where a default
  // value would print as null.
  core::Json endings = core::Json::object();
  for (const auto& [id, ending] : r.endings) {
    core::Json parts = core::Json::object();
    for (const auto& [part, runs] : ending.runsByPart) {
      // JSON keys are strings, so part 2 is filed under "2".
      parts[std::to_string(part)] = runs;
    }
    endings[id] = {{"runs", ending.runs}, {"script", ending.script}, {"parts", parts}};
  }
  const auto keywords = Count(r.keywordTable, r.keywordsFound);
  const auto bugs = Count(r.bugTable, r.bugsFound);
  // The library makes an object of a braced list when each element is a pair that starts with a
  // string, and an array of other lists. An entry of another shape at one level would therefore
  // change that whole level.
  const core::Json summary = {
      {"runs", r.runs},
      {"endings", endings},
      {"keywords",
       {{"found", keywords.found},
        {"total", r.keywordTable.size()},
        {"missing", keywords.missing}}},
      {"bugs", {{"found", bugs.found}, {"total", r.bugTable.size()}, {"missing", bugs.missing}}},
      {"events", {{"visited", r.eventsVisited}, {"total", r.eventsTotal}}},
      {"nodes", {{"visited", r.nodesVisited}, {"total", r.nodesTotal}}},
      {"unvisited",
       {{"events", Places(r.unvisitedEvents)},
        {"nodes", Places(r.unvisitedNodes)},
        {"endings", r.endingsNotReached}}},
      {"stuck", Problems(r.stuck, "state")},
      {"errors", Problems(r.errors, "message")}};
  // The -1 keeps the summary on one line, as a reader of JSON Lines expects. The replace handler
  // puts the Unicode replacement character in place of invalid UTF-8, for which dump would throw
  // by default; story text or ids may reach this point unchecked.
  out << summary.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
}

}  // namespace lv::story
