#pragma once
// What the graph wrappers share: the plan, the error record, and the one
// windowless graph made at the first call and kept for the wrapper's life
// (dropped once the plan closed), and its pictures. When a new risk run
// replaces the plan's results, the graph is made again over them and takes
// over the old one's settings and choices. The members are in
// plan_graph_wrapper_impl.h, which only the wrappers' own sources include.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"
#include "platform/files/file_stamp.h"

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
  // `width` x `height` pixels. 5001 for a format outside 0 to 14, 6802
  // when nothing was written.
  bool SaveScaledPictureAs(const std::string& name, int format, double factor, bool withTable);
  bool SavePictureAs(const std::string& name, int format, int width, int height, bool withTable);

  // The windowless graph itself; null when it cannot be made.
  Window* GetGraphWindow() { return EnsureWindow(); }

  // Graphs of this kind that exist now, over all wrappers.
  static int LiveGraphs() { return liveGraphs_; }

 protected:
  explicit PlanGraphWrapper(PlanDocumentRef document);
  // The first drawing of a graph that did not refuse the results; false
  // when it could not be drawn.
  virtual bool OpenWindow(Window& window) = 0;
  // A graph made again over a new run's results: it takes over the
  // settings and choices of the one it replaces.
  virtual void TakeOver(Window& from, Window& to) = 0;
  Window* EnsureWindow();
  bool Fail(int number, std::string text);
  GraphPlan& Plan() { return *graphPlan_; }

  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;

 private:
  bool SavePicture(const std::string& name, int format, double factor, int width, int height, bool withTable);
  void DropGraph();

  std::unique_ptr<GraphPlan> graphPlan_;
  std::unique_ptr<Window> window_;
  // The results file the graph was made over.
  FileStamp results_;
  static inline int liveGraphs_ = 0;
};

}  // namespace quel
