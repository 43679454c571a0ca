#pragma once
// One criterion of a task filter: a task field, a comparison and the value
// compared with, joined to the criterion before it by AND or OR.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/fields/field_name.h"

namespace quel {

// Slots of a filter; no stored form may hold more criteria.
inline constexpr int kMaxFilterCriteria = 50;

// Logic values: how a criterion joins the one before it.
inline constexpr std::int32_t kFilterAnd = 0;
inline constexpr std::int32_t kFilterOr = 1;

// Test values.
inline constexpr std::int32_t kFilterEqual = 0;
inline constexpr std::int32_t kFilterGreater = 1;
inline constexpr std::int32_t kFilterGreaterOrEqual = 2;
inline constexpr std::int32_t kFilterLess = 3;
inline constexpr std::int32_t kFilterLessOrEqual = 4;
inline constexpr std::int32_t kFilterNotEqual = 5;

struct FilterCriterion {
  // Ignored on the first criterion of a filter.
  std::int32_t Logic = kFilterAnd;
  // Built-in field 0 (ID) in a cleared slot.
  CFieldName FieldName = MakeIdFieldReference();
  // 1-based UTF-16 position at which the selection must stand in a text;
  // 0: anywhere.
  std::int32_t Position = 0;
  std::int32_t Test = kFilterEqual;
  // The value as the user typed or picked it.
  std::string Selection;
  // Integer and number forms of the selection; recomputed when a filter is
  // prepared for matching, and stored.
  std::int32_t SelLong = 0;
  double SelDouble = 0.0;

  // Back to a cleared slot.
  void Clear() { *this = FilterCriterion(); }

  static CFieldName MakeIdFieldReference();
};

// Member by member; field references compare by the given resolved ids
// (their ids as stored when the filter has no field collection).
bool EqualCriteria(const FilterCriterion& a, int fieldIdA, const FilterCriterion& b, int fieldIdB);

// Reads a field reference's stored text ("^^%4d^^" of a built-in id, else a
// user field's name). False, with the reference unchanged, for an empty text
// and for an id form that is not a built-in field id.
bool ParseStoredFieldText(std::string_view text, CFieldName& field);

}  // namespace quel
