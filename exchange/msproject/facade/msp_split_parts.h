#pragma once
// The parts of a task worked without a break. Project XML shows a split
// task only in its timephased work: periods with work, separated by a
// period without. The parts are the runs of worked periods (touching ones
// joined); a task with no timephased work is one part from its start to
// its finish.
#include <memory>
#include <utility>
#include <vector>

#include "exchange/msproject/facade/msp_project_objects.h"

namespace quel {

// Start and finish of each part as OLE dates; empty when the task has
// neither timephased work nor a start and finish.
std::vector<std::pair<double, double>> MspSplitParts(const XmlElement& task);

class MspSplitPartsObject final : public MspProjectChild {
 public:
  MspSplitPartsObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project,
                      std::vector<std::pair<double, double>> parts)
      : MspProjectChild(std::move(application), std::move(project)), parts_(std::move(parts)) {}
  const InterfaceInfo& Interface() const override { return MspSplitPartsInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  std::vector<std::pair<double, double>> parts_;
};

class MspSplitPartObject final : public MspProjectChild {
 public:
  MspSplitPartObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project,
                     std::pair<double, double> part)
      : MspProjectChild(std::move(application), std::move(project)), part_(part) {}
  const InterfaceInfo& Interface() const override { return MspSplitPartInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  std::pair<double, double> part_;
};

}  // namespace quel
