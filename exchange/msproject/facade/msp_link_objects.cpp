/*
 * Presents the links between tasks as automation objects and edits them in the XML. A link is
 * stored as a PredecessorLink child of its successor, so a task's own links come from its record
 * and those to its successors from their records. The objects remember a link as a pair of UIDs,
 * successor first, and look the element up again when they are called. The collection takes its
 * list of pairs when it is constructed; after that its own Add is what updates the list.
 */
#include "exchange/msproject/facade/msp_link_objects.h"

#include <cmath>

#include "exchange/msproject/facade/msp_field_texts.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

constexpr long kMaxMspLinkType = 3;

// The -1 stands for a missing or unreadable UID, here and in LinkPredecessorUid.
long long RecordUid(const XmlElement& record) {
  long long uid = -1;
  return ParseMspInteger(ChildText(record, "UID"), uid) ? uid : -1;
}

long long LinkPredecessorUid(const XmlElement& link) {
  long long uid = -1;
  return ParseMspInteger(ChildText(link, "PredecessorUID"), uid) ? uid : -1;
}

// A link without a CrossProject child counts as local.
bool IsLocalLink(const XmlElement& child) {
  return child.name == "PredecessorLink" && ChildText(child, "CrossProject") != "1";
}

bool IsPercentLag(long format) { return format == 19 || format == 20; }

// The task a Variant names: a task object (its UID) or a task ID.
int TaskRecordOfArgument(MspProjectData& project, const Variant& argument) {
  // The Variant may hold a reference, so the type test needs the value behind it.
  const Variant& given = argument.Deref();
  if (given.BaseType() == VT_DISPATCH) {
    Ref<Dispatch> task = given.ObjectRef();
    if (!task) return -1;
    CallArguments none;
    // Member 0 is the default property of an automation object, so the task is identified without
    // a cast to a concrete class. A null object or a failed call gives -1.
    InvokeResult uid = task->Invoke(0, InvokeKind::PropertyGet, none);
    if (Failed(uid.hr)) return -1;
    return project.TaskRecordOfUid(ArgumentInteger(uid.value, -1));
  }
  return project.TaskRecordOfId(ArgumentInteger(given, -1));
}

}  // namespace

// Records come in the order of the links. A link whose predecessor is not found is left out, so
// the list can be shorter than the number of links.
std::vector<int> MspPredecessorRecords(MspProjectData& project, int taskRecord) {
  std::vector<int> records;
  for (const XmlElement& child : project.TaskRecord(taskRecord).children) {
    if (!IsLocalLink(child)) continue;
    const int record = project.TaskRecordOfUid(LinkPredecessorUid(child));
    if (record >= 0) records.push_back(record);
  }
  return records;
}

// The pointer leads into the successor's children and holds until that list changes.
XmlElement* FindMspPredecessorLink(XmlElement& successor, long long predecessorUid) {
  for (XmlElement& child : successor.children)
    if (IsLocalLink(child) && LinkPredecessorUid(child) == predecessorUid) return &child;
  return nullptr;
}

// Linking two tasks that are already linked replaces the old link instead of adding a second. The
// arguments are checked before the old link is erased, so a refusal loses nothing.
bool AddMspPredecessorLink(MspProjectData& project, int successorRecord, int predecessorRecord, long type,
                           double lagMinutes, long lagFormat) {
  // A lag that is not a number would pass the size comparison, hence the separate isfinite test.
  // The limit also keeps ten times the lag well within the range of llround.
  if (successorRecord == predecessorRecord || type < 0 || type > kMaxMspLinkType || !std::isfinite(lagMinutes) ||
      std::fabs(lagMinutes) > 1.0e9)
    return false;
  const long long predecessorUid = RecordUid(project.TaskRecord(predecessorRecord));
  XmlElement& successor = project.TaskRecord(successorRecord);
  for (auto it = successor.children.begin(); it != successor.children.end(); ++it) {
    if (IsLocalLink(*it) && LinkPredecessorUid(*it) == predecessorUid) {
      // Erasing invalidates the iterator, so the loop has to stop right after it.
      successor.children.erase(it);
      break;
    }
  }
  XmlElement& link = InsertChildInOrder(successor, "PredecessorLink");
  link.AppendChild("PredecessorUID", std::to_string(predecessorUid));
  link.AppendChild("Type", std::to_string(type));
  link.AppendChild("CrossProject", "0");
  // The file keeps tenths, so 960 minutes are stored as 9600.
  link.AppendChild("LinkLag", std::to_string(std::llround(lagMinutes * 10)));
  link.AppendChild("LagFormat", std::to_string(lagFormat));
  // Reported last, when the successor's record already holds the link.
  project.LinkAdded(predecessorUid, successorRecord);
  return true;
}

MspTaskDependenciesObject::MspTaskDependenciesObject(Ref<MspApplication> application,
                                                     std::shared_ptr<MspProjectData> project, int taskRecord)
    : MspProjectChild(std::move(application), std::move(project)), taskRecord_(taskRecord) {
  XmlElement& task = project_->TaskRecord(taskRecord_);
  const long long uid = RecordUid(task);
  // Predecessor links come first, then successor links. Task 5 with predecessor 3 and successor 8
  // gives the pairs (5, 3) and (8, 5).
  for (const XmlElement& child : task.children)
    if (IsLocalLink(child)) links_.emplace_back(uid, LinkPredecessorUid(child));
  for (const int successor : project_->SuccessorRecords(uid))
    links_.emplace_back(RecordUid(project_->TaskRecord(successor)), uid);
}

