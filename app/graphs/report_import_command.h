#pragma once
// The distribution analyzer's "Import Data...": the "Import data to report"
// dialog over the program's open plans, a plan opened from it joining the
// list, and the analyses of picked plans run with the program's progress
// window.
#include <functional>

class QWidget;

namespace quel {

class CBrenmoApp;
struct AnalyzerImportChoice;

// On "Import Data" the choice goes to `import` while its plans are held.
void RunReportDataImport(CBrenmoApp& app, QWidget* parent,
                         const std::function<void(const AnalyzerImportChoice&)>& import);

}  // namespace quel
