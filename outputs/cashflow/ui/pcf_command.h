#pragma once
// The plan command "&Probabilistic Cash Flow...": the cash-flow window of
// the plan, run modally on the data its last risk run collected.
#include <functional>
#include <string>

class QWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

inline constexpr int kProbabilisticCashFlowCommand = 33279;

// Runs the plan's risk analysis with its own options and the program's
// progress window; true when it completed.
using PcfAnalysisRun = std::function<bool()>;

class CPCFDlg;

// What the program lends the window: `run` for a new analysis (none:
// without a progress window), and the printing of its page (none: greyed).
struct PcfProgramServices {
  PcfAnalysisRun run;
  std::function<void(CPCFDlg& model, QWidget* window)> print;
  std::function<void(CPCFDlg& model, QWidget* window)> preview;
  std::function<void(CPCFDlg& model, QWidget* window)> pageSetup;
  // The Save As prompt of a document type (none: picture files greyed).
  std::function<std::string(int documentType, const std::string& name, const std::string& title)> savePrompt;
};

void OpenProbabilisticCashFlow(CBrenmoDoc& plan, Profile* profile, QWidget* parent, PcfProgramServices services = {});

}  // namespace quel
