#pragma once
// What a resource graph takes of a stored version-7 view block: its series,
// calculation, scale, graph styles, pane width, timescale and the Gantt
// chart's filter, as the retrieve-view options let them through.
namespace quel {

class CViewBase;
class RetrieveViewOptions;
struct View7Block;

// `view` is a resource graph view; any other view is left alone.
void ReadVersion7ResGraph(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options);

}  // namespace quel
