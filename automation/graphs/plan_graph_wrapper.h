#pragma once
// What the graph wrappers share: the plan, the error record, and the one
// windowless graph made at the first call and kept for the wrapper's life
// (dropped once the plan closed), and its pictures. The members are in
// plan_graph_wrapper_impl.h, which only the wrappers' own sources include.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

// The failures the graph wrappers record.
inline constexpr int kErrorGraphTaskNotFound = 6800;
inline constexpr int kErrorGraphResourceNotFound = 6801;
inline constexpr int kErrorGraphPictureNotWritten = 6802;
inline constexpr int kErrorGraphValueOutOfRange = 5001;
inline constexpr int kErrorGraphNoResults = 5640;
inline constexpr int kErrorGraphPlanClosed = 6880;

template <typename Window, typename GraphPlan>
class PlanGraphWrapper {
 public:
  virtual ~PlanGraphWrapper();
  PlanGraphWrapper(const PlanGraphWrapper&) = delete;
  PlanGraphWrapper& operator=(const PlanGraphWrapper&) = delete;

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }
  void ClearError() { errorNumber_ = 0; }

  // The picture laid out at the printable body of the plan's page setup
  // of the graph (beside the table of values with `withTable`), written as
  // "name.<format's extension>": scaled by `factor`, or laid out at
  // `width` x `height` pixels. 6802 when nothing was written.
  bool SaveScaledPictureAs(const std::string& name, int format, double factor, bool withTable);
  bool SavePictureAs(const std::string& name, int format, int width, int height, bool withTable);

  // The windowless graph itself; null when it cannot be made.
  Window* GetGraphWindow() { return EnsureWindow(); }

 protected:
  explicit PlanGraphWrapper(PlanDocumentRef document);
  // The first drawing of a graph that did not refuse the results; false
  // when it could not be drawn.
  virtual bool OpenWindow(Window& window) = 0;
  Window* EnsureWindow();
  bool Fail(int number, std::string text);
  GraphPlan& Plan() { return *graphPlan_; }

  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;

 private:
  bool SavePicture(const std::string& name, int format, double factor, int width, int height, bool withTable);

  std::unique_ptr<GraphPlan> graphPlan_;
  std::unique_ptr<Window> window_;
};

}  // namespace quel
