#pragma once
// A register of any size that fills every field the workbook's layout
// carries: two impact definitions; a text, a start-date and a finish-date
// user field; three breakdown entries; per risk two actions with every field
// (the first with a task), a task impact in each plan whose entered values
// differ from the plain ones, and a history entry. IDs and names hold
// apostrophes, quotes and "%x", titles letters outside ASCII and line-break
// markers, some titles start with "=". Used by the round-trip tests and the
// import's benchmark.
#include <string>

namespace quel::regimport {

struct GeneratedRegisterShape {
  int risks = 0;
  // Every so many risks one has the status "DELETED" (0: none).
  int deletedEvery = 0;
  // The same register without those risks.
  bool leaveOutDeleted = false;
};

std::string GeneratedRegisterText(const GeneratedRegisterShape& shape);

}  // namespace quel::regimport
