#pragma once
// The records of a file a reader passed over, by kind: how many and the
// first few of each, so the import log can name them and the summary count
// them rather than the plan simply coming up short.
#include <cstddef>
#include <string>
#include <vector>

namespace quel {

class ImportPassedOver {
 public:
  // How many rows of one kind the log line names.
  static constexpr std::size_t kNamedRows = 3;

  // One more record of the kind (a string id) passed over; `row` says
  // which (its line, its key).
  void Add(unsigned int kind, std::string row);
  int Count() const { return total_; }
  bool Empty() const { return total_ == 0; }
  // One line per kind, in the order the kinds were first met: the count,
  // the kind's text and its first rows.
  std::vector<std::string> LogLines() const;
  // The kind's text of the first records passed over, for a refusal.
  std::string FirstKindText() const;

 private:
  struct Kind {
    unsigned int text = 0;
    int count = 0;
    std::vector<std::string> rows;
  };
  std::vector<Kind> kinds_;
  int total_ = 0;
};

}  // namespace quel
