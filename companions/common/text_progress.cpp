#include "companions/common/text_progress.h"

#include <cmath>

namespace quel {

TextProgressState::Line* TextProgressState::LineAt(int index) {
  if (index < 1 || index > static_cast<int>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(index - 1)];
}

void TextProgressState::AddToDo(const std::string& text) { lines_.push_back({text, false}); }

void TextProgressState::Done(int index, const std::string& text) {
  int line = index;
  if (index == 0) {
    line = current_;
    ++current_;
  } else {
    current_ = index;
  }
  if (Line* entry = LineAt(line)) {
    if (!text.empty()) entry->text = text;
    entry->done = true;
  }
  selected_ = line;
  Changed();
}

void TextProgressState::UpdateToDo(int index, const std::string& text) {
  if (index != 0) current_ = index;
  if (Line* entry = LineAt(current_)) entry->text = text;
  selected_ = current_;
  Changed();
}

void TextProgressState::InitialisePercentComplete(int total) {
  itemsDone_ = 0;
  itemsTotal_ = total;
  percent_.clear();
  selected_ = current_;
  Changed();
}

void TextProgressState::UpdatePercentComplete() {
  ++itemsDone_;
  // A loop of no items is complete at once (the count would divide by zero).
  const double percent =
      itemsTotal_ > 0 ? std::nearbyint(static_cast<double>(itemsDone_) * 100.0 / itemsTotal_) : 100.0;
  percent_ = "(" + std::to_string(static_cast<long>(percent)) + "%)";
  Changed();
}

}  // namespace quel
