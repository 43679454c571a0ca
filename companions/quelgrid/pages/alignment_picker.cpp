/*
 * Splits an alignment number into ticked flags and a rest, and joins the two again on Accept.
 * selected_ runs parallel to the list that Flags returns for the mode, so an entry index means the
 * same in both. Edits stay in selected_ and other_ until Accept; Result reads value_.
 */
#include "companions/quelgrid/pages/alignment_picker.h"

#include <cmath>
#include <limits>

#include "companions/quelgrid/model/column_settings.h"
#include "companions/quelgrid/pages/page_numbers.h"

namespace quel {

const std::vector<AlignmentPickerModel::Flag>& AlignmentPickerModel::Flags(Mode mode) {
  // "scSingleLine" stands before "scWordBreak", as the list always showed them.
  static const std::vector<Flag> text{{"scTxtCenter", 1},     {"scTxtRight", 2},       {"scTxtVCenter", 4},
                                      {"scTxtBottom", 8},     {"scSingleLine", 32},    {"scWordBreak", 16},
                                      {"scNoPrefix", 2048},   {"scWordEllipsis", 262144}, {"scCheck3D", 524288}};
  static const std::vector<Flag> picture{
      {"scPicCenter", 1}, {"scPicRight", 2}, {"scPicVCenter", 4}, {"scPicBottom", 8}, {"scStretch", 16}};
  return mode == Mode::Text ? text : picture;
}

AlignmentPickerModel::AlignmentPickerModel(Mode mode, const std::string& text) : mode_(mode) {
  double number = 0;
  if (ParseGridNumber(text, number)) {
    const double rounded = std::nearbyint(number);
    // The range is tested before the cast, since casting a double beyond int32 is undefined; such
    // a number leaves value_ at 0.
    if (rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()) {
      value_ = static_cast<std::int32_t>(rounded);
    }
  }
  std::int32_t rest = value_;
  for (const Flag& flag : Flags(mode)) {
    const bool set = (value_ & flag.value) != 0;
    selected_.push_back(set);
    // In text mode 69 ticks 1 and 4 and leaves 64 for other_.
    if (set) rest -= flag.value;
  }
  other_ = std::to_string(rest);
}

void AlignmentPickerModel::Clear() {
  selected_.assign(selected_.size(), false);
  other_.assign(1, '0');
}

void AlignmentPickerModel::Accept() {
  std::int32_t sum = 0;
  const std::vector<Flag>& flags = Flags(mode_);
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (selected_[i]) sum += flags[i].value;
  }
  const std::int32_t other = PageWhole(other_, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max())
                                 .value_or(0);
  // OR, not plus: a flag both ticked and typed counts once, so 1 with 65 gives 65.
  value_ = sum | other;
}

}  // namespace quel
