#pragma once
// Two fixed blocks of a native plan file that sit outside its parts: the
// table of part positions after the header, and the embedded macro block
// older files carry, which a reader passes over.
#include "document/files/native/native_plan_writer.h"
#include "platform/archive.h"

namespace quel {

// The offsets table of a plan file: the ten 32-bit values after its header.
// Throws CArchiveException when the bytes end before them.
PlanOffsetsTable ReadPlanOffsetsTable(CArchive& archive);

// Passes over an embedded macro block of an older file: a length in the
// archive's text-length form (after a wide-text marker, the length that
// follows it), then that many bytes. Throws CArchiveException when the
// length runs past the end of the file.
void SkipMacroBlock(CArchive& archive);

}  // namespace quel
