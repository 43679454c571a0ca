#pragma once
// What a version-7 plan holds that the current plan keeps differently: the
// budget entered on a task (a cost user field), costs entered on a task (an
// assignment of a cost-adjustment resource) and the code-based summary
// structure (code user fields and each task's codes). Run on the read
// plan, in this order, after its first schedule.
#include <string_view>

namespace quel {

class CBrenmoDoc;

void ConvertEnteredBudgetsV7(CBrenmoDoc& document);
void ConvertEnteredCostsV7(CBrenmoDoc& document);
void ConvertSummaryStructureV7(CBrenmoDoc& document);

// Adds a resource under the name, or under the name with the first counter
// from 1 up that no resource has (ignoring case); returns its index.
int AddUniqueResource(CBrenmoDoc& document, std::string_view name, std::string_view description, int calendar);

}  // namespace quel
