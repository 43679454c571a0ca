#pragma once
// The plan command "&Distribution Graph..." (Ctrl+F10): the distribution
// graph window of the plan, run modally on its last risk results.
class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;

// The plan's command id.
inline constexpr int kDistributionGraphCommand = 33556;

// Its File menu exports the iteration data of chosen items to a CSV file.
void OpenDistributionGraph(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
