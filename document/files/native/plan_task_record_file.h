#pragma once
// The task record of the native plan file, written and read by one call
// (which lays the numbers between two texts out in one run when writing):
// texts through the value archive, numbers as raw little-endian values, the individual styles and user-field values, and the extra values
// as an INI-format text. The plan's default task is stored the same way.
#include <string>
#include <string_view>

#include "document/files/native/plan_file_parts.h"
#include "core/shape_style.h"
#include "model/records/task_record.h"

namespace quel {

class StoredTaskTexts;

// Writes the task (storing) or reads it into `task` (loading). A task read
// keeps the fields the record does not hold as they were, so loaders start
// from a copy of the default task. After reading, a milestone whose actual
// (or baseline) start equals its positive finish ends one period earlier,
// the remaining, earned and actual costs are 0 (they come from the
// assignments) and a started milestone is 100 % complete.
void SerializeTask(PlanFileParts& parts, CTask& task);
// The same, for one of many records written in a row: `texts` keeps the
// stored form of the texts that repeat from record to record.
void SerializeTask(PlanFileParts& parts, CTask& task, StoredTaskTexts& texts);

// The steps reading a task record ends with (see SerializeTask), for a
// record taken over from another plan without the file form.
void AdjustTaskAfterReading(CTask& task);

// The calendar index as older readers take it: a task or resource without
// calendar (-1) stands for the calendar "7 Day" (-1 when the plan has none).
int CompatibleCalendarIndex(const PlanFileParts& parts, int calendar);

// The extra values of a task as INI-format text (section "EX"), and back.
std::string BuildTaskExtraValues(const CTask& task);
void ReadTaskExtraValues(std::string_view text, CTask& task);

// A drawing style as its eleven values joined by '|', and back (missing or
// empty values stay as they are).
std::string ShapeStyleToText(const ShapeStyle& style);
void ShapeStyleFromText(std::string_view text, ShapeStyle& style);

}  // namespace quel
