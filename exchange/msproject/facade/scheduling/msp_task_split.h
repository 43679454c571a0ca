#pragma once
// Split tasks in the stand-in: a split is a gap in a task's work, kept as
// the task's timephased work periods (one per part, as a Project XML file
// shows them). A split task's parts are laid out again from its start and
// duration whenever either changes, the gaps staying where they are, so its
// finish lies after its duration's work plus its gaps.
#include <string>
#include <utility>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {

class MspWorkingCalendar;

// The gaps between the task's parts, as OLE dates from and to; empty when
// the task is not split.
std::vector<std::pair<double, double>> MspSplitGaps(const XmlElement& task);
// Lays the task's parts out from `start` over `duration` working minutes,
// pausing at each gap that begins before the work is done, and sets its
// finish; the work is one part when no gap falls within it.
void LayOutMspTaskParts(XmlElement& task, const MspWorkingCalendar& calendar, double start, double duration,
                        const std::vector<std::pair<double, double>>& gaps);
// The task's work from `from` on resumes at `to`. False with `error` when
// the gap does not begin inside the task's work, ends before it begins, or
// the task has no start.
bool SplitMspTask(XmlElement& task, const MspWorkingCalendar& calendar, double from, double to, std::string& error);

}  // namespace quel
