/*
 * Keeps a filter's criteria in a fixed array whose first count_ slots are in use, and derives its
 * names, equality and order from them and the filter's texts. Appending only advances the count;
 * the caller then fills the slot through GetCriterion. Display and comparison both resolve field
 * references through the field collection when there is one.
 */
#include "model/filters/filter.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/resource_strings.h"
#include "core/text.h"
#include "model/fields/task_fields.h"
#include "model/string_ids.h"

namespace quel {

void CFilter::ClearCriteria() {
  for (FilterCriterion& criterion : criteria_) criterion.Clear();
  count_ = 0;
}

FilterCriterion& CFilter::GetCriterion(int index) {
  if (index < 0 || index >= kMaxFilterCriteria) throw std::out_of_range("filter criterion index");
  return criteria_[static_cast<std::size_t>(index)];
}

const FilterCriterion& CFilter::GetCriterion(int index) const {
  if (index < 0 || index >= kMaxFilterCriteria) throw std::out_of_range("filter criterion index");
  return criteria_[static_cast<std::size_t>(index)];
}

// The slot is handed out as it stands, not cleared, so values left in it remain until the caller
// overwrites them.
int CFilter::AppendCriterion() {
  if (count_ >= kMaxFilterCriteria) return -1;
  return count_++;
}

int CFilter::CurrentFieldId(const FilterCriterion& criterion) const {
  if (fields_ == nullptr) return criterion.FieldName.GetFieldId();
  return criterion.FieldName.FindCurrentId(*fields_);
}

std::string CFilter::GetDefinitionName() const {
  // Paths of either form are named: plans keep the ones written elsewhere.
  const std::size_t slash = name_.find_last_of("/\\");
  std::string name = slash == std::string::npos ? name_ : name_.substr(slash + 1);
  constexpr std::string_view kEnding = ".flt";
  // The strict comparison keeps a name that is nothing but the ending: "plans/Late.FLT" gives
  // "Late", while ".flt" stays ".flt".
  if (name.size() > kEnding.size() &&
      EqualsNoCase(std::string_view(name).substr(name.size() - kEnding.size()), kEnding)) {
    name.resize(name.size() - kEnding.size());
  }
  return name;
}

std::string CFilter::GetDisplayText() const {
  if (count_ == 0 || ignoreFilter_) return LoadResString(kStrNone);
  if (!description_.empty()) return description_;
  const FilterCriterion& first = criteria_[0];
  std::string text = fields_ != nullptr ? fields_->GetField(CurrentFieldId(first)).LongName
                                        : first.FieldName.GetName();
  if (count_ > 1) text += "...";
  return text;
}

bool CFilter::operator==(const CFilter& other) const {
  if (fields_ != other.fields_ || count_ != other.count_ || showParentTasks_ != other.showParentTasks_ ||
      caseSensitive_ != other.caseSensitive_ || ignoreFilter_ != other.ignoreFilter_ ||
      !EqualsNoCase(description_, other.description_) || !EqualsNoCase(name_, other.name_))
    return false;
  // Leftover values past the count take part, so filters with the same active criteria can still
  // compare unequal.
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    const FilterCriterion& a = criteria_[i];
    const FilterCriterion& b = other.criteria_[i];
    if (!EqualCriteria(a, CurrentFieldId(a), b, other.CurrentFieldId(b))) return false;
  }
  return true;
}

// Filters with equal descriptions are equivalent in this order even when operator== tells them
// apart, so a std::set using it would keep just one.
bool CFilter::operator<(const CFilter& other) const { return CompareNoCase(description_, other.description_) < 0; }

}  // namespace quel
