/*
 * Answers the automation calls on the project list, on one project and on its tasks and resources.
 * Each Call picks the member by its numeric id, reads or changes the project's XML elements or its
 * data object, and puts the answer in result. Objects handed out for tasks and resources are new
 * small wrappers around a record number, so what they show lives in the shared project data.
 * Property puts on a project go first through PutMspProjectSetting, and only ids it does not know
 * reach the switch here.
 */
#include "exchange/msproject/facade/msp_project_objects.h"

#include "core/text.h"
#include "exchange/msproject/facade/msp_calendar_objects.h"
#include "exchange/msproject/facade/msp_subproject_objects.h"
#include "exchange/msproject/facade/msp_project_settings.h"
#include "exchange/msproject/facade/msp_values.h"
#include "platform/automation/change_type.h"
#include "platform/automation/enum_variant.h"

namespace quel {
namespace {

// A missing or unreadable date is given as the text "NA", so callers must expect either a date or
// a text.
Variant DateOrNa(std::string_view text) {
  double date = 0;
  return ParseMspDateTime(text, date) ? Variant::Date(date) : Variant::Text("NA");
}

}  // namespace

// Ids outside the switch give an error instead of an empty result. The item member needs its index
// in args[0].
HRESULT MspProjectsObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  const auto& projects = application_->Projects();
  switch (member.id) {
    case 1: result = Variant::I4(static_cast<std::int32_t>(projects.size())); return S_OK;
    case DISPID_VALUE: {
      const Variant& index = args[0].Deref();
      // A text index is compared with the name and the full path, ignoring case. The first match
      // in list order wins, so of two projects with one name the earlier is found.
      if (index.BaseType() == VT_BSTR) {
        for (const auto& project : projects) {
          if (EqualsNoCase(project->Name(), index.TextValue()) ||
              EqualsNoCase(project->FullName().string(), index.TextValue())) {
            result = Variant::Object(application_->ProjectObject(project));
            return S_OK;
          }
        }
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      }
      // An index that gives no number becomes 0 and fails the range test. Positions count from 1,
      // so 1 is projects[0].
      const long position = ArgumentInteger(index, 0);
      if (position < 1 || static_cast<std::size_t>(position) > projects.size())
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = Variant::Object(application_->ProjectObject(projects[static_cast<std::size_t>(position - 1)]));
      return S_OK;
    }
    case DISPID_NEWENUM: {
      // The enumerator gets its own finished list; a project opened during the loop does not join
      // it.
      std::vector<Variant> elements;
      for (const auto& project : projects) elements.push_back(Variant::Object(application_->ProjectObject(project)));
      result = Variant::Object(Ref<Dispatch>(new EnumVariant(std::move(elements))));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

HRESULT MspListObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // Id 1 is the count; any other id is taken as the item member and needs an index in args[0].
  if (member.id == 1) {
    result = Variant::I4(static_cast<std::int32_t>(names_.size()));
    return S_OK;
  }
  const long index = ArgumentInteger(args[0], 0);
  if (index < 1 || static_cast<std::size_t>(index) > names_.size())
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Text(names_[static_cast<std::size_t>(index - 1)]);
  return S_OK;
}

// On a put the new value is the last argument, hence args.back() throughout.
HRESULT MspProjectObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  XmlElement& root = project_->File().Root();
  const bool put = member.kind == InvokeKind::PropertyPut;
  // Serves reads and puts of a plain text element. A put of a missing element creates it, and a
  // read of one gives an empty text.
  const auto text = [&](std::string_view element) {
    if (put) SetChildText(root, element, ArgumentText(args.back()));
    else result = Variant::Text(std::string(ChildText(root, element)));
    return S_OK;
  };
  // For reads only: it does not look at put, so an id that can be written must be handled before
  // this is reached.
  const auto integer = [&](std::string_view element, long long defaultValue) {
    result = Variant::I4(static_cast<std::int32_t>(project_->ProjectInteger(element, defaultValue)));
    return S_OK;
  };
  // A true return means that the id was dealt with, even when the value was refused. Ids such as
  // 4, 75 or 5117 return false and go on to the switch.
  if (put) {
    bool valid = true;
    if (PutMspProjectSetting(*project_, member.id, args.back(), valid))
      return valid ? S_OK : Fail(kMspErrorArgument, "The argument value is not valid.");
  }
  switch (member.id) {
    case 0: result = Variant::Text(project_->Name()); return S_OK;
    // This setting lives in the project's kept settings and not in an XML element. It reads as
    // false until it has been put.
    case 5114: {
      const auto kept = project_->KeptSettings().find(member.id);
      result = Variant::Bool(kept != project_->KeptSettings().end() && kept->second != 0);
      return S_OK;
    }
    // Cuts the stored "08:00:00" to "08:00", the form that a put of this id takes and completes
    // with ":00".
    case 5115: result = Variant::Text(std::string(ChildText(root, "DefaultStartTime")).substr(0, 5)); return S_OK;
    case 1: result = Variant::Object(Ref<Dispatch>(new MspTasksObject(application_, project_))); return S_OK;
    case 2: result = Variant::Object(Ref<Dispatch>(new MspResourcesObject(application_, project_))); return S_OK;
    case 4: return text("Company");
    case 7: result = DateOrNa(ChildText(root, "StartDate")); return S_OK;
    case 8: result = DateOrNa(ChildText(root, "FinishDate")); return S_OK;
    case 10: result = Variant::Object(Ref<Dispatch>(new MspCalendarsObject(application_, project_))); return S_OK;
    case 13:
      application_->Activate(project_);
      result = Variant::I4(0);
      return S_OK;
    case 14: return text("Comments");
    case 27: return text("Title");
    case 28: return text("Subject");
    case 42:
    case 43:  // Project XML keeps no resource pool: the project is its own.
    case 184: result = Variant::Text(project_->FullName().string()); return S_OK;
    case 44: {
      std::vector<std::string> names;
      for (std::string_view view : BuiltInMspViews()) names.emplace_back(view);
      result = Variant::Object(Ref<Dispatch>(new MspListObject(application_, std::move(names))));
      return S_OK;
    }
    case 48: return text("Author");
    // A put of "NA" removes the element, and a missing element reads as "NA", so the value
    // survives being read and written back.
    case 75:
      if (!put) {
        result = DateOrNa(ChildText(root, "StatusDate"));
        return S_OK;
      }
      if (ArgumentText(args.back()) == "NA") {
        RemoveChild(root, "StatusDate");
        return S_OK;
      } else {
        Variant date;
        // The conversion must come first, since the date is only usable after it succeeds. An
        // empty formatted text marks a date that cannot be written to the file.
        if (Failed(ChangeType(date, args.back().Deref(), VT_DATE)) || FormatMspDateTime(date.RealValue()).empty())
          return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(root, "StatusDate", FormatMspDateTime(date.RealValue()));
        return S_OK;
      }
    case 5101: result = Variant::Text(std::string(ChildText(root, "CurrencySymbol"))); return S_OK;
    case 5102: return integer("CurrencySymbolPosition", 0);
    case 5103: return integer("CurrencyDigits", 2);
    case 5107: return integer("CriticalSlackLimit", 0);
    // The put is handled here because PutMspProjectSetting does not know this id.
    case 5108:
      if (!put) return integer("DurationFormat", 7);
      SetChildText(root, "DurationFormat", std::to_string(ArgumentInteger(args.back(), 7)));
      return S_OK;
    case 5113:
      if (put) project_->SetAutoCalculate(ArgumentBool(args.back(), true));
      else result = Variant::Bool(project_->AutoCalculate());
      return S_OK;
    case 5123: {
      // A file without the element, or with an empty one, reads as 17:00:00.
      const std::string_view time = ChildText(root, "DefaultFinishTime");
      result = Variant::Text(time.empty() ? std::string("17:00:00") : std::string(time));
      return S_OK;
    }
    // The object model works in hours and the file in minutes: a put of 7.5 stores 450.
    case 5117:
      if (!put) {
        result = Variant::R8(project_->Units().minutesPerDay / 60);
        return S_OK;
      } else {
        const double hours = ArgumentNumber(args.back(), 0);
        // Written as a negated range so that a NaN, which fails every comparison, is refused as
        // well. An argument without a number becomes 0 and is refused too.
        if (!(hours > 0 && hours <= 24)) return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(root, "MinutesPerDay", FormatMspNumber(hours * 60));
        return S_OK;
      }
    // The file counts week days from 0 (Sunday), the object model from 1.
    case 5126: result = Variant::I4(static_cast<std::int32_t>(project_->ProjectInteger("WeekStartDay", 0) + 1)); return S_OK;
    case 5127: return integer("FYStartDate", 1);
    case 51: {
      long long uid = -1;
      // The default is set again on failure because the parser may have stored the leading digits
      // of a text such as "12x".
      if (!ParseMspInteger(ChildText(root, "CalendarUID"), uid)) uid = -1;
      result = Variant::Object(MspCalendarOfUid(application_, project_, uid));
      return S_OK;
    }
    case 6007: result = Variant::Object(Ref<Dispatch>(new MspSubprojectsObject(application_, project_))); return S_OK;
    case 65524: result = Variant::Object(application_); return S_OK;
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

// Two numbers must be kept apart here: a row is the place in the task list counted from 1, a
// record is what TaskRecordAt returns for it and what a task object keeps.
HRESULT MspTasksObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  const auto object = [&](int record) { return Variant::Object(Ref<Dispatch>(new MspTaskObject(application_, project_, record))); };
  switch (member.id) {
    case 1: result = Variant::I4(project_->TaskCount()); return S_OK;
    case DISPID_VALUE: {
      const Variant& index = args[0].Deref();
      // A text index must equal the task name exactly, case included, unlike the lookup in the
      // project list. With duplicate names the lowest row is returned.
      if (index.BaseType() == VT_BSTR) {
        for (int row = 1; row <= project_->TaskCount(); ++row) {
          const int record = project_->TaskRecordAt(row);
          if (ChildText(project_->TaskRecord(record), "Name") == index.TextValue()) {
            result = object(record);
            return S_OK;
          }
        }
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      }
      const int record = project_->TaskRecordAt(static_cast<int>(ArgumentInteger(index, 0)));
      // A negative record means that there is no such row. The test must come before TaskRecord is
      // asked for it.
      if (record < 0) return Fail(kMspErrorArgument, "The argument value is not valid.");
      // A blank row of the task list is an empty item.
      if (ChildText(project_->TaskRecord(record), "IsNull") == "1") result = Variant::Object(Ref<Dispatch>());
      else result = object(record);
      return S_OK;
    }
    // Looks a task up by UID instead of by row, with -1 standing for an argument that gives no
    // number.
    case 65521: {
      const int record = project_->TaskRecordOfUid(ArgumentInteger(args[0], -1));
      if (record < 0) return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = object(record);
      return S_OK;
    }
    // Adds the task to the project data first, then wraps the record number that comes back.
    case 65526: result = object(project_->AddTask(ArgumentText(args[0]))); return S_OK;
    case DISPID_NEWENUM: {
      std::vector<Variant> elements;
      // With inserted projects expanded, the list comes from ExpandedMspTaskList instead of this
      // project's own rows. If that fails, its error text goes to the caller and no partial list
      // is returned.
      if (project_->InsertedProjectsExpanded()) {
        std::string error;
        if (!ExpandedMspTaskList(application_, project_, elements, error)) return Fail(kMspErrorFailed, error);
        result = Variant::Object(Ref<Dispatch>(new EnumVariant(std::move(elements))));
        return S_OK;
      }
      // Blank rows stay in the list as empty objects, so the nth element is still row n and
      // callers must test for an empty one.
      for (int row = 1; row <= project_->TaskCount(); ++row) {
        const int record = project_->TaskRecordAt(row);
        elements.push_back(ChildText(project_->TaskRecord(record), "IsNull") == "1" ? Variant::Object(Ref<Dispatch>())
                                                                                     : object(record));
      }
      result = Variant::Object(Ref<Dispatch>(new EnumVariant(std::move(elements))));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

// Follows the same row and record scheme as the tasks, with the resource functions of the project
// data.
HRESULT MspResourcesObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  const auto object = [&](int record) {
    return Variant::Object(Ref<Dispatch>(new MspResourceObject(application_, project_, record)));
  };
  switch (member.id) {
    case 1: result = Variant::I4(project_->ResourceCount()); return S_OK;
    case DISPID_VALUE: {
      const Variant& index = args[0].Deref();
      // An exact match on the name, case included; the lowest row wins.
      if (index.BaseType() == VT_BSTR) {
        for (int row = 1; row <= project_->ResourceCount(); ++row) {
          const int record = project_->ResourceRecordAt(row);
          if (ChildText(project_->ResourceRecord(record), "Name") == index.TextValue()) {
            result = object(record);
            return S_OK;
          }
        }
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      }
      const int record = project_->ResourceRecordAt(static_cast<int>(ArgumentInteger(index, 0)));
      if (record < 0) return Fail(kMspErrorArgument, "The argument value is not valid.");
      // A blank row gives an empty object and still succeeds, whereas a row that does not exist is
      // an error.
      if (ChildText(project_->ResourceRecord(record), "IsNull") == "1") result = Variant::Object(Ref<Dispatch>());
      else result = object(record);
      return S_OK;
    }
    // The argument is the resource's UID, which need not equal its row.
    case 65521: {
      const int record = project_->ResourceRecordOfUid(ArgumentInteger(args[0], -1));
      if (record < 0) return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = object(record);
      return S_OK;
    }
    case 65526: result = object(project_->AddResource(ArgumentText(args[0]))); return S_OK;
    case DISPID_NEWENUM: {
      std::vector<Variant> elements;
      for (int row = 1; row <= project_->ResourceCount(); ++row) elements.push_back(object(project_->ResourceRecordAt(row)));
      result = Variant::Object(Ref<Dispatch>(new EnumVariant(std::move(elements))));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

}  // namespace quel
