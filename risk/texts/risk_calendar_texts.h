#pragma once
// The text forms of a calendar risk's date range (CRiskCalendar): the stored
// form of the plan file, the risk-function form, the list form of the
// calendar-risk dialog and its export, and an entry made from five field
// texts.
//
// A range length below 1 would make the loop that applies an entry's blocks
// never advance, so every entry made here holds a length of at least 1, and
// code that walks an entry's blocks uses EffectiveRangeLength.
#include <string>
#include <string_view>

#include "risk/inputs/risk_parts.h"

namespace quel {

class IRiskPlan;

// The block length an entry is applied with: its range length, at least 1.
int EffectiveRangeLength(const CRiskCalendar& entry);

// From date, to date, apply-to 0 when the third text begins with "C" or "c"
// and 1 otherwise, range length as an integer (at least 1), probability =
// the fifth text read as the plan's number, divided by 100.
CRiskCalendar FromFields(const IRiskPlan* plan, std::string_view fromDate, std::string_view toDate,
                         std::string_view applyTo, std::string_view rangeLength, std::string_view percent);

// "from#to#applyTo#rangeLength#probability" with the fraction as "%f".
std::string FormatStored(const CRiskCalendar& entry, const IRiskPlan* plan);
// Reads the five '#'-separated fields of the stored form (an absent field is
// empty); the probability is read with the point as decimal symbol, without
// scaling; the range length is at least 1.
void ReadStored(CRiskCalendar& entry, std::string_view text, const IRiskPlan* plan);
// "{from;to;A|C;rangeLength;percent%}" as the risk function shows it.
std::string FormatFunction(const CRiskCalendar& entry, const IRiskPlan* plan);
// From, to, "Every year" or "Current year only", range length and percent,
// separated by tabs.
std::string FormatList(const CRiskCalendar& entry, const IRiskPlan* plan);

}  // namespace quel
