#pragma once
// The rules of the "Select Project" question that the project database
// reader asks when a database holds more than one project: which names are
// offered, in which order, which is preselected and what a confirmation
// chooses. The dialog shows the lines; tests use the rules alone.
#include <string>
#include <vector>

namespace quel {

class ProjectChoiceList {
 public:
  struct Line {
    std::string name;
    // 1-based number of the project (its position in the given names + 1).
    int project = 0;
  };

  // Offers every non-empty name, sorted by text without regard to case
  // (equal texts keep their order), and selects the first line.
  explicit ProjectChoiceList(const std::vector<std::string>& names);

  const std::vector<Line>& GetLines() const { return lines_; }
  // -1: no line selected.
  int GetSelectedLine() const { return selected_; }
  void Select(int line);
  // OK or a double click: with a line selected, that line's project is
  // chosen and the answer is true; without one nothing happens (false).
  bool Confirm();
  // The chosen project; 1 until a choice was confirmed.
  int GetChosenProject() const { return chosen_; }

 private:
  std::vector<Line> lines_;
  int selected_ = -1;
  int chosen_ = 1;
};

}  // namespace quel
