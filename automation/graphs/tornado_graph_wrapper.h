#pragma once
// The tornado graph a script drives: one windowless tornado of the plan's
// current risk results, made at the first call and kept for the wrapper's
// life, so that the tornado type, the task types shown and the settings
// chosen by one call hold for the next picture. A refusal records its
// number and text and returns false.
#include <string>

#include "automation/graphs/plan_graph_wrapper.h"

namespace quel {

class CTornadoDlgV8;
class DocumentTornadoPlan;

class CTornadoGraphWrapper final : public PlanGraphWrapper<CTornadoDlgV8, DocumentTornadoPlan> {
 public:
  explicit CTornadoGraphWrapper(PlanDocumentRef document);
  ~CTornadoGraphWrapper() override;

  // Tornado types 0 to 6 (else 5001), redrawn at once.
  bool SetSelectViewType(int type);
  bool GetSelectViewType(int& type);
  // Task types 0 to 7; false, with no error number, where the tornado
  // refuses: on the risk sensitivity types 5 and 6, for the register's
  // task types of a plan not built from the register, outside 0 to 7.
  bool SetShowTaskType(int taskType, bool show);
  bool GetShowTaskType(int taskType, bool& show);
  bool GetSettings(std::string& xml);
  // Empty: the per-user default settings file. A text that cannot be read
  // changes nothing (false, no number, the parser's message).
  bool SetSettings(const std::string& text);

 private:
  bool OpenWindow(CTornadoDlgV8& window) override;
  void TakeOver(CTornadoDlgV8& from, CTornadoDlgV8& to) override;
};

}  // namespace quel
