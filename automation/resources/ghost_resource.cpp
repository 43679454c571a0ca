/*
 * Keeps a script object's hold on one resource while the resource table shifts under it. Init
 * stores the index and reads the key; Revalidate accepts the index only while the record there
 * still has that key, and otherwise searches by name. The other accessors use the index as it
 * stands, so Revalidate has to come first.
 */
#include "automation/resources/ghost_resource.h"

#include "automation/resources/resource_wrapper.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

CGhostResource::CGhostResource() = default;
CGhostResource::~CGhostResource() = default;

void CGhostResource::Init(int index, PlanDocumentRef document) {
  document_ = std::move(document);
  index_ = index;
  // An existing wrapper is re-bound, not replaced, so a pointer from GetWrapper survives a second
  // Init.
  if (wrapper_)
    wrapper_->Init(index_, document_);
  else
    wrapper_ = std::make_unique<CResourceWrapper>(index_, document_);
  UpdateKey();
}

const CResource* CGhostResource::GetResource() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->GetRecords().TryGetResource(index_) : nullptr;
}

void CGhostResource::UpdateKey() {
  const CResource* resource = GetResource();
  key_ = resource ? resource->ID : std::string();
}

bool CGhostResource::Revalidate() {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || key_.empty()) return false;
  const CResource* resource = GetResource();
  if (resource == nullptr || resource->ID != key_) {
    int found = -1;
    if (!plan->FindResourceIndexById(MakeUpper(key_), found)) return false;
    index_ = found;
    // With key "B" at index 2, deleting resource 0 makes the search yield 1; the wrapper must
    // follow, or its edits would hit the neighbour.
    wrapper_->SetResource(index_);
  }
  return true;
}

int CGhostResource::GetValidIndex() { return Revalidate() ? index_ : -1; }

}  // namespace quel
