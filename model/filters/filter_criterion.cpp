/*
 * Builds, compares and reads back the parts of a filter criterion that concern its field
 * reference. Stored text is checked in full before the reference is touched, which lets a loader
 * refuse a criterion without half-changing it.
 */
#include "model/filters/filter_criterion.h"

#include "core/dates/number_conversion.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

constexpr std::string_view kCriterionIdMarker = "^^";
// "^^" + four characters of "%4d" + "^^".
constexpr std::size_t kIdFormLength = 8;

}  // namespace

CFieldName FilterCriterion::MakeIdFieldReference() {
  CFieldName field;
  field.FieldId = 0;
  field.ByName = false;
  return field;
}

bool EqualCriteria(const FilterCriterion& a, int fieldIdA, const FilterCriterion& b, int fieldIdB) {
  return a.SelDouble == b.SelDouble && a.Logic == b.Logic && a.Test == b.Test && fieldIdA == fieldIdB &&
         a.Position == b.Position && a.SelLong == b.SelLong && a.Selection == b.Selection;
}

bool ParseStoredFieldText(std::string_view text, CFieldName& field) {
  if (text.empty()) return false;
  if (text.starts_with(kCriterionIdMarker)) {
    // An id form must be exactly what "^^%4d^^" writes for a built-in id.
    if (text.size() != kIdFormLength || !text.ends_with(kCriterionIdMarker)) return false;
    // The four characters between the markers. The parse must use up all of them, so "^^12x ^^"
    // fails with two of four used.
    const std::string_view digits = text.substr(2, 4);
    std::size_t used = 0;
    const long long id = ParseIntegerPrefix(digits, &used);
    if (used != digits.size() || id < 0 || id >= kBuiltInFieldCount) return false;
  }
  field.FromText(text);
  return true;
}

}  // namespace quel
