#pragma once
// One column of a task sheet: the task field it shows, its two heading
// lines, width, alignment, display format, totals and, for a calculated
// column, its formula.
#include <cstdint>
#include <string>

#include "model/fields/field_name.h"

namespace quel {

class CTaskFields;
class CValueArchive;

struct ColumnDef {
  // Field ids of the two special columns.
  static constexpr int kSpacerField = 40;
  static constexpr int kCalculatedField = 41;

  // Formula of a calculated column, or the weight expression of the
  // weighting column.
  std::string m_strFormula;
  CFieldName m_field;
  std::string m_strHeading1;
  std::string m_strHeading2;
  // 'l', 'c' or 'r' ('1' to '4' are met in older files).
  char16_t m_chJustify = u'l';
  // Character units of the sheet's average character.
  std::int32_t m_nWidth = 0;
  std::int32_t m_bTotal = 0;
  std::int32_t m_nFormat = 0;
  std::int32_t m_nDecimals = 0;
  std::int32_t m_bHideZeros = 0;
  std::int32_t m_bNoPrint = 0;
  // Summary-row value of a calculated column: 's', 'o', 'a', 'w', 'f', 'b'.
  std::int32_t m_chSummary = 0;
  // Left indent level 0-9 (with 'l').
  std::int32_t m_nIndent = 0;
  std::int32_t m_bWeighting = 0;
  std::int32_t m_bWrapText = 0;

  // The field's id, re-resolved against the plan's fields (user fields by
  // GUID, then by name); -1 when it no longer exists.
  int GetFieldId(CTaskFields& fields) { return m_field.Resolve(fields); }
  void SetFieldId(const CTaskFields& fields, int fieldId) { m_field.SetField(fields, fieldId); }

  friend bool operator==(const ColumnDef& a, const ColumnDef& b);
};

// The first thirteen values of a column's stored record, which the Gantt
// view's and the resource sheet's columns share, in the archive's
// direction: width, do-not-print, format, alignment, summary value, field
// reference (resolved against `fields` when given), decimals, the bottom
// heading, formula, top heading, hide zeros, totals and indent. False when
// loading finds no element left for the column.
bool ExchangeColumnHead(CValueArchive& archive, ColumnDef& column, CTaskFields* fields);

}  // namespace quel
