// An open project and what it holds: its activities, and each activity's
// relationships, resource assignments and cost entries, answered from the
// rows read when the project was opened.
#include "exchange/openplan/openplan_object.h"
#include "exchange/openplan/openplan_values.h"

namespace quel::openplan {
namespace {

// The objects of a project refuse calls once it is closed.
class ProjectPartObject : public OpenPlanObject {
 protected:
  // Parts share one ProjectData, so the rows that derived objects refer to live at least as long
  // as those objects. The references and indexes also need the rows to stay in place: nothing may
  // insert or remove activities or their child rows while objects are out.
  ProjectPartObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project,
                    std::string_view name, std::string_view iid, bool logged = false)
      : OpenPlanObject(std::move(session), name, iid, logged), project_(std::move(project)) {}
  // Replaces the base test, so it repeats the Ended check. The flag lives in the shared data and
  // is read on each call, which lets one close reach objects handed out long before; they then
  // fail with 1002.
  bool IsObjectValid() const override { return !session_->Ended() && !project_->closed; }

  std::shared_ptr<ProjectData> project_;
};

// A position from 1 within `count`, or the out-of-range failure.
bool ValidPosition(long position, std::size_t count) {
  // With a count of 3, positions 1 to 3 pass while 0 and 4 fail; an empty list accepts no
  // position. Callers subtract 1 for the index only after this test, so 0 never reaches a vector.
  return position >= 1 && static_cast<std::size_t>(position) <= count;
}

class RelationshipObject final : public ProjectPartObject {
 public:
  RelationshipObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project,
                     const RelationshipRow& row)
      : ProjectPartObject(std::move(session), std::move(project), "relationship",
                          "{AC824830-4911-101D-9625-040224007802}"),
        row_(row) {}

 protected:
  // Id 3 gives the predecessor's id, 4 the lag and 5 the type. The lag is text handed on as
  // stored, not turned into a number.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id == 3) result = Variant::Text(row_.predecessorId);
    else if (id == 4) result = Variant::Text(row_.lag);
    else if (id == 5) result = Variant::Text(row_.type);
    else return NotFound(id);
    return S_OK;
  }

 private:
  // Points into the activity's own list of predecessors, which project_ keeps alive.
  const RelationshipRow& row_;
};

class AssignmentObject final : public ProjectPartObject {
 public:
  AssignmentObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project,
                   const AssignmentRow& row)
      : ProjectPartObject(std::move(session), std::move(project), "assignment",
                          "{9A95D561-E3DE-11D0-8C9E-444553540000}"),
        row_(row) {}

 protected:
  // The quantity goes out as a double, the other two as text. An id has meaning only together with
  // its class: 65537 is the category here but the count on a collection.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id == 65537) result = Variant::Text(row_.category);
    else if (id == 65539) result = Variant::Text(row_.resource);
    else if (id == 65544) result = Variant::R8(row_.quantity);
    else return NotFound(id);
    return S_OK;
  }

 private:
  const AssignmentRow& row_;
};

class CostEntryObject final : public ProjectPartObject {
 public:
  CostEntryObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project,
                  const CostEntryRow& row)
      : ProjectPartObject(std::move(session), std::move(project), "cost entry",
                          "{8174DBC0-4911-101D-9625-040224007802}"),
        row_(row) {}

 protected:
  // The unit cost goes out as a double, the kind and the resource as text.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id == 3) result = Variant::R8(row_.unitCost);
    else if (id == 4) result = Variant::Text(row_.kind);
    else if (id == 6) result = Variant::Text(row_.resource);
    else return NotFound(id);
    return S_OK;
  }

 private:
  const CostEntryRow& row_;
};

// A collection of an activity's child rows: `countId` gives the number,
// `itemId` with a position from 1 one row's object.
template <typename Row, typename Item>
class RowsObject final : public ProjectPartObject {
 public:
  RowsObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project,
             const std::vector<Row>& rows, std::string_view name, std::string_view iid, DispId itemId)
      : ProjectPartObject(std::move(session), std::move(project), name, iid), rows_(rows), itemId_(itemId) {}

 protected:
  // The count has id 65537 for each kind of row; the item id is set by the activity: 2 for cost
  // entries, 65539 for relationships and assignments. Position 1 gives rows_[0].
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(rows_.size()));
      return S_OK;
    }
    if (id != itemId_) return NotFound(id);
    const long position = ArgumentLong(args, 0, 0);
    if (!ValidPosition(position, rows_.size())) return Fail(kOpenPlanErrorIndex, "Subscript out of range");
    // Item needs a constructor that takes the session, the project and a Row. Each request makes a
    // new object, so asking twice gives two objects over the same row.
    result = Variant::Object(
        Ref<Dispatch>(new Item(session_, project_, rows_[static_cast<std::size_t>(position - 1)])));
    return S_OK;
  }

 private:
  const std::vector<Row>& rows_;
  DispId itemId_;
};

