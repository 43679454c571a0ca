#pragma once
// A plain layout of the PERT chart until the full network layout exists:
// each task in the column after its furthest logic predecessor, tasks of a
// column in plan order one row after another. No summary frames.
namespace quel {

class CBrenmoDoc;
class PertLayout;

void LayOutPertByLinkColumns(const CBrenmoDoc& document, PertLayout& layout);

}  // namespace quel
