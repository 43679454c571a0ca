#pragma once
// The calendars of a project as objects: the base calendars, a calendar with
// its week (seven days, 1 Sunday to 7 Saturday, each with up to five
// shifts) and its exceptions. A calendar is read from the file when asked
// for: a day the calendar does not list is its base calendar's, else the
// standard week's (Monday to Friday, 08:00-12:00 and 13:00-17:00).
// Exceptions are those of the file's Exceptions element and, as files of
// older versions keep them, the week days of type 0 with their period.
#include <memory>
#include <vector>

#include "exchange/msproject/facade/msp_project_objects.h"

namespace quel {

class MspCalendarsObject final : public MspProjectChild {
 public:
  MspCalendarsObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : MspProjectChild(std::move(application), std::move(project)) {}
  const InterfaceInfo& Interface() const override { return MspCalendarsInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;
};

class MspCalendarObject final : public MspProjectChild {
 public:
  // `record`: the calendar's index among the Calendars element's children.
  MspCalendarObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int record)
      : MspProjectChild(std::move(application), std::move(project)), record_(record) {}
  const InterfaceInfo& Interface() const override { return MspCalendarInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  int record_;
};

// The calendar object of a calendar UID; null when the project has none of
// that UID.
Ref<Dispatch> MspCalendarOfUid(Ref<MspApplication> application, const std::shared_ptr<MspProjectData>& project,
                               long long uid);

// A week day (1 Sunday to 7 Saturday) as the calendar works it, and the
// calendar's exceptions, as the objects above give them.
XmlElement MspWeekDayOf(const XmlElement& calendars, const XmlElement& calendar, long dayType);
std::vector<XmlElement> MspExceptionsOf(const XmlElement& calendar);

}  // namespace quel