// Holds a position, not a reference, because WriteUserField addresses the activity by its index in
// the project.
class ActivityObject final : public ProjectPartObject {
 public:
  ActivityObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project, std::size_t index)
      : ProjectPartObject(std::move(session), std::move(project), "activity",
                          "{C14C8C20-4911-101D-9625-040224007802}"),
        index_(index) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    // ActivitiesObject checked the index before it made this object, so the row is taken without
    // another test.
    const ActivityRow& a = project_->activities[index_];
    switch (id) {
      case 1: result = Variant::Text(a.description); return S_OK;
      case 2: result = Variant::Text(a.id); return S_OK;
      case 3: result = Variant::Text(a.type); return S_OK;
      // The date ids fail when the date is not set: without a stored actual start, id 16 gives
      // error 94 and a text that names the field. The duration ids return their text as stored.
      case 4: return DateValue(a.earlyStart, "early start", result);
      case 5: return DateValue(a.earlyFinish, "early finish", result);
      case 6: return DateValue(a.lateStart, "late start", result);
      case 7: return DateValue(a.lateFinish, "late finish", result);
      case 10: result = Variant::Text(a.originalDuration); return S_OK;
      case 11: return DateValue(a.baselineStart, "baseline start", result);
      case 27: return DateValue(a.baselineFinish, "baseline finish", result);
      case 16: return DateValue(a.actualStart, "actual start", result);
      case 17: return DateValue(a.actualFinish, "actual finish", result);
      case 18: result = Variant::Text(a.remainingDuration); return S_OK;
      case 50: result = Variant::Text(a.optimisticDuration); return S_OK;
      case 51: result = Variant::Text(a.pessimisticDuration); return S_OK;
      case 52: result = Variant::Text(a.distribution); return S_OK;
      case 73: result = Variant::Text(a.calendar); return S_OK;
      // The three child collections refer to the vectors inside this row, so nothing is copied
      // however long the lists are.
      case 74:
        result = Variant::Object(Ref<Dispatch>(new RowsObject<CostEntryRow, CostEntryObject>(
            session_, project_, a.costs, "cost entries", "{D3FDB420-4911-101D-9625-040224007802}", 2)));
        return S_OK;
      case 75:
        result = Variant::Object(Ref<Dispatch>(new RowsObject<RelationshipRow, RelationshipObject>(
            session_, project_, a.predecessors, "relationships", "{AC824821-4911-101D-9625-040224007802}", 65539)));
        return S_OK;
      case 87:
        result = Variant::Object(Ref<Dispatch>(new RowsObject<AssignmentRow, AssignmentObject>(
            session_, project_, a.assignments, "assignments", "{6682BA81-E3DF-11D0-8C9E-444553540000}", 65539)));
        return S_OK;
      // The one member here that writes: the first argument names the field, the second holds the
      // value. When the value is missing an empty Variant is passed on. The call itself returns no
      // value.
      case 82:
        session_->WriteUserField(*project_, index_, ArgumentText(args, 0), args.size() > 1 ? args[1] : Variant());
        return S_OK;
      default:
        return NotFound(id);
    }
  }

 private:
  std::size_t index_;
};

class ActivitiesObject final : public ProjectPartObject {
 public:
  ActivitiesObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project)
      : ProjectPartObject(std::move(session), std::move(project), "activities",
                          "{AC824820-4911-101D-9625-040224007802}") {}

 protected:
  // Positions from 1 become indexes from 0: with 200 activities, position 200 makes an object for
  // index 199 and 201 fails.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(project_->activities.size()));
      return S_OK;
    }
    if (id != 65539) return NotFound(id);
    const long position = ArgumentLong(args, 0, 0);
    if (!ValidPosition(position, project_->activities.size()))
      return Fail(kOpenPlanErrorIndex, "Subscript out of range");
    result = Variant::Object(
        Ref<Dispatch>(new ActivityObject(session_, project_, static_cast<std::size_t>(position - 1))));
    return S_OK;
  }
};

// The only class of the project's objects that asks for logging, so reads of single activities and
// rows do not fill the log.
class ProjectObject final : public ProjectPartObject {
 public:
  ProjectObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project)
      : ProjectPartObject(std::move(session), std::move(project), "project",
                          "{8188C801-49A7-101D-9625-040224007802}", true) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    const ProjectData& p = *project_;
    switch (id) {
      case 2: result = Variant::Text(p.calendarSet); return S_OK;
      case 8: result = Variant::Text(p.title); return S_OK;
      case 22: result = Variant::Text(p.name); return S_OK;
      // The ids run day, month, week: 13 is the month and 14 the week, while the projects table
      // lists the week first.
      case 12: result = Variant::I4(static_cast<std::int32_t>(p.minutesPerDay)); return S_OK;
      case 13: result = Variant::I4(static_cast<std::int32_t>(p.minutesPerMonth)); return S_OK;
      case 14: result = Variant::I4(static_cast<std::int32_t>(p.minutesPerWeek)); return S_OK;
      case 35:
      case 37: {
        // A project date not set reads as 0.
        const std::optional<std::string>& stored = id == 35 ? p.startDate : p.statusDate;
        // Unlike on an activity, an unset date is no error here: it gives date 0, which automation
        // reads as 30 December 1899. Text that does not parse still fails in DateValue.
        if (!stored) {
          result = Variant::Date(0);
          return S_OK;
        }
        return DateValue(stored, id == 35 ? "project start" : "status date", result);
      }
      case 40:
        result = Variant::Object(Ref<Dispatch>(new ActivitiesObject(session_, project_)));
        return S_OK;
      case 56:
        session_->SaveProject(*project_);
        return S_OK;
      // No SaveProject call is made here; saving is left to id 56. project_ keeps the data alive
      // throughout the call, even if the session drops its own reference.
      case 55:
        session_->CloseProject(*project_);
        return S_OK;
      default:
        return NotFound(id);
    }
  }
};

}  // namespace

Ref<Dispatch> MakeProjectObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project) {
  return Ref<Dispatch>(new ProjectObject(std::move(session), std::move(project)));
}

}  // namespace quel::openplan
