#pragma once
// The enterprise connection a plan keeps from its import or its last
// write-back for as long as it is open: a later write-back of the plan
// connects with it without asking for a login. It is never saved with the
// plan (a plan opened from its file asks again), and the password is kept
// masked in memory and wiped when the plan lets it go.
#include "exchange/enterprise/import/vantry_import.h"

namespace quel {
class CBrenmoDoc;
}  // namespace quel

namespace quel::enterprise {

// Replaces what the plan kept; a connection without user and password
// keeps nothing.
void KeepVantryConnection(CBrenmoDoc& plan, const PlanEnterpriseConnection& connection);
// The plan's kept connection; empty user and password when it keeps none.
PlanEnterpriseConnection KeptVantryConnection(const CBrenmoDoc& plan);
// Wipes a connection's password in place (a copy that served its call).
void WipeConnectionPassword(PlanEnterpriseConnection& connection);

}  // namespace quel::enterprise
