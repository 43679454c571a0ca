/*
 * Compares two columns member by member, so a member added to ColumnDef counts as a difference
 * only once it is compared here too.
 */
#include "views/barchart/settings/column_def.h"

namespace quel {

bool operator==(const ColumnDef& a, const ColumnDef& b) {
  // Field references are compared as they are held, without resolving them against a plan's
  // fields.
  const auto sameField = [](const CFieldName& x, const CFieldName& y) {
    return x.Name == y.Name && x.FieldId == y.FieldId && x.ByName == y.ByName && x.Guid == y.Guid;
  };
  return a.m_strFormula == b.m_strFormula && sameField(a.m_field, b.m_field) && a.m_strHeading1 == b.m_strHeading1 &&
         a.m_strHeading2 == b.m_strHeading2 && a.m_chJustify == b.m_chJustify && a.m_nWidth == b.m_nWidth &&
         a.m_bTotal == b.m_bTotal && a.m_nFormat == b.m_nFormat && a.m_nDecimals == b.m_nDecimals &&
         a.m_bHideZeros == b.m_bHideZeros && a.m_bNoPrint == b.m_bNoPrint && a.m_chSummary == b.m_chSummary &&
         a.m_nIndent == b.m_nIndent && a.m_bWeighting == b.m_bWeighting && a.m_bWrapText == b.m_bWrapText;
}

}  // namespace quel
