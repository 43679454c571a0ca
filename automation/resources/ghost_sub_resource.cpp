/*
 * Ties a parent resource and a member name to one entry of the parent's list. IsValid first lets
 * the base class find the parent again, then searches the list and aims the sub-resource wrapper
 * at the match. The wrapper is handed out only while the last search succeeded.
 */
#include "automation/resources/ghost_sub_resource.h"

#include "automation/resources/sub_resource_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

CGhostSubResource::CGhostSubResource() = default;
CGhostSubResource::~CGhostSubResource() = default;

void CGhostSubResource::Init(int resource, const std::string& name, PlanDocumentRef document) {
  name_ = name;
  CGhostResource::Init(resource, std::move(document));
  subWrapper_.reset();
  FindSubResource();
}

bool CGhostSubResource::FindSubResource() {
  // Cleared before any exit, so a failed search hides both the old wrapper and the old entry_.
  found_ = false;
  const CResource* parent = GetResource();
  if (parent == nullptr) return false;
  const PlanRecords& records = GetDocument()->GetRecords();
  for (int i = 0; i < parent->SubResourceCount(); ++i) {
    const CResource* member = records.TryGetResource(parent->SubResources[static_cast<std::size_t>(i)].Resource);
    // The comparison is exact, with no change of case; of several entries with the same member the
    // first wins.
    if (member == nullptr || member->ID != name_) continue;
    if (subWrapper_)
      subWrapper_->SetEntry(GetIndex(), i);
    else
      subWrapper_ = std::make_unique<CSubResourceWrapper>(GetDocumentRef(), GetIndex(), i);
    found_ = true;
    entry_ = i;
    return true;
  }
  return false;
}

CSubResourceWrapper* CGhostSubResource::GetSubResourceWrapper() const { return found_ ? subWrapper_.get() : nullptr; }

bool CGhostSubResource::IsValid() { return Revalidate() && FindSubResource(); }

}  // namespace quel
