/*
 * Gives names to the numbers that the calls on Microsoft Project's objects pass to
 * Dispatch::Invoke. An id has meaning only together with the kind of object it is sent to, which
 * is the first word of its name: 1 is the start of a shift but the task collection of a project.
 * The constants all share the type DispId, so the compiler cannot notice an id sent to the wrong
 * kind of object; the call then fails at run time or reaches a different member.
 */
#pragma once
// The dispatch ids of the Microsoft Project members the object-model reader
// reads (for task properties, the field constant of the field).
#include "platform/automation/dispatch.h"

namespace quel::mspid {

// Calendar members mix large ids with the small default id 0 of the name, so the size of a number
// does not tell which object it belongs to.
inline constexpr DispId kCalendarExceptions = 222298144;
inline constexpr DispId kCalendarName = 0;
inline constexpr DispId kCalendarUniqueId = 222298134;
inline constexpr DispId kCalendarWeekDays = 222298128;

inline constexpr DispId kEnumNext = 1;

// Ids 10 to 16 describe how an exception recurs and ids 1 and 2 bound it in time. They are listed
// by name, not by number, so look for a free or duplicate id across the whole group.
inline constexpr DispId kExceptionDaysOfWeek = 12;
inline constexpr DispId kExceptionFinish = 2;
inline constexpr DispId kExceptionMonth = 15;
inline constexpr DispId kExceptionMonthDay = 13;
inline constexpr DispId kExceptionMonthItem = 14;
inline constexpr DispId kExceptionMonthPosition = 11;
// Zero is the automation standard's id for an object's default member. Calendars, exceptions and
// projects all use it for the name, so these constants are equal in value and differ only in the
// object they are sent to.
inline constexpr DispId kExceptionName = 0;
inline constexpr DispId kExceptionPeriod = 16;
inline constexpr DispId kExceptionStart = 1;
inline constexpr DispId kExceptionType = 10;

// This is the automation standard's reserved id for asking a collection for its enumerator.
// Reserved ids are negative, so it cannot collide with the other ids listed here.
inline constexpr DispId kNewEnum = -4;

inline constexpr DispId kProjectAuthor = 48;
inline constexpr DispId kProjectBaseCalendars = 10;
inline constexpr DispId kProjectCalendar = 51;
inline constexpr DispId kProjectComments = 14;
inline constexpr DispId kProjectCompany = 4;
inline constexpr DispId kProjectCriticalSlack = 5107;
inline constexpr DispId kProjectCurrencyDigits = 5103;
inline constexpr DispId kProjectCurrencyPosition = 5102;
inline constexpr DispId kProjectCurrencySymbol = 5101;
inline constexpr DispId kProjectFiscalStart = 5127;
// Import compares this text with the project's resource pool name; when the two differ, the
// project counts as using a shared pool.
inline constexpr DispId kProjectFullName = 42;
// MspDispatchFacts reads this and takes 8 hours when the value does not convert or is not
// positive.
inline constexpr DispId kProjectHoursPerDay = 5117;
inline constexpr DispId kProjectName = 0;
inline constexpr DispId kProjectResources = 2;
inline constexpr DispId kProjectSourceFullName = 184;
inline constexpr DispId kProjectStart = 7;
inline constexpr DispId kProjectStatusDate = 75;
inline constexpr DispId kProjectSubject = 28;
// The count of this collection decides whether Import treats the project as a master project.
inline constexpr DispId kProjectSubprojects = 6007;
inline constexpr DispId kProjectTasks = 1;
inline constexpr DispId kProjectTitle = 27;
inline constexpr DispId kProjectWeekStart = 5126;

inline constexpr DispId kResourceAccrual = 205520915;
inline constexpr DispId kResourceCalendar = 205521046;
inline constexpr DispId kResourceCostPerUse = 205520914;
inline constexpr DispId kResourceGetField = 205521043;
inline constexpr DispId kResourceLevel = 205521059;
inline constexpr DispId kResourceName = 205520897;
inline constexpr DispId kResourceType = 205521196;

// Shifts and split parts use the same pair, 1 for start and 2 for finish, but keep their own names
// so that each call shows which object it expects.
inline constexpr DispId kShiftFinish = 2;
inline constexpr DispId kShiftStart = 1;

inline constexpr DispId kSplitFinish = 2;
inline constexpr DispId kSplitStart = 1;

inline constexpr DispId kSubprojectPath = 2;
inline constexpr DispId kSubprojectSource = 4;

// Task ids are field constants, so the same number can also name the field where a call takes a
// field constant as an argument.
inline constexpr DispId kTaskActualFinish = 188743722;
inline constexpr DispId kTaskActualStart = 188743721;
inline constexpr DispId kTaskBaselineFinish = 188743724;
inline constexpr DispId kTaskBaselineStart = 188743723;
inline constexpr DispId kTaskCalendar = 188744082;
inline constexpr DispId kTaskConstraintDate = 188743698;
inline constexpr DispId kTaskConstraintType = 188743697;
inline constexpr DispId kTaskDeadline = 188744117;
inline constexpr DispId kTaskDuration = 188743707;
inline constexpr DispId kTaskEarlyFinish = 188743718;
inline constexpr DispId kTaskEarlyStart = 188743717;
inline constexpr DispId kTaskExternalPredecessors = 188744070;
inline constexpr DispId kTaskFinish = 188743716;
inline constexpr DispId kTaskId = 188743703;
inline constexpr DispId kTaskIsSummary = 188743772;
inline constexpr DispId kTaskKeyDuration = 188743708;
inline constexpr DispId kTaskLateFinish = 188743720;
inline constexpr DispId kTaskLateStart = 188743719;
inline constexpr DispId kTaskMilestone = 188743704;
inline constexpr DispId kTaskName = 188743694;
inline constexpr DispId kTaskOutlineNumber = 188743782;
inline constexpr DispId kTaskPredecessorTasks = 188743821;
inline constexpr DispId kTaskPredecessors = 188743775;
inline constexpr DispId kTaskProject = 188743764;
inline constexpr DispId kTaskRemainingDuration = 188743711;
inline constexpr DispId kTaskSplitParts = 188743906;
inline constexpr DispId kTaskStart = 188743715;
inline constexpr DispId kTaskSubprojectName = 188743706;
// The exception among the task members: this is the default id 0 and not a field constant, so it
// must not be passed where a field constant is wanted.
inline constexpr DispId kTaskUniqueId = 0;
inline constexpr DispId kTaskWbs = 188743696;

inline constexpr DispId kWeekDayWorking = 5;

// Task members of the risk, assignment and link readers.
inline constexpr DispId kTaskDependencies = 188744125;
inline constexpr DispId kTaskAssignments = 188743886;
inline constexpr DispId kTaskFixedCost = 188743688;
inline constexpr DispId kTaskCost = 188743690;
inline constexpr DispId kTaskPercentComplete = 188743712;
inline constexpr DispId kTaskFixedCostAccrual = 188743880;

// These ids belong to a single dependency object, not to the task whose collection it came from.
inline constexpr DispId kDependencyFrom = 2;
inline constexpr DispId kDependencyTo = 3;
inline constexpr DispId kDependencyType = 4;
inline constexpr DispId kDependencyLag = 5;
inline constexpr DispId kDependencyLagFormat = 7;

// Assignment ids lie in a number range of their own, apart from those of tasks and resources,
// although several names have counterparts there.
inline constexpr DispId kAssignmentResourceName = 255852550;
inline constexpr DispId kAssignmentNumber = 255852546;
inline constexpr DispId kAssignmentResourceType = 255852820;
inline constexpr DispId kAssignmentActualWork = 255852554;
inline constexpr DispId kAssignmentRemainingWork = 255852556;
inline constexpr DispId kAssignmentWork = 255852560;
inline constexpr DispId kAssignmentCost = 255852570;

}  // namespace quel::mspid
