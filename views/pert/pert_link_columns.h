#pragma once
// A plain layout of the PERT chart until the full network layout exists:
// each task in the column after its furthest logic predecessor, tasks of a
// column in plan order one row after another. No summary frames.
#include <vector>

namespace quel {

class CBrenmoDoc;
class PertLayout;

// Places the tasks of `shown` (ascending task indexes); the others stay
// hidden, their links still count for the columns.
void LayOutPertByLinkColumns(const CBrenmoDoc& document, const std::vector<int>& shown, PertLayout& layout);

}  // namespace quel
