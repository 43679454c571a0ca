#pragma once
// The record path of the import, for a workbook of the older layout
// (version "2.2"): its sheets read into the loaded register under the
// progress window (18 steps: nine readers, nine sections written), then the
// whole older register text "RR2" stored with one write. A failed read or
// write leaves the plan's register as it was and says so.
namespace quel::regimport {

class RegisterImportRun;

inline constexpr int kRecordPathSteps = 18;

void RunRecordPath(RegisterImportRun& run);

}  // namespace quel::regimport
