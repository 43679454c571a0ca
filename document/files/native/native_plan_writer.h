#pragma once
// The native plan file writer: the whole plan from the shared header to the
// last check marker, in the order the plan file's readers expect, with the
// table of part positions after the header filled in once the file is
// complete.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"

namespace quel {

// Entries of the offsets table: the positions of the tasks, links,
// calendars, monitor table, resources, assignments, page setups, risks and
// views; the last entry is not used and keeps its placeholder 9.
inline constexpr int kPlanOffsetCount = 10;
using PlanOffsetsTable = std::array<std::int32_t, kPlanOffsetCount>;
enum PlanOffsetEntry : int {
  kOffsetTasks = 0,
  kOffsetLinks = 1,
  kOffsetCalendars = 2,
  kOffsetMonitorTable = 3,
  kOffsetResources = 4,
  kOffsetAssignments = 5,
  kOffsetPageSetups = 6,
  kOffsetRisks = 7,
  kOffsetViews = 8,
  kOffsetUnused = 9,
};

// Writes the plan into a storing archive, attaching the parts' value archive
// to it. Number texts are written with the point whatever the plan's
// separators. False, with nothing written, for a merged sub-plan being
// written back (parts.demergeTarget set): no native form of it exists.
// Write errors of the archive are thrown.
bool StorePlan(CArchive& archive, PlanFileParts& parts);

// Saves the plan as a native plan file: the whole file is made in memory and
// then replaces the file in one step (a temporary file in the same folder,
// renamed over it), so a failed save leaves the previous file as it was.
// False with `error` naming the file and what failed.
bool SavePlanFile(const std::filesystem::path& file, PlanFileParts& parts, std::string& error);

}  // namespace quel
