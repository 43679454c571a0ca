#pragma once
// The plan's "&Update Varendel Project..." (33287) and File > Update (57610)
// for a plan imported from the enterprise database: the bridge made and
// checked, the login when the plan keeps none, Connect, "Varendel
// Mappings", and with "&Update Now" the update under the "Update Varendel
// database" window. The windows are the user interface's, through hooks.
#include <functional>
#include <memory>


namespace quel {
class CBrenmoDoc;
class MallorProgressLog;
}  // namespace quel

namespace quel::enterprise {

class VantryLoginModel;
class VantryMappingsModel;

struct VantryWriteBackHooks {
  // "Logon to Varendel"; true for OK.
  std::function<bool(VantryLoginModel&)> login;
  // "Varendel Mappings": kVantryUpdateNow, 1 (OK) or 2 (Cancel).
  std::function<int(VantryMappingsModel&)> mappings;
  // Opens the update window on the log with the bar's range; its Close
  // button stays disabled until `finished`.
  std::function<void(std::shared_ptr<MallorProgressLog> log, int maximum)> showProgress;
  std::function<void()> finished;
};

struct VantryWriteBackRun {
  CBrenmoDoc& plan;
  VantryWriteBackHooks hooks;
};

// Reads "ConnectionMethod": "SDK" cannot write back and says so; any other
// method writes through the bridge. The connection the plan keeps from its
// import or last write-back (kept_vantry_connection.h) spares the login;
// a new login is kept in its place, also when Connect then fails. The plan
// is held (plan_session.h) from start to end: it does not close and its
// commands wait while the update's window keeps events flowing.
void UpdateVantryProject(VantryWriteBackRun& run);

}  // namespace quel::enterprise
