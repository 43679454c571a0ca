// The operations of a resource wrapper on the resource's list of
// sub-resources, with the rules of the Resources dialog's list.
#include "automation/resources/resource_wrapper.h"

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/resources/sub_resource_grid.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kResourceNameNotValid = 5762;
constexpr int kSubResourcesFull = 5764;
constexpr int kResourceLoop = 5765;
constexpr int kSubResourceInvalid = 5766;
constexpr int kSubResourceTwice = 5767;

}  // namespace

// Nothing is changed until every check has passed, and the first failing check decides the error
// number.
bool CResourceWrapper::AddSubResource(const std::string& name) {
  CResource* parent = OpenResource();
  if (parent == nullptr) return false;
  CBrenmoDoc& plan = *document_.Get();
  // The list's size is checked before the name is looked at.
  if (parent->SubResourceCount() >= kMaxSubResources) return Refuse(kSubResourcesFull, kStrAutomationSubResourcesFull);
  int member = -1;
  if (!plan.FindResourceIndexById(MakeUpper(name), member))
    return Refuse(kResourceNameNotValid, kStrAutomationResourceNameNotValid);
  // Tested before the duplicate check, so a member that fails both is reported as a loop.
  if (!plan.CanAddSubResource(index_, member)) return Refuse(kResourceLoop, kStrAutomationResourceLoop);
  for (const CSubResourceEntry& entry : parent->SubResources) {
    // Compared by table index, not by name.
    if (entry.Resource == member) return Refuse(kSubResourceTwice, kStrAutomationSubResourceTwice);
  }
  plan.AddSubResourceChecked(index_, member, 1.0, kSubResourceConstant);
  return true;
}

// Compares names exactly, so the caller must bring the name in its stored case. On failure entry
// keeps its value.
bool CResourceWrapper::FindSubResource(const std::string& name, int& entry) {
  const CResource* parent = OpenResource();
  if (parent == nullptr) return false;
  const PlanRecords& records = document_.Get()->GetRecords();
  for (int i = 0; i < parent->SubResourceCount(); ++i) {
    const CResource* member = records.TryGetResource(parent->SubResources[static_cast<std::size_t>(i)].Resource);
    // An entry whose index leads to no resource is passed over.
    if (member != nullptr && member->ID == name) {
      entry = i;
      return true;
    }
  }
  return Refuse(kSubResourceInvalid, kStrAutomationSubResourceInvalid);
}

bool CResourceWrapper::RemoveSubResource(const std::string& name) {
  int entry = -1;
  // Upper-cased to match the form in which SetName stores names. Success also proves that the
  // document and the parent exist, which the lines below rely on.
  if (!FindSubResource(MakeUpper(name), entry)) return false;
  CBrenmoDoc& plan = *document_.Get();
  // The member's index is kept because positions shift once entries are removed.
  const int member = GetResource()->SubResources[static_cast<std::size_t>(entry)].Resource;
  // Every entry of that member, each with its risk or escalation row.
  for (int i = GetResource()->SubResourceCount() - 1; i >= 0; --i) {
    // Going backwards keeps the unvisited positions valid. With members 4, 7, 4 and member 4 to
    // remove, position 2 goes first, then position 0, and 7 remains. The resource is fetched anew
    // each time, as its list has just changed.
    if (GetResource()->SubResources[static_cast<std::size_t>(i)].Resource == member)
      RemoveSubResourceEntry(plan, index_, i);
  }
  return true;
}

}  // namespace quel
