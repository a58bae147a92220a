#pragma once

#include <string>
#include <vector>

namespace lv::story {

enum class Severity { Error, Warning };

// One thing the checker reports: where (file relative to the content folder, event id and node
// id, each empty when it does not apply), how bad, a stable short code and a readable message.
struct Finding {
  Severity severity = Severity::Error;
  std::string file;
  std::string event;
  std::string node;
  std::string code;
  std::string message;

  bool operator==(const Finding&) const = default;
};

// The findings of one check, in the order the rules found them.
class Findings {
 public:
  void Add(Severity severity, std::string file, std::string event, std::string node,
           std::string code, std::string message);
  void Error(std::string file, std::string event, std::string node, std::string code,
             std::string message);
  void Warning(std::string file, std::string event, std::string node, std::string code,
               std::string message);

  const std::vector<Finding>& All() const { return findings_; }
  bool HasErrors() const;
  std::size_t Count(Severity severity) const;
  // Sorted by file, event, node, severity and code: the order of the printed report.
  std::vector<Finding> Sorted() const;

 private:
  std::vector<Finding> findings_;
};

const char* SeverityName(Severity severity);

}  // namespace lv::story
