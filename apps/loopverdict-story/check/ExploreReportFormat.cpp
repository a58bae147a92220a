/*
 * Turns a finished exploration report into text for people or into one JSON object for programs.
 * Both forms work out the collection figures with the same Count helper, so their totals and
 * missing names agree. Neither changes the report; they only write to the given stream.
 */
#include "ExploreReportFormat.h"

#include "core/Json.h"

namespace lv::story {
namespace {

struct CollectionCount {
  std::size_t found = 0;
  std::vector<std::string> missing;
};

// Walks the table, not the found set, so found plus missing equals the table's size and the
// missing names keep table order. With the table a, b, c and the found names b and x, the result
// is one found and a, c missing; x is ignored.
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

// The key names the field that holds the problem's text, so stuck states and errors share one
// layout.
core::Json Problems(const std::vector<ScriptedProblem>& problems, const char* key) {
  // Starts as an explicit array, so that no problems print as [] and not as null.
  core::Json list = core::Json::array();
  for (const auto& p : problems) {
    list.push_back({{key, p.what}, {"script", p.script}});
  }
  return list;
}

}  // namespace

void ExploreReportFormat::PrintHuman(const ExploreReport& r, std::ostream& out) {
  out << "explored " << r.runs << (r.runs == 1 ? " run" : " runs") << "\n";
  for (const auto& [id, ending] : r.endings) {
    out << "ending \"" << id << "\": reached in " << ending.runs
        << (ending.runs == 1 ? " run" : " runs") << "; shortest script (" << ending.script.size()
        << " commands): " << Join(ending.script) << "\n";
  }
  if (r.endings.empty()) {
    out << "no ending reached\n";
  }
  const auto keywords = Count(r.keywordTable, r.keywordsFound);
  const auto bugs = Count(r.bugTable, r.bugsFound);
  out << "keywords found: " << keywords.found << " of " << r.keywordTable.size()
      << (keywords.missing.empty() ? "" : "; never found: " + Join(keywords.missing)) << "\n";
  out << "BUGs found: " << bugs.found << " of " << r.bugTable.size()
      << (bugs.missing.empty() ? "" : "; never found: " + Join(bugs.missing)) << "\n";
  out << "events visited: " << r.eventsVisited << " of " << r.eventsTotal
      << "; nodes visited: " << r.nodesVisited << " of " << r.nodesTotal << "\n";
  for (const auto& stuck : r.stuck) {
    out << "stuck in state " << stuck.what << " after: " << Join(stuck.script) << "\n";
  }
  for (const auto& error : r.errors) {
    out << "error: " << error.what << " after: " << Join(error.script) << "\n";
  }
  out << (r.HasProblems() ? "problems found\n" : "no stuck state and no error\n");
}

void ExploreReportFormat::PrintJson(const ExploreReport& r, std::ostream& out) {
  // An explicit object for the same reason: without endings the field is {} and not null.
  core::Json endings = core::Json::object();
  for (const auto& [id, ending] : r.endings) {
    endings[id] = {{"runs", ending.runs}, {"script", ending.script}};
  }
  const auto keywords = Count(r.keywordTable, r.keywordsFound);
  const auto bugs = Count(r.bugTable, r.bugsFound);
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
      {"stuck", Problems(r.stuck, "state")},
      {"errors", Problems(r.errors, "message")}};
  // Indent -1 keeps the object on one line. The replace handler puts a substitute character for
  // invalid UTF-8, where the default handler would throw and lose the whole summary.
  out << summary.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
}

}  // namespace lv::story
