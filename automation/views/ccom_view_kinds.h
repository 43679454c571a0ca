#pragma once
// The panes of the kinds without members: a resource graph, a resource
// sheet and a network. Their interface tells a client which kind of view it
// holds. And the making of a view object of any pane's kind.
#include "automation/views/view_handles.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMResourceGraph final : public ResourceGraphStub, public CGhostViewBase {
 public:
  explicit CCOMResourceGraph(AutomationHost& host) : m_host(host) {}

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  AutomationHost& m_host;
};

class CCOMResourceSheet final : public ResourceSheetStub, public CGhostViewBase {
 public:
  explicit CCOMResourceSheet(AutomationHost& host) : m_host(host) {}

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  AutomationHost& m_host;
};

class CCOMPrecedenceNetwork final : public PrecedenceNetworkStub, public CGhostViewBase {
 public:
  explicit CCOMPrecedenceNetwork(AutomationHost& host) : m_host(host) {}

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  AutomationHost& m_host;
};

// A new object of the view's kind bound to the view: GanttChart (0),
// ResourceGraph (1), ResourceSheet (2) or PrecedenceNetwork (3); null for a
// view of another kind.
Ref<Dispatch> MakeViewObject(AutomationHost& host, const PlanDocumentRef& plan, const CViewBase& view);
// The same for the plan's active view when it is of `kind` (-1: any kind);
// null otherwise.
Ref<Dispatch> MakeActiveViewObject(AutomationHost& host, const PlanDocumentRef& plan, int kind);

}  // namespace quel
