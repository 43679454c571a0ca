#pragma once
// The records of a file a reader passed over, by kind: how many and the
// first few of each, so the import log can name them and the summary count
// them rather than the plan simply coming up short.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quel {

// How many rows of one kind a log line names.
inline constexpr std::size_t kImportNamedRows = 3;

// A count of things and the first few of them, for one log line.
class ImportNamedRows {
 public:
  void Add(std::string row) {
    ++count_;
    if (rows_.size() < kImportNamedRows) rows_.push_back(std::move(row));
  }
  int Count() const { return count_; }
  // The first rows between the separators, "..." after them when there
  // are more.
  std::string Text(const std::string& separator) const {
    std::string text;
    for (const std::string& row : rows_) text += (text.empty() ? "" : separator) + row;
    if (static_cast<std::size_t>(count_) > rows_.size()) text += separator + "...";
    return text;
  }

 private:
  int count_ = 0;
  std::vector<std::string> rows_;
};

class ImportPassedOver {
 public:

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
    ImportNamedRows rows;
  };
  std::vector<Kind> kinds_;
  int total_ = 0;
};

}  // namespace quel
