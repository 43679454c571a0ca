#pragma once
// The summary structure of a plan converted from another XML format, whose
// tasks come flat with outline numbers ("1.2.3") instead of nested "Task"
// elements.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;
class LinkBatch;

// Places each task under the task whose "Outline Number" value is its own
// outline number ("OBS") up to the last full stop. The task placed is the
// first whose external number is the number its ID starts with, as the
// converted files number their tasks. A task without an outline value is
// never a parent; an outline number without a full stop leaves the task at
// the top. Parent-child pairs go into the batch; each pair refused (a task
// already under another, a parent below its child) is one warning.
void PlaceXmlTasksByOutline(CBrenmoDoc& plan, int outlineField, LinkBatch& batch,
                            std::vector<std::string>& warnings);

}  // namespace quel
