// Making a document a new, empty plan.
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/string_ids.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// User fields a new plan offers for the risk percentile results, with their
// field types (2 start date, 3 finish date, 7 cost).
struct PercentileField {
  unsigned int name;
  int type;
};
constexpr PercentileField kPercentileFields[] = {{8266, 2}, {8267, 3}, {8268, 2}, {8269, 3}, {8270, 7}, {8271, 7}};

}  // namespace

bool CBrenmoDoc::OnNewDocument() {
  const ProfileReadBatch settingsReads(context_.GetProfile());
  SetUpNewPlanTimeAxis();
  UpdateCalendarAxis();
  CreateNewPlanCalendars();
  CreateDefaultCostResources();

  const Profile* profile = context_.GetProfile();
  parts_->planInfo_.Planner = profile != nullptr ? profile->GetProfileString("User", "Name", "") : std::string();
  parts_->planInfo_.Company = profile != nullptr ? profile->GetProfileString("User", "Company", "") : std::string();
  parts_->planInfo_.Manager.clear();
  parts_->planInfo_.Notes.clear();
  parts_->planInfo_.Title.clear();
  parts_->planInfo_.SubTitle1.clear();
  parts_->planInfo_.SubTitle2.clear();

  // Whatever the profile says, a new plan counts weeks from 1 starting on Monday.
  parts_->settings_.display.m_nWeekDay = 0;
  parts_->settings_.display.m_nStartWeek = 1;

  // The new plan's tasks copy the default task as the settings give it.
  ApplyDefaultTaskSettings();

  // "Untitled" before the name the plan was given when it was made ("Plan1").
  const std::string untitled = LoadResString(kStrUntitled);
  SetTitle(GetTitle().empty() ? untitled : untitled + " " + GetTitle());

  // Not modified; the views, made before the plan had its dates, are told
  // once whether or not the flag changed.
  SetModifiedAndUpdate(false, false, false, nullptr, kHintPlanInformation);

  for (const PercentileField& field : kPercentileFields) {
    parts_->taskFields_.FindOrAddUserField(LoadResString(field.name), field.type);
  }
  BuildDefaultCashFlowSettings();
  return true;
}

}  // namespace quel
