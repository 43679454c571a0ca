/*
 * Builds the plan of a small building through the builder, and in a second step adds the
 * uncertainty to it. The first step makes the tasks and keeps their indexes in locals, then uses
 * those for the summaries, links and assignments. The second must run on the same plan afterwards
 * and finds its tasks again by their IDs, so the IDs are what ties the two together. It adds one
 * more task as an alternative way, then the branch, the duration risks and a correlation. A
 * missing task or a refused step throws and leaves the plan partly built.
 */
#include "tools/sample_plans/building_sample.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "tools/sample_plans/sample_plan_builder.h"

namespace quel {

namespace {

// A negative index means that the ID is unknown. Throwing here keeps it from being used as a task
// index, and the message names the ID that no longer matches.
int TaskIndex(CBrenmoDoc& plan, std::string_view id) {
  const int task = plan.GetTaskIndexById(std::string(id));
  if (task < 0) throw std::runtime_error("the sample has no task " + std::string(id));
  return task;
}

// Takes the three durations in days and stores them in the plan's sub-units: with 48 sub-units to
// a day, a minimum of 8 days becomes 384. The risk and its task refer to each other by index, so
// both sides must be set. The plan owns the risk once it is added, which is why the result is
// fetched from the plan again and not taken from the moved pointer.
CRisk& AddTriangleRisk(CBrenmoDoc& plan, std::string_view id, double minimum, double mostLikely, double maximum) {
  const int task = TaskIndex(plan, id);
  std::unique_ptr<CRisk> made = plan.GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  made->m_nTaskIndex = task;
  const int days = plan.GetSubUnitsPerDay();
  made->SetParam(kRiskParamMin, minimum * days);
  made->SetParam(kRiskParamMostLikely, mostLikely * days);
  made->SetParam(kRiskParamMax, maximum * days);
  const int risk = plan.AddRisk(std::move(made));
  plan.GetTask(task)->DurationRisk = risk;
  return *plan.GetRisk(risk);
}

}  // namespace

void BuildBuildingSample(SamplePlanBuilder& b) {
  CBrenmoDoc& plan = b.Plan();
  const int standard = plan.GetStandardCalendar();
  const int sixDay = plan.GetSixDayCalendar();
  const int sevenDay = plan.GetSevenDayCalendar();
  // The finishing trades stop for the first two weeks of August.
  const int finishing = b.CalendarWithHoliday("Finishing Trades", standard, b.Date(2025, 8, 4), b.Date(2025, 8, 15));

  // AddBuildingRisks looks up several of these IDs, such as A1030 and A2020. Changing one here
  // without changing it there stops the risk samples from being built.
  const int start = b.Milestone("A0000", "Contract awarded", kTaskStartMilestone);
  const int site = b.Summary("A1000", "Site works");
  const int survey = b.Task("A1010", "Site survey", 5, standard);
  const int demolition = b.Task("A1020", "Demolition", 8, standard);
  const int excavation = b.Task("A1030", "Excavation", 10, sixDay);
  const int sub = b.Summary("A2000", "Substructure");
  const int foundations = b.Task("A2010", "Foundations", 12, standard);
  const int slab = b.Task("A2020", "Ground slab", 6, sevenDay);
  const int superstructure = b.Summary("A3000", "Superstructure");
  // This summary and the envelope are placed under their parent as they are made, so the loops
  // below attach only work tasks and milestones.
  const int frame = b.Summary("A3100", "Frame", superstructure);
  const int steel = b.Task("A3110", "Steel frame", 15, sixDay);
  const int decks = b.Task("A3120", "Floor decks", 10, sixDay);
  const int envelope = b.Summary("A3200", "Envelope", superstructure);
  const int roof = b.Task("A3210", "Roof", 8, standard);
  const int walls = b.Task("A3220", "External walls", 14, standard);
  const int windows = b.Task("A3230", "Windows and doors", 7, standard);
  const int services = b.Summary("A4000", "Services");
  const int electricalFirst = b.Task("A4010", "Electrical first fix", 10, standard);
  const int plumbing = b.Task("A4020", "Plumbing first fix", 9, standard);
  const int heating = b.Task("A4030", "Heating and ventilation", 12, standard);
  const int electricalSecond = b.Task("A4040", "Electrical second fix", 6, finishing);
  const int finishes = b.Summary("A5000", "Finishes");
  const int plastering = b.Task("A5010", "Plastering", 10, finishing);
  const int flooring = b.Task("A5020", "Flooring", 6, finishing);
  const int painting = b.Task("A5030", "Painting", 8, finishing);
  const int fitOut = b.Task("A5040", "Fit-out", 7, finishing);
  const int handover = b.Summary("A6000", "Handover");
  const int commissioning = b.Task("A6010", "Commissioning", 5, standard);
  const int snagging = b.Task("A6020", "Snagging", 4, standard);
  const int completion = b.Milestone("A6030", "Practical completion", kTaskFinishMilestone);

  // Both ends of a placement must exist already, so the tree is built after all the tasks. The
  // contract award and the main summaries stay at the top level.
  for (int child : {survey, demolition, excavation}) b.Attach(site, child);
  for (int child : {foundations, slab}) b.Attach(sub, child);
  for (int child : {steel, decks}) b.Attach(frame, child);
  for (int child : {roof, walls, windows}) b.Attach(envelope, child);
  for (int child : {electricalFirst, plumbing, heating, electricalSecond}) b.Attach(services, child);
  for (int child : {plastering, flooring, painting, fitOut}) b.Attach(finishes, child);
  for (int child : {commissioning, snagging, completion}) b.Attach(handover, child);

  b.Link(start, survey, kLinkFinishToStart);
  b.Link(survey, demolition, kLinkFinishToStart, 2);
  // Two links between the same tasks hold both the start and the finish apart. Leaving calendars
  // aside, excavation starts 3 days after demolition, so its 10 days end on day 13. The finish
  // link asks only for day 10 (8 + 2), so the start link decides.
  b.Link(demolition, excavation, kLinkStartToStart, 3);
  b.Link(demolition, excavation, kLinkFinishToFinish, 2);
  b.Link(excavation, foundations, kLinkFinishToStart);
  // Here the finish link decides: starting on day 4, the slab's 6 days would end on day 10, but it
  // may not finish before day 14 (12 + 2).
  b.Link(foundations, slab, kLinkStartToStart, 4);
  b.Link(foundations, slab, kLinkFinishToFinish, 2);
  b.Link(slab, superstructure, kLinkFinishToStart, 3);  // to a summary: the slab cures
  b.Link(steel, decks, kLinkStartToStart, 5);
  b.Link(steel, decks, kLinkFinishToFinish, 2);
  b.Link(frame, roof, kLinkFinishToStart);  // from a summary
  // The lag is a share of the steel frame's duration: 40 percent of 15 days lets the walls start 6
  // days after the steel.
  b.PercentLink(steel, walls, kLinkStartToStart, 40.0);
  b.Link(roof, windows, kLinkFinishToStart);
  b.Link(walls, windows, kLinkFinishToFinish, 1);
  b.Link(decks, electricalFirst, kLinkFinishToStart);
  b.Link(decks, plumbing, kLinkFinishToStart, 2);
  b.Link(electricalFirst, heating, kLinkStartToStart, 3);
  for (int before : {electricalFirst, plumbing, windows}) b.Link(before, plastering, kLinkFinishToStart);
  b.Link(plastering, electricalSecond, kLinkFinishToStart);
  b.Link(plastering, flooring, kLinkFinishToStart, 3);  // the plaster dries
  b.Link(flooring, painting, kLinkStartToStart, 2);
  b.Link(painting, fitOut, kLinkFinishToFinish, 2);
  // The ventilation runs until the painters have been at work a week.
  b.Link(painting, heating, kLinkStartToFinish, 5);
  for (int before : {fitOut, heating, electricalSecond}) b.Link(before, commissioning, kLinkFinishToStart);
  b.Link(finishes, snagging, kLinkFinishToStart);  // from a summary
  b.Link(commissioning, snagging, kLinkFinishToStart);
  b.Link(snagging, completion, kLinkFinishToStart);

  // AddBuildingRisks finds this resource again by the ID "LAB" to staff the piling.
  const int labourer = b.Resource("LAB", "Labourer", 220.0);
  const int bricklayer = b.Resource("BRK", "Bricklayer", 290.0);
  const int steelErector = b.Resource("STL", "Steel erector", 340.0);
  const int electrician = b.Resource("ELE", "Electrician", 360.0);
  const int plumber = b.Resource("PLU", "Plumber", 350.0);
  const int decorator = b.Resource("DEC", "Decorator", 240.0);
  const int crane = b.Resource("CRN", "Mobile crane", 780.0);
  for (int task : {survey, demolition, excavation, foundations, slab}) b.Assign(task, labourer, 4.0);
  b.Assign(foundations, bricklayer, 2.0);
  b.Assign(walls, bricklayer, 4.0);
  b.Assign(steel, steelErector, 3.0);
  b.Assign(decks, steelErector, 2.0);
  b.Assign(steel, crane, 1.0);
  b.Assign(roof, crane, 1.0);
  b.Assign(electricalFirst, electrician, 2.0);
  b.Assign(electricalSecond, electrician, 2.0);
  b.Assign(commissioning, electrician, 1.0);
  b.Assign(plumbing, plumber, 2.0);
  b.Assign(heating, plumber, 2.0);
  b.Assign(plastering, labourer, 3.0);
  b.Assign(painting, decorator, 3.0);
  b.Assign(fitOut, labourer, 2.0);
  // Bought-in work: a fixed sum spread over the task.
  const int subcontract = b.Resource("SUB", "Subcontract", 1.0);
  // The resource costs 1.0 a unit, so the amount is the sum of money itself: 38000 units cost
  // 38000.
  b.Assign(windows, subcontract, 38000.0, kLoadingSpread);
  b.Assign(roof, subcontract, 24000.0, kLoadingSpread);
  b.Assign(heating, subcontract, 17500.0, kLoadingSpread);
  b.Assign(fitOut, subcontract, 12000.0, kLoadingSpread);
}

void AddBuildingRisks(SamplePlanBuilder& b) {
  CBrenmoDoc& plan = b.Plan();
  // Ground conditions are not known until the excavation: piles may be
  // needed instead of strip foundations. A branch chooses among successors
  // that only the branching task leads to.
  const int piles = b.Task("A2015", "Piled foundations", 18, plan.GetStandardCalendar());
  b.Attach(TaskIndex(plan, "A2000"), piles);
  const int excavation = TaskIndex(plan, "A1030");
  // Must come before AddBranchRisk, which chooses among the links leaving the excavation.
  // Foundations and piles have no other predecessor, so both can be ways of the branch, and both
  // lead on to the ground slab, where they meet again.
  b.Link(excavation, piles, kLinkFinishToStart);
  b.Link(piles, TaskIndex(plan, "A2020"), kLinkFinishToStart);
  b.Assign(piles, plan.FindResourceById("LAB"), 3.0);
  CRisk* branch = plan.AddBranchRisk(excavation);
  if (branch == nullptr) throw std::runtime_error("the excavation takes no branch");
  // The chances add up to 100 because there are exactly two ways. A third successor of the
  // excavation would also get 70 here, so it would need a share of its own.
  for (CRiskTaskExist& way : branch->m_lstTaskExist) way.m_dProbability = way.m_nTask == piles ? 30.0 : 70.0;

  // Each most likely value repeats the duration the task was given when it was made, so change the
  // two together. The maximum lies further off than the minimum: excavation may save 2 days or
  // lose 6, and its triangle averages (8 + 10 + 16) / 3, about 11.3 days.
  AddTriangleRisk(plan, "A1030", 8, 10, 16);
  AddTriangleRisk(plan, "A2010", 10, 12, 20);
  AddTriangleRisk(plan, "A2015", 15, 18, 30);
  // These two references are held while more risks are added below, so SetCorrelation relies on
  // the plan's risk objects staying where they are.
  CRisk& steel = AddTriangleRisk(plan, "A3110", 13, 15, 24);
  CRisk& decks = AddTriangleRisk(plan, "A3120", 9, 10, 16);
  AddTriangleRisk(plan, "A3220", 12, 14, 22);
  AddTriangleRisk(plan, "A4030", 10, 12, 18);
  AddTriangleRisk(plan, "A5010", 8, 10, 15);
  AddTriangleRisk(plan, "A6010", 4, 5, 10);
  // One crew erects the steel and lays the decks: when one runs late, so
  // does the other.
  SetCorrelation(steel, decks, 0.7);
}

}  // namespace quel
