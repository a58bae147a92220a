/*
 * Collects the findings of the rules in one list and answers questions about it. Error and Warning
 * both go through Add, which appends without looking for duplicates. Counting scans the list on
 * each call, so no separate totals need to be kept in step.
 */
#include "Finding.h"

#include <algorithm>
#include <tuple>

namespace lv::story {

void Findings::Add(Severity severity, std::string file, std::string event, std::string node,
                   std::string code, std::string message) {
  findings_.push_back({severity, std::move(file), std::move(event), std::move(node),
                       std::move(code), std::move(message)});
}

void Findings::Error(std::string file, std::string event, std::string node, std::string code,
                     std::string message) {
  Add(Severity::Error, std::move(file), std::move(event), std::move(node), std::move(code),
      std::move(message));
}

void Findings::Warning(std::string file, std::string event, std::string node, std::string code,
                       std::string message) {
  Add(Severity::Warning, std::move(file), std::move(event), std::move(node), std::move(code),
      std::move(message));
}

bool Findings::HasErrors() const {
  return Count(Severity::Error) > 0;
}

std::size_t Findings::Count(Severity severity) const {
  return static_cast<std::size_t>(
      std::count_if(findings_.begin(), findings_.end(),
                    [&](const Finding& f) { return f.severity == severity; }));
}

std::vector<Finding> Findings::Sorted() const {
  // Sorts a copy, so All() keeps the order in which the rules found things.
  std::vector<Finding> sorted = findings_;
  // Severity compares by its declaration order, which puts errors before warnings at the same
  // node. The message is no key: findings equal in the five keys stay in the order they were
  // added.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.event, a.node, a.severity, a.code) <
           std::tie(b.file, b.event, b.node, b.severity, b.code);
  });
  return sorted;
}

const char* SeverityName(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

}  // namespace lv::story
