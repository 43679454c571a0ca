// The native form of a filter, exchanged through the value archive (every
// value one archive text).
#include <algorithm>
#include <string>

#include "model/filters/filter.h"
#include "model/filters/filter_form_errors.h"
#include "platform/value_archive.h"

namespace quel {

namespace {

// Passed with checkpoints 1, 2 and 3, which stand at the same places when storing and loading:
// before the header, before the criteria and after them.
constexpr std::string_view kFilterCheckModule = "filter";

// Reads one criterion in stored order; false when its field text names no
// field (the criterion's other values are read all the same, so the stream
// stays in place).
bool LoadCriterion(CValueArchive& archive, FilterCriterion& criterion, std::string& fieldText) {
  // This order must mirror the storing loop in Serialize, because each value is read from the
  // place where it was written.
  archive.SerializeDouble(criterion.SelDouble);
  archive.SerializeLong(criterion.Logic);
  archive.SerializeLong(criterion.Test);
  archive.SerializeString(fieldText);
  archive.SerializeLong(criterion.Position);
  archive.SerializeLong(criterion.SelLong);
  archive.SerializeString(criterion.Selection);
  return ParseStoredFieldText(fieldText, criterion.FieldName);
}

}  // namespace

bool CFilter::Serialize(CArchive& archive, std::string* error) {
  CValueArchive values;
  values.Attach(archive);
  return Serialize(values, error);
}

// Storing writes from the members; loading goes through LoadNative without a place for dropped
// criteria, so one bad field text refuses the whole form.
bool CFilter::Serialize(CValueArchive& archive, std::string* error) {
  if (archive.IsStoring()) {
    archive.Checkpoint(kFilterCheckModule, 1);
    int showParentTasks = showParentTasks_ ? 1 : 0;
    int caseSensitive = caseSensitive_ ? 1 : 0;
    int ignoreFilter = ignoreFilter_ ? 1 : 0;
    // An empty text written between the ignore flag and the count. Loading reads it back and
    // discards it, so both sides must keep it.
    std::string blank;
    int count = count_;
    archive.SerializeInt(showParentTasks);
    archive.SerializeInt(caseSensitive);
    archive.SerializeString(description_);
    archive.SerializeInt(ignoreFilter);
    archive.SerializeString(blank);
    archive.SerializeInt(count);
    archive.Checkpoint(kFilterCheckModule, 2);
    for (int i = 0; i < count_; ++i) {
      FilterCriterion& criterion = criteria_[static_cast<std::size_t>(i)];
      CFieldName field = criterion.FieldName;
      std::string fieldText = fields_ != nullptr ? field.ToText(*fields_) : field.ToText();
      archive.SerializeDouble(criterion.SelDouble);
      archive.SerializeLong(criterion.Logic);
      archive.SerializeLong(criterion.Test);
      archive.SerializeString(fieldText);
      archive.SerializeLong(criterion.Position);
      archive.SerializeLong(criterion.SelLong);
      archive.SerializeString(criterion.Selection);
    }
    archive.Checkpoint(kFilterCheckModule, 3);
    return true;
  }

  return LoadNative(archive, error, nullptr);
}

bool CFilter::LoadKeepingReadable(CArchive& archive, std::string& dropped, std::string* error) {
  CValueArchive values;
  values.Attach(archive);
  // Emptied first, so it is still empty afterwards when nothing was left out.
  dropped.clear();
  return LoadNative(values, error, &dropped);
}

// A null dropped means strict: too many criteria or a field text that names no field refuse the
// form. Otherwise the readable criteria are kept and dropped receives the reasons.
bool CFilter::LoadNative(CValueArchive& archive, std::string* error, std::string* dropped) {
  // Everything is read into a copy first: a refused or cut-off form leaves
  // this filter untouched.
  CFilter loaded(*this);
  archive.Checkpoint(kFilterCheckModule, 1);
  int showParentTasks = 0;
  int caseSensitive = 0;
  int ignoreFilter = 0;
  std::string blank;
  int count = 0;
  archive.SerializeInt(showParentTasks);
  archive.SerializeInt(caseSensitive);
  archive.SerializeString(loaded.description_);
  archive.SerializeInt(ignoreFilter);
  archive.SerializeString(blank);
  archive.SerializeInt(count);
  archive.Checkpoint(kFilterCheckModule, 2);
  // A negative count is refused in both modes, before any criterion is read.
  if (count < 0) return RefuseFilterForm(error, FilterTooManyCriteriaText(count));

  std::string firstRefusal;
  FilterCriterion surplus;
  std::string fieldText;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    // Criteria beyond the 50 slots are read into a spare one, which keeps the stream in step. With
    // 52 good criteria, numbers 51 and 52 land in the spare, kept reaches 52, and the count is cut
    // to 50 at the end.
    FilterCriterion& criterion = kept < kMaxFilterCriteria ? loaded.criteria_[static_cast<std::size_t>(kept)] : surplus;
    const bool named = LoadCriterion(archive, criterion, fieldText);
    // Later bad fields are left out too when mending, but the message names just the first.
    if (!named && firstRefusal.empty()) firstRefusal = FilterBadFieldText(i + 1, fieldText);
    // Mending, a criterion that names no field is left out.
    if (named || dropped == nullptr) ++kept;
  }
  archive.Checkpoint(kFilterCheckModule, 3);
  // Refusing waits until the whole form is read, so the stream stands behind it. An excess of
  // criteria is reported ahead of a bad field.
  if (dropped == nullptr) {
    if (count > kMaxFilterCriteria) return RefuseFilterForm(error, FilterTooManyCriteriaText(count));
    if (!firstRefusal.empty()) return RefuseFilterForm(error, std::move(firstRefusal));
  } else {
    if (count > kMaxFilterCriteria) *dropped = FilterTooManyCriteriaText(count);
    if (!firstRefusal.empty()) *dropped += (dropped->empty() ? "" : " ") + firstRefusal;
  }

  loaded.showParentTasks_ = showParentTasks != 0;
  loaded.caseSensitive_ = caseSensitive != 0;
  loaded.ignoreFilter_ = ignoreFilter != 0;
  loaded.count_ = std::min(kept, kMaxFilterCriteria);
  *this = std::move(loaded);
  return true;
}

}  // namespace quel
