#pragma once
// The record sections of a version-7 plan after its settings: tasks, links,
// calendars, the monitor table, resources, assignments, the layout blocks,
// the ignored list and the risks. Every count and every record number the
// sections take from the file is checked; one that cannot be right throws
// CArchiveException (bad index) naming the file, as a stream that ends
// early throws its end-of-file error.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CArchive;
class CBrenmoDoc;
class CFilter;
class CTaskFields;
struct PlanFileParts;
struct V7ReadState;

inline constexpr int kMaxMonitorEntriesV7 = 300;
inline constexpr int kMaxCalendarsV7 = 1000;
// Periods a version-7 calendar bitmap describes.
inline constexpr int kPeriodsV7 = 32767;
inline constexpr std::size_t kCalendarBitmapBytesV7 = 4096;

void ReadRecordSectionsV7(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, V7ReadState& state);

// The filter of a monitor-table record: its used criterion slots in order.
CFilter MonitorFilterV7(std::string_view record, const CTaskFields& fields);

// The runs of periods 0 to last whose stored bit differs from what the work
// week says, as "first|last|" pairs.
std::string BuildExceptionRunsV7(std::string_view bitmap, const std::vector<bool>& weekNonWorking, int last);

}  // namespace quel
