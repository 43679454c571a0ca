#pragma once
// The node text of an XER calendar ("clndr_data"): nodes begin with "(0||"
// and run to their matching ")"; every "(" inside opens and every ")"
// closes. A node cut short (no matching ")") runs to the end of the text.
// Exception days are day numbers: 2 is 1 January 1900, each further day
// adds one.
#include <cstddef>
#include <string_view>

namespace quel {

class CBrenmoDoc;

// The content of the next node whose "(0||" lies at or after `position`,
// which then moves just behind that "(0||"; empty (position unchanged)
// when there is none.
std::string_view NextXERCalendarNode(std::string_view text, std::size_t& position);

// The content of the n-th node in document order over all levels (n = 1
// the first); n = 0 gives the text up to its first unmatched ")". Empty
// when there is no such node.
std::string_view GetXERCalendarNode(std::string_view text, int n);

// 1 for an empty text, else 1 plus the number of "(0||" after the first
// four characters.
int CountXERCalendarNodes(std::string_view text);

// The plan time of sub-unit 0 of the day; 0, with no error recorded, for a
// day number below 1 or a day the plan's time axis does not hold.
int XERDayNumberToPlanTime(const CBrenmoDoc& plan, long long dayNumber);

}  // namespace quel
