#pragma once
// What a Gantt chart takes of a stored version-7 view block: its columns,
// filter, sort, default task styles, bar style values, timescale, outline
// colours, custom bars and text boxes, each part as the retrieve-view
// options let it through.
namespace quel {

class CViewBase;
class RetrieveViewOptions;
struct View7Block;

// `view` is a Gantt chart view; any other view is left alone.
void ReadVersion7Barchart(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options);

}  // namespace quel
