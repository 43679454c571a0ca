#pragma once
// The distribution analyzer a script drives: the per-user data file
// (emptied, exported, imported) and one windowless analyzer, made at the
// first call that draws and kept for the wrapper's life with the
// distributions it read then. Its pictures and printouts take the page
// setup of the active plan. A refusal records its number and text and
// returns false.
#include <memory>
#include <string>

namespace quel {

class AutomationHost;
class CBrenmoDoc;
class CDistrAnalyzerDlg;

class CDistributionAnalyzerWrapper {
 public:
  explicit CDistributionAnalyzerWrapper(AutomationHost& host);
  ~CDistributionAnalyzerWrapper();
  CDistributionAnalyzerWrapper(const CDistributionAnalyzerWrapper&) = delete;
  CDistributionAnalyzerWrapper& operator=(const CDistributionAnalyzerWrapper&) = delete;

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }
  void ClearError() { errorNumber_ = 0; }

  // Deletes the data file; a missing one is no error.
  bool ClearReport();
  // Copies the data file over `file`; without a data file nothing is
  // written. False (no number, no text) when the copy failed.
  bool ExportData(const std::string& file);
  // Copies `file` over the data file when it is analyzer data (its root
  // "Distribution_Analyzer"); a missing file fails with no text, one that
  // is no analyzer data with a text naming it. The data file is changed
  // only by a complete copy.
  bool ImportData(const std::string& file);
  // The chart as a picture on the clipboard.
  bool CopyToClipboard();
  // The chart's page on the program's printer, with the active plan's
  // page setup of the analyzer; without an active plan nothing is printed.
  bool PrintDistributionGraph();
  // The picture of the chart over the whole printable body of the active
  // plan's analyzer page setup: false (no number, no text) without an
  // active plan; 5001 for a format outside 0 to 14, 6802 when nothing was
  // written.
  bool SaveScaledPictureAs(const std::string& name, int format, double factor);
  bool SavePictureAs(const std::string& name, int format, int width, int height);

  // The windowless analyzer, made at the first call.
  CDistrAnalyzerDlg& GetAnalyzerWindow();
  // Windowless analyzers that exist now.
  static int LiveAnalyzers() { return liveAnalyzers_; }

 private:
  bool Fail(int number, std::string text);
  bool SavePicture(const std::string& name, int format, double factor, int width, int height);

  AutomationHost& host_;
  int errorNumber_ = 0;
  std::string errorText_;
  std::unique_ptr<CDistrAnalyzerDlg> window_;
  static inline int liveAnalyzers_ = 0;
};

}  // namespace quel
