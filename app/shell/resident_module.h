#pragma once
// A module the program creates at start and keeps for its run (the weather
// calendars and the risk factors modules). Created through the automation
// class registry; while that registry does not exist the program has none.
namespace quel {

class IResidentModule {
 public:
  virtual ~IResidentModule() = default;
  // Asks the module to end its own work before the program closes.
  virtual void LaunchStopQuellarion() = 0;
};

}  // namespace quel
