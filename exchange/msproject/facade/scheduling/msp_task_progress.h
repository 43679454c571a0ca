#pragma once
// What the stand-in does of Microsoft Project's progress bookkeeping, and
// no more: a task's progress values written by a client keep each other
// consistent (start, actual dates, actual and remaining duration, percent
// complete), the progress update of one task up to a date, and the
// recalculation (each task's finish from its start and durations on its
// calendar, unstarted successors moved by their links and lags, summaries
// rolled up, the project's finish).
#include <string>

#include "core/xml/xml_element.h"
#include "platform/automation/variant.h"

namespace quel {

class MspProjectData;

// The task fields whose writes go through here.
bool IsMspProgressField(long field);
// False with `error` when the value does not fit the field.
bool PutMspTaskProgress(MspProjectData& project, XmlElement& task, long field, const Variant& value, std::string& error);
// Progress as of `date`: a task starting before it gets its actual start at
// its start and the working time up to the date as its actual duration.
void UpdateMspTaskProgress(MspProjectData& project, XmlElement& task, double date);
void RecalculateMspProject(MspProjectData& project);
// The task's split command on its own calendar: the work from `from` on
// resumes at `to`. False with `error` when the dates do not split it.
bool SplitMspTaskOnItsCalendar(MspProjectData& project, XmlElement& task, const Variant& from, const Variant& to,
                               std::string& error);

}  // namespace quel
