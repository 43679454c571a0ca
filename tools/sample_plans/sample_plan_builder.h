#pragma once
// Building sample plans through the plan document itself, so that every
// sample is a plan the program made: tasks, summaries, links, calendars,
// resources and assignments. A step the document refuses stops the build
// with a message naming it.
#include <string>
#include <string_view>

#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"

namespace quel {

class SamplePlanBuilder {
 public:
  explicit SamplePlanBuilder(CBrenmoDoc& plan) : plan_(plan) {}

  CBrenmoDoc& Plan() { return plan_; }
  // Sub-units of `days` working days.
  int Days(int days) const;
  // The plan time at the start of the day.
  int Date(int year, int month, int day) const;

  // A task made from the plan's default task; its index.
  int Task(std::string_view id, std::string_view description, int days, int calendar = -1);
  int Milestone(std::string_view id, std::string_view description, int type);
  // A summary task, under `parent` unless it is -1.
  int Summary(std::string_view id, std::string_view description, int parent = -1);
  void Attach(int parent, int child);
  void Link(int from, int to, int kind, int lagDays = 0);
  // A lag of a percentage of the predecessor's duration.
  void PercentLink(int from, int to, int kind, double percent);

  // A copy of the calendar with the days from `first` to `last` (plan
  // times of whole days) off; its index.
  int CalendarWithHoliday(std::string_view name, int base, int first, int last);
  // A resource costing `costPerUnit` a unit, loaded normally; its index.
  int Resource(std::string_view id, std::string_view description, double costPerUnit);
  // Normal loading: `amount` in every working sub-unit of the task.
  void Assign(int task, int resource, double amount, int loading = kLoadingNormal);

 private:
  CBrenmoDoc& plan_;
};

}  // namespace quel
