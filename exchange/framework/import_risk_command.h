#pragma once
// Risk > Import Risks...: the plan's risks replaced by those of a risk text
// file, with the lines that could not be taken fully shown as a log.

namespace quel {

class CBrenmoDoc;

// Asks for the file and whether the plan's risks may be replaced, then
// imports them (CImport::ImportRiskText). The plan's risks and undo steps
// go only once the file is open and its header names a known column. Ends
// with the log opened in the desktop's program when it has lines, else the
// number of risks imported or the error. False when cancelled or not read.
bool ImportPlanRiskData(CBrenmoDoc& plan);

}  // namespace quel
