#pragma once
// What a resource sheet takes of a stored version-7 view block: its lines,
// calculation, columns, widths, decimals, display list, timescale and the
// Gantt chart's filter, as the retrieve-view options let them through.
namespace quel {

class CViewBase;
class RetrieveViewOptions;
struct View7Block;

// `view` is a resource sheet view; any other view is left alone.
void ReadVersion7ResSheet(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options);

}  // namespace quel
