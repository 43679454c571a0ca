#pragma once
// The record form of a risk input in the native plan file, on the clipboard
// and in the archive of a merged plan (record version 1, exchanged through
// the value archive), and the binary record of version-7 plan files.
//
// The clipboard form adds each entry's task ID text, the description of the
// "same as" parent and the dependants text, so that pasted risks can be
// linked again in another plan; the plan file never holds them.
#include <string>

namespace quel {

class CArchive;
class CRisk;
class CValueArchive;
class PlanRiskList;

// Writes the record. With the clipboard switch, the dependants text is
// rebuilt first from `list` (the plan's list; null: no dependants).
// Always true.
bool StoreRiskRecord(CValueArchive& archive, CRisk& risk, bool clipboard, const PlanRiskList* list = nullptr);

// Reads a record into a risk made with (plan, kind 0, type 0). False, with
// nothing read after the version, for a record version other than 1. A
// count that cannot be right for the bytes left (negative, or more entries
// than bytes) throws CArchiveException, as a stream that ends early does.
// A MostLikelyPcent of 0 reads as 60, an empty key becomes a new key, and
// an existence risk without task entry gets one (task 0, 100 %).
bool LoadRiskRecord(CValueArchive& archive, CRisk& risk, bool clipboard);

// Reads the binary record of a version-7 plan (floats widened). False for a
// record version other than 1; counts are checked as above.
bool LoadRiskRecordV7(CArchive& archive, CRisk& risk);

// The dependants text of a risk for the clipboard: its description, a tab,
// and the description of every risk of the list whose "same as" parent is
// this risk's position, each followed by a tab; empty when there is none.
std::string BuildDependantsText(const CRisk& risk, const PlanRiskList& list);

}  // namespace quel
