#pragma once
// The record values of the older register text: the fields of one row
// joined by TAB, beginning with a TAB (the empty first field).
#include <initializer_list>
#include <string>
#include <string_view>

#include "modules/risk_register_sections/register_records.h"

namespace quel {
struct UserLocale;
}

namespace quel::regsections {

// The fields, each after a TAB.
std::string TabRecord(std::initializer_list<std::string_view> fields);

// 26 fields, 27 with the audit date of a history row. Dates that do not
// read throw RegisterWriteError naming the field and the risk.
std::string QualitativeRecordText(const clsQualRisk& risk, bool withAuditDate, const UserLocale& locale);
// 13 fields; the score as a number text (a whole score has no decimals).
std::string ActionRecordText(const clsQualRiskAction& action, const UserLocale& locale);
// 14 fields.
std::string ImpactRecordText(const clsQuantRiskImpact& impact);
// 5 fields.
std::string MitigationRecordText(const clsQuantRisk& risk);

}  // namespace quel::regsections
