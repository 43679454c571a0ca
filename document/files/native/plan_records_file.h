#pragma once
// The record lists of the native plan file besides the calendars: tasks,
// links, the monitor table, resources, assignments, page setups, user-defined
// task fields, the organise entries and the views. Each routine works in the
// direction of the parts' value archive: storing writes the plan's records,
// loading appends what it reads to the plan's tables.
//
// Counts read from a file are checked against the bytes that remain (and the
// tables' capacities) before anything is made for them; a count that cannot
// be right throws CArchiveException. Lists whose records belong to
// subsystems not built yet (page setups) are written empty, and a file whose
// list is not empty cannot be read yet: that also throws, rather than losing
// its place in the file.
#include "document/files/native/plan_file_parts.h"

namespace quel {

// A value with the task count, then one task record per task. Loading starts
// every task from a copy of the default task; a count above the task
// capacity throws before any task is read. With the parts' records kept
// aside (tasksStoredAside, tasksToLoad) the count alone is in the stream.
void SerializeTasks(PlanFileParts& parts);
// A value with the link count, then the 48-byte link records. Every link read
// gets a new run-time number (offset 28).
void SerializeLinks(PlanFileParts& parts);
// The section "Monitor Table" (the number of used monitor slots and their
// tasks), then the filter of each used slot in slot order. Loading fills
// slots 0 to count-1, so the used slots come back packed at the front.
void SerializeMonitorTable(PlanFileParts& parts);
void SerializeResources(PlanFileParts& parts);
// A value with the assignment count, then the 96-byte assignment records.
void SerializeAssignments(PlanFileParts& parts);
// A value with the page setup count.
void SerializePageSetups(PlanFileParts& parts);
// The user-defined task fields (field ids from 203): type, name, GUID and
// code values of each. Loading adds each as a user field.
void SerializeTaskFields(PlanFileParts& parts);
// The organise field list and the kept summary structure.
void SerializeFieldNamesAndOrganise(PlanFileParts& parts);
// A value with the number of plan windows, then each window's workspace,
// through the parts' views. Without them the list read is kept as bytes
// (it runs up to the file's last check marker) and written back unchanged.
void SerializeViews(PlanFileParts& parts);

}  // namespace quel
