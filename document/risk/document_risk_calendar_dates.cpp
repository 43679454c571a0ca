/*
 * Both conversions go straight to the referenced plan, which must outlive this object, with the
 * finish flag passed on unchanged.
 */
#include "document/risk/document_risk_calendar_dates.h"

#include "document/brenmo_doc.h"

namespace quel {

bool DocumentRiskCalendarDates::ParseDate(std::string_view text, int& date, bool finish) const {
  return plan_.ParseDate(text, date, finish);
}

std::string DocumentRiskCalendarDates::FormatDate(int date, bool finish) const {
  return plan_.FormatDate(date, finish);
}

}  // namespace quel
