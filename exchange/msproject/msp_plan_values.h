#pragma once
// What a plan read from Microsoft Project keeps of where it came from: the
// project's id in Microsoft Project (-1 while an import runs, 1 once read),
// the file it was read from (both the plan file's own values, which the
// plan's update commands test), and the custom fields the import offered
// (a plan data value). All are saved with the plan; older plans have none.
#include <string>

namespace quel {

class CBrenmoDoc;

int GetMspProjectId(CBrenmoDoc& plan);
void SetMspProjectId(CBrenmoDoc& plan, int id);
std::string GetMspSource(CBrenmoDoc& plan);
void SetMspSource(CBrenmoDoc& plan, const std::string& file);
std::string GetMspCustomFields(CBrenmoDoc& plan);
void SetMspCustomFields(CBrenmoDoc& plan, const std::string& fields);

}  // namespace quel
