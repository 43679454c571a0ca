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
// The value on a project's root node: the plan had no summary over all its
// tasks, so the node is the writer's.
inline constexpr std::string_view kXerFilledRoot = "root";

}  // namespace quel
