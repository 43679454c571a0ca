#pragma once
// What a network (PERT) chart takes of a stored version-7 view block: its
// box contents, box and link styles, spacing, switches, summary frames and
// logic view settings, as the retrieve-view options let them through.
namespace quel {

class CViewBase;
class RetrieveViewOptions;
struct View7Block;

// `view` is a network view; any other view is left alone.
void ReadVersion7Pert(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options);

}  // namespace quel
