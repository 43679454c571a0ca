#pragma once
// The components of an open plan, owned by its document (CBrenmoDoc) as one
// block. Only the document's own sources include this header; everyone else
// reaches a component through the document's accessors (GetRecords(),
// GetCalendars(), ...), so that including the document does not include
// every component.
#include <memory>
#include <vector>

#include "core/colour_ref.h"
#include "document/default_cost_resources.h"
#include "document/document_services.h"
#include "document/document_time_analysis_services.h"
#include "document/monitor_filters.h"
#include "document/fields/task_field_reader.h"
#include "document/plan_settings.h"
#include "document/risk/document_risk_plan.h"
#include "document/resources/resource_quantities.h"
#include "document/risk/risk_run_host.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_fields.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/summaries/monitor_tasks.h"
#include "model/summaries/summary_hierarchy.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/run/run_preparation.h"
#include "risk/run/run_preparation_scope.h"
#include "risk/sampling/risk_random.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/levelling/resource_levelling.h"
#include "scheduling/task_split_table.h"
#include "scheduling/calendars/task_working_sub_units.h"
#include "scheduling/calendars/task_working_time.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// Members are built in declaration order and torn down in reverse: a
// component that works on others is declared after them. The comments say
// who depends on whom.
struct DocumentParts {
  // Built inside the document's constructor, before anything of the
  // document but its context: a component given the document keeps it and
  // must not call it while being built.
  DocumentParts(CBrenmoDoc& document, ApplicationContext& context);
  DocumentParts(const DocumentParts&) = delete;
  DocumentParts& operator=(const DocumentParts&) = delete;

  PlanDates dates_;
  PlanRecords records_;
  PlanCalendars calendars_;
  PlanNumberFormat numberFormat_;
  // Works on records_ with numberFormat_: declared after both.
  PlanResources resources_;
  // Works on records_ and resources_: declared after both.
  PlanNetwork network_;
  CTaskFields taskFields_;
  TaskSplitTable splits_;
  // Works on records_, calendars_ and splits_: declared after them.
  TimeAnalysis timeAnalysis_;
  PlanSettings settings_;
  PlanInformation planInfo_;
  std::vector<ColourRef> linkColours_;
  RiskPercentileTable riskPercentiles_;
  // The plan's risk inputs. Both work on records_ and are declared after it;
  // the list follows the store's renumbering.
  DocumentRiskPlan riskPlan_;
  PlanRiskList risks_;
  std::vector<CAnyDate> planUserDates_;
  // The sub-resource amount profiles, and the quantities and costs of the
  // plan's assignments, which read them.
  SubResourceProfiles profiles_;
  ResourceQuantities quantities_;
  // What removing assignments and sub-resource entries tells the risk list
  // and the profile table.
  DocumentResourceAmountReferences amountReferences_;

  // Used while no risk run host is set; it has no state of its own.
  mutable IRiskRunHost ownRiskRunHost_;
  RiskRunState riskRunState_;

  // Caches the calendar sets of the working-time questions; answering them
  // changes nothing of the plan.
  mutable TaskWorkingTime workingTime_;
  // Follows the store's renumbering: declared after records_.
  DefaultCostResourceSlots costResources_;
  // The risk run's generator, flat lists and sensitivity marks.
  RiskRandomGenerator riskRandom_;
  RiskRunLists riskRunLists_;
  SensitivityMarks sensitivityMarks_;
  // ---- Components working on the parts above: declared after all of them ----
  DocumentTaskRisks taskRisks_;
  TaskFieldReader fieldReader_;
  TaskWorkingSubUnits workingSubUnits_;
  DocumentTaskServices taskServices_;
  DocumentMonitorFilters monitorFilters_;
  SummaryHierarchy summaries_;
  // Follows the store's renumbering from here on.
  PlanMonitors monitors_;
  DocumentPurgeServices purgeServices_;
  DocumentLevellingHost levellingHost_;
  // The roll-ups and view notices of every time analysis.
  DocumentTimeAnalysisServices timeAnalysisServices_;
  ResourceLeveller leveller_;
  // Field writes made while the time analysis is suspended leave every
  // task's stored link ends to be recomputed once, before the next analysis
  // or save (a whole-plan pass per write made batch edits quadratic).
  bool linkEndsStale_ = false;
  // Calendar changes made by handlers during a risk run leave the resources'
  // effective calendars to be derived once, before the next analysis,
  // levelling or save, however many changes an iteration made.
  bool resourceCalendarsStale_ = false;
};

}  // namespace quel
