#pragma once
// Reading a version-7 plan into a new, empty plan document: the settings
// blocks with the password step, the record sections, the finishing steps
// (derived data, the first schedules, the stored views, the planning-unit
// check). The plan is then saved in the current format.
namespace quel {

class CArchive;
class CBrenmoDoc;
class PlanLoadHost;
struct PlanLoadResult;

// The archive stands behind the 11-byte old header. True when the plan was
// read; false when it was refused or abandoned, with the message shown and
// kept as the context's last error. A stream that ends early or whose
// counts or record numbers cannot be right throws CArchiveException, which
// the caller reports; the document is then discarded.
bool LoadPlanV7(CArchive& archive, CBrenmoDoc& document, PlanLoadHost& host, PlanLoadResult& result);

}  // namespace quel
