#pragma once
// The plan command "&Distribution Graph..." (Ctrl+F10): the distribution
// graph window of the plan, run modally on its last risk results; and
// "&Distribution Analyzer...", the analyzer window on the user's data file
// that the graph adds to, with the clean-up of that file at program start.
#include <filesystem>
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

inline constexpr int kDistributionAnalyzerCommand = 33615;

std::filesystem::path DistributionAnalyzerDataFile(CBrenmoApp& app);
void OpenDistributionAnalyzer(CBrenmoApp& app, QWidget* parent);
// Without "Remember data between sessions" the kept distributions are
// dropped (the window's properties stay).
void DropDistributionAnalyzerDataAtStart(CBrenmoApp& app);

}  // namespace quel
