#pragma once
// The distribution graph a script drives: one windowless distribution
// graph of the plan's current risk results, made at the first call and
// kept for the wrapper's life, so that the item, result type and settings
// chosen by one call hold for the next picture or snapshot. A refusal
// records its number and text and returns false.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
class CHistogramDlg;
class DocumentDistributionGraphPlan;

// The failures the graph wrappers record.
inline constexpr int kErrorGraphTaskNotFound = 6800;
inline constexpr int kErrorGraphResourceNotFound = 6801;
inline constexpr int kErrorGraphPictureNotWritten = 6802;
inline constexpr int kErrorGraphValueOutOfRange = 5001;
inline constexpr int kErrorGraphNoResults = 5640;

class CHistogramWrapper {
 public:
  explicit CHistogramWrapper(PlanDocumentRef document);
  virtual ~CHistogramWrapper();
  CHistogramWrapper(const CHistogramWrapper&) = delete;
  CHistogramWrapper& operator=(const CHistogramWrapper&) = delete;

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }
  void ClearError() { errorNumber_ = 0; }

  // Result type 0 (a resource, by ID ignoring case), 1 to 5 (a task by its
  // exact ID; empty: the whole plan) or 6 and 7 (the whole plan's cash
  // flow). True once the item is shown, whatever its results hold.
  bool SelectViewType(int resultType, const std::string& name);
  // The shown distribution as XML; false while nothing is loaded.
  bool GetSnapShot(std::string& xml);
  // The graph's settings document ("HistogramSettings", version "2.0").
  bool GetSettings(std::string& xml);
  // Applies a settings document; empty: the per-user default settings
  // file. A text that is no settings document changes nothing (false).
  bool SetSettings(const std::string& text);
  // The picture laid out at the printable body of the plan's page setup
  // of the graph (beside the table of values with `withTable`), written as
  // "name.<format's extension>": scaled by `factor`, or laid out at
  // `width` x `height` pixels. 6802 when nothing was written.
  bool SaveScaledPictureAs(const std::string& name, int format, double factor, bool withTable);
  bool SavePictureAs(const std::string& name, int format, int width, int height, bool withTable);

  // The windowless graph itself; null when it cannot be made.
  CHistogramDlg* GetGraphWindow();

 private:
  CHistogramDlg* EnsureWindow();
  bool Fail(int number, std::string text);
  bool SavePicture(const std::string& name, int format, double factor, int width, int height, bool withTable);

  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;
  std::unique_ptr<DocumentDistributionGraphPlan> graphPlan_;
  std::unique_ptr<CHistogramDlg> window_;
};

}  // namespace quel
