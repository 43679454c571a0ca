#pragma once
// The planned values the XER writer fills where the plan has none (the
// other program wants planned dates and an original duration on every
// activity and a root node over each project), and how a file tells this
// program's import which ones were filled, so that a plan sent out and
// read back does not gain them: values of a user field the import knows by
// its label, in files whose header names this program as their writer.
// Other files' planned values are read as they stand.
#include <string_view>

namespace quel {

inline constexpr std::string_view kXerWriterName = "Quellarion";
// Header fields 5 and 6 (from 1) name the writer.
inline constexpr int kXerWriterNameField = 4;
inline constexpr std::string_view kXerFilledValuesLabel = "Quellarion filled planned values";
// Words of an activity's value, one for each planned value filled.
inline constexpr std::string_view kXerFilledStart = "start";
inline constexpr std::string_view kXerFilledFinish = "finish";
inline constexpr std::string_view kXerFilledDuration = "duration";
// Words of a WBS node's value: "root" on a project's root node when the
// plan had no summary over all its tasks (the node is the writer's); "C"
// and a "clndr_id" for the calendar of the summary the node was made from.
inline constexpr std::string_view kXerFilledRoot = "root";

// The file keeps one calendar for the lags of every link type; a plan with
// a calendar of its own for some types says which in a value of the
// project: "SS a SF b FS c FF d", each code -1 (none), -2 (successor), -3
// (predecessor) or "C" and a "clndr_id".
inline constexpr std::string_view kXerLagCalendarsLabel = "Quellarion link lag calendars";

}  // namespace quel
