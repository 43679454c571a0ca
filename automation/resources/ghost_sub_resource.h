#pragma once
// The handle of one SubResource object: the parent resource (the resource
// part, followed by its name) and the member's name. Before each use the
// parent is found again, then the first entry of its list whose member has
// exactly that name; the sub-resource wrapper is aimed at that entry. The
// object is no longer valid once the parent or the member is renamed or
// deleted, or the member leaves the list.
#include <memory>
#include <string>

#include "automation/resources/ghost_resource.h"

namespace quel {

class CSubResourceWrapper;

class CGhostSubResource : public CGhostResource {
 public:
  CGhostSubResource();
  ~CGhostSubResource() override;

  // Binds the parent at `resource` and the member `name`; the wrapper is
  // made only when the parent lists the member.
  void Init(int resource, const std::string& name, PlanDocumentRef document);
  // The parent found again, then the member in its list.
  bool IsValid();
  // The search in the list of the parent at the remembered index.
  bool FindSubResource();
  const std::string& GetName() const { return name_; }
  // The member's position in the parent's list as last found; -1 when not.
  int GetEntryPosition() const { return found_ ? entry_ : -1; }
  // Null when the last search found nothing.
  CSubResourceWrapper* GetSubResourceWrapper() const;

 private:
  std::string name_;
  std::unique_ptr<CSubResourceWrapper> subWrapper_;
  bool found_ = false;
  int entry_ = -1;
};

}  // namespace quel
