#pragma once
// The plan command "&Distribution Graph..." (Ctrl+F10): the distribution
// graph window of the plan, run modally on its last risk results.
#include <string_view>

class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;

// The plan's command id.
inline constexpr int kDistributionGraphCommand = 33556;

// Its File menu exports the iteration data of chosen items to a CSV file.
// With a task ID it opens on that task (Show Risk Distribution).
void OpenDistributionGraph(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent, std::string_view taskId = {});

}  // namespace quel
