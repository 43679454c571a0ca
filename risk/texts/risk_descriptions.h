#pragma once
// Risks have no name of their own: they are named by what they belong to.
// The description ("duration: A1000 - Design") is shown in lists, reports,
// warnings and correlation dialogs, and is also the identity by which copied
// risks are matched again after a paste and by which the plan looks risks
// up, so its exact form matters.
#include <string>

namespace quel {

class CRisk;

// "duration", "resource", "sub resource", "link", "branch", "calendar",
// "exist"; "undefined" for any other kind.
std::string GetKindWord(const CRisk& risk);
// The first character of the kind word, upper-cased.
std::string GetKindLetter(const CRisk& risk);

// The kind word, a colon and the owner text; "error" for kinds without an
// element. Trailing blanks are removed. The plan refreshes its risk caches
// first when this risk's are not valid.
std::string GetDescription(const CRisk& risk);
// The description without the kind word.
std::string GetOwnerDescription(const CRisk& risk);
// The ID of the owning task (the resource for kind 2, the calendar's name
// for kind 8); "error" for kinds without an element.
std::string GetOwnerId(const CRisk& risk);
// The ID of the resource of an assignment or sub-resource risk; empty for
// task and calendar kinds.
std::string GetResourceName(const CRisk& risk);

// "ID - description" of the task, the assignment's resource, the risk's
// resource and the sub-resource.
std::string GetTaskText(const CRisk& risk);
std::string GetAssignmentResourceText(const CRisk& risk);
std::string GetResourceText(const CRisk& risk);
std::string GetSubResourceText(const CRisk& risk);

// The risk's correlation partners with their coefficients, joined by " ; ":
// "(50%) duration: A1000 - Design ; (-20%) duration: A1010 - Build".
std::string FormatCorrelationList(const CRisk& risk);
// The coefficient that `partner` holds for `other` as a whole percent: "50%"
// with percentOnly, else "(50%) " and the partner's description; empty when
// the partner holds none.
std::string FormatCorrelationWith(const CRisk& partner, const CRisk& other, bool percentOnly);

// Whether the risk's element caches designate its element (a task for kinds
// 0, 6, 7 and 9, with exactly one entry for 9; a task and an assignment for
// 1; a resource and a sub-resource entry for 2; a calendar for 8).
bool AreRiskCachesValid(const CRisk& risk);

}  // namespace quel
