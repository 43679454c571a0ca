#pragma once
// Milestones read from other programs often carry one date as both their
// start and their finish; in the plan a milestone's finish, counted as the
// end of a time unit, lies one unit before its start.
namespace quel {

class CBrenmoDoc;

// For every start and finish milestone whose actual start equals its
// actual finish (and is set), the actual finish moves one time unit
// earlier; the same for the baseline start and finish.
void NormaliseMilestoneDates(CBrenmoDoc& plan);

}  // namespace quel
