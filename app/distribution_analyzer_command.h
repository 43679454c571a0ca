#pragma once
// The plan command "&Distribution Analyzer...": the analyzer window on the
// user's data file, also opened from the distribution graph; and the
// clean-up of that file at program start.
#include <filesystem>

class QWidget;

namespace quel {

class CBrenmoApp;

inline constexpr int kDistributionAnalyzerCommand = 33615;

std::filesystem::path DistributionAnalyzerDataFile(CBrenmoApp& app);
void OpenDistributionAnalyzer(CBrenmoApp& app, QWidget* parent);
// Without "Remember data between sessions" the kept distributions are
// dropped (the window's properties stay).
void DropDistributionAnalyzerDataAtStart(CBrenmoApp& app);

}  // namespace quel
