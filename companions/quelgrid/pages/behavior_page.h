#pragma once
// The "Behavior" property page without its window: redraw, split bar,
// adjust-last, focus, resizing, selection and scroll bar settings and the
// virtual page size of the first grid of the selection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

class IPrompt;
class QuelGrid;

class BehaviorPageModel {
 public:
  enum Number { kScrollBarSize, kVirtualPageSize, kNumberCount };
  enum List { kAdjustLast, kFocusRect, kResizeMode, kSelectMode, kScrollHBar, kScrollVBar, kScrollBarStyle, kListCount };
  enum Check { kRedraw, kResizingRows, kShowSplit, kSelectByRowCol, kCheckCount };
  static const char* NumberLabel(Number field);
  static const char* ListLabel(List field);
  static const char* CheckLabel(Check field);
  static const std::vector<std::string>& ListTexts(List field);

  explicit BehaviorPageModel(IPrompt* prompt = nullptr) : prompt_(prompt) {}

  void Load(const QuelGrid& grid);
  void Apply(QuelGrid& grid) const;

  const std::string& Text(Number field) const { return numbers_[field]; }
  void SetText(Number field, const std::string& text);
  bool Refused(Number field) const;
  int Position(List field) const { return lists_[field]; }
  // Smooth scrolling is refused for the vertical bar: the field goes back to
  // the grid's value with a warning (the page stays marked changed).
  void SetPosition(List field, int position);
  bool Ticked(Check field) const { return checks_[field]; }
  void SetTicked(Check field, bool ticked);

  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }

 private:
  IPrompt* prompt_;
  const QuelGrid* grid_ = nullptr;
  std::array<std::string, kNumberCount> numbers_{};
  std::array<int, kListCount> lists_{};
  std::array<bool, kCheckCount> checks_{};
  bool loading_ = false;
  bool changed_ = false;
};

}  // namespace quel
