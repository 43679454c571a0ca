#pragma once
// Reads a native plan file of format version 8 part by part, in the order
// the writer writes it, into the parts of a new plan: the settings, the
// record lists and the named sections, with the checks between them. It asks
// nothing (no password prompt) and runs none of the steps that follow
// loading a plan (calendars of resources, time analysis, views); the plan
// document's loader builds on it.
#include <cstddef>
#include <string>

#include "document/native_file_header.h"
#include "document/native_plan_writer.h"
#include "document/plan_file_parts.h"
#include "platform/archive.h"

// What a read finds besides the plan's parts.
struct NativePlanFileContents {
  NativeFileHeader header;
  PlanOffsetsTable offsets{};
  // The second accepted password (from the second password block).
  std::string secondPassword;
  // The number of embedded macro blocks older files announce; 0 in files
  // written now.
  int macroCount = 0;
};

// Reads the whole file into the parts, which should be those of a new
// document (no tasks, calendars or user fields yet): the password goes to
// parts.fileValues.password. The parts' value archive is attached to the
// archive. A file that is not a version-8 plan file, a count or length that
// cannot be right, a list this version cannot read yet, or a stream that
// ends early throws CArchiveException; a wrong check marker is reported
// through the archive's application context and reading goes on.
NativePlanFileContents ReadNativePlanFile(CArchive& archive, PlanFileParts& parts);

// The offsets table of a plan file: the ten 32-bit values after its header.
// Throws CArchiveException when the bytes end before them.
PlanOffsetsTable ReadPlanOffsetsTable(CArchive& archive);

// Passes over an embedded macro block of an older file: a length in the
// archive's text-length form (after a wide-text marker, the length that
// follows it), then that many bytes.
void SkipMacroBlock(CArchive& archive);