HRESULT MspTaskDependenciesObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  switch (member.id) {
    case 1: result = Variant::I4(static_cast<std::int32_t>(links_.size())); return S_OK;
    case DISPID_VALUE: {
      // Indexes count from 1, and the default of 0 fails the range check.
      const long index = ArgumentInteger(args[0], 0);
      if (index < 1 || static_cast<std::size_t>(index) > links_.size())
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      const auto& [successor, predecessor] = links_[static_cast<std::size_t>(index - 1)];
      result = Variant::Object(Ref<Dispatch>(new MspTaskDependencyObject(application_, project_, successor, predecessor)));
      return S_OK;
    }
    case 65526: return Add(args, result);
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

// Reads args[0] to args[2] directly, so the caller passes three entries, with an omitted lag as a
// Variant that IsGiven refuses. The type falls back to 1, finish-to-start.
HRESULT MspTaskDependenciesObject::Add(std::vector<Variant>& args, Variant& result) {
  const int predecessor = TaskRecordOfArgument(*project_, args[0]);
  if (predecessor < 0) return Fail(kMspErrorArgument, "The argument value is not valid.");
  const long type = ArgumentInteger(args[1], 1);
  // A lag is minutes, or a duration text as the task table takes it ("2d", "3 edays").
  double minutes = 0;
  long format = 7;
  const Variant& lag = args[2].Deref();
  if (lag.BaseType() == VT_BSTR) {
    bool elapsed = false;
    // An empty text means no lag. At 480 minutes a day "2d" gives 960 minutes in format 7, and "3
    // edays" gives 4320 in format 8.
    if (!lag.TextValue().empty() && !ParseDurationText(lag.TextValue(), project_->Units(), minutes, elapsed))
      return Fail(kMspErrorArgument, "The argument value is not valid.");
    format = elapsed ? 8 : 7;
  } else if (IsGiven(lag)) {
    minutes = ArgumentNumber(lag, 0);
  }
  if (!AddMspPredecessorLink(*project_, taskRecord_, predecessor, type, minutes, format))
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  const long long successorUid = RecordUid(project_->TaskRecord(taskRecord_));
  const long long predecessorUid = RecordUid(project_->TaskRecord(predecessor));
  // The link may have replaced one already listed, so its pair is taken out first. It then appears
  // once, as the last item.
  std::erase(links_, std::pair{successorUid, predecessorUid});
  links_.emplace_back(successorUid, predecessorUid);
  result = Variant::Object(
      Ref<Dispatch>(new MspTaskDependencyObject(application_, project_, successorUid, predecessorUid)));
  return S_OK;
}

HRESULT MspTaskDependencyObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // Looked up on each call because the link or its task may have gone since the object was handed
  // out. If Add replaced the link meanwhile, the object finds the new one, as the pair of UIDs is
  // the same.
  const int successor = project_->TaskRecordOfUid(successorUid_);
  XmlElement* link = successor < 0 ? nullptr : FindMspPredecessorLink(project_->TaskRecord(successor), predecessorUid_);
  if (!link) return Fail(kMspErrorNoLongerValid, "The link no longer exists.");
  // An absent or unreadable child gives the default, whatever the failed parse left in `value`.
  const auto integer = [&](std::string_view element, long long defaultValue) {
    long long value = defaultValue;
    return ParseMspInteger(ChildText(*link, element), value) ? value : defaultValue;
  };
  switch (member.id) {
    case 2:
    case 3: {
      // Member 2 gives the predecessor's task and member 3 the successor's, whose record was found
      // above.
      const int record = member.id == 2 ? project_->TaskRecordOfUid(predecessorUid_) : successor;
      if (record < 0) return Fail(kMspErrorNoLongerValid, "The link no longer exists.");
      result = Variant::Object(Ref<Dispatch>(new MspTaskObject(application_, project_, record)));
      return S_OK;
    }
    case 4:
      if (member.kind != InvokeKind::PropertyPut) {
        result = Variant::I4(static_cast<std::int32_t>(integer("Type", 1)));
        return S_OK;
      } else {
        // The new value is the last argument; the default of -1 fails the range check.
        const long type = ArgumentInteger(args.back(), -1);
        if (type < 0 || type > kMaxMspLinkType) return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(*link, "Type", std::to_string(type));
        return S_OK;
      }
    case 5: {
      // The file keeps tenths of minutes (tenths of a percent for percent lags).
      const double lag = static_cast<double>(integer("LinkLag", 0)) / 10.0;
      // Percent lags keep their fraction, so 125 gives 12.5. Lags in time are rounded to whole
      // minutes, so 9605 gives 961.
      result = IsPercentLag(static_cast<long>(integer("LagFormat", 7)))
                   ? Variant::R8(lag)
                   : Variant::I4(static_cast<std::int32_t>(std::lround(lag)));
      return S_OK;
    }
    case 7: result = Variant::I4(static_cast<std::int32_t>(integer("LagFormat", 7))); return S_OK;
    case 6: {
      XmlElement& task = project_->TaskRecord(successor);
      // Comparing addresses removes exactly the element found above, even if another has the same
      // content. `link` points to no valid link afterwards and must not be read again.
      std::erase_if(task.children, [&](const XmlElement& child) { return &child == link; });
      project_->LinksChanged();
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

HRESULT MspTaskListObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // Member 1 is the count; other members are handled as a lookup by index, where 1 gives
  // records_[0].
  if (member.id == 1) {
    result = Variant::I4(static_cast<std::int32_t>(records_.size()));
    return S_OK;
  }
  const long index = ArgumentInteger(args[0], 0);
  if (index < 1 || static_cast<std::size_t>(index) > records_.size())
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Object(
      Ref<Dispatch>(new MspTaskObject(application_, project_, records_[static_cast<std::size_t>(index - 1)])));
  return S_OK;
}

}  // namespace quel
