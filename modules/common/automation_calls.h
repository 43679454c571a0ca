#pragma once
// A module's calls into the automation object model, typed: each returns
// the member's value converted to the type asked for, or throws
// AutomationFailure with the call's result code and its error record, so a
// module's run ends at its one error trap as the program's scripts do.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

class AutomationFailure : public std::runtime_error {
 public:
  AutomationFailure(HRESULT code, std::string source, std::string description);
  HRESULT Code() const { return code_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }

 private:
  HRESULT code_;
  std::string source_;
  std::string description_;
};

// The program's live Application, made through the process's class
// registry on first use and kept in `kept` (a module's own object holds
// it). Throws AutomationFailure when it cannot be made.
Dispatch& ProgramApplication(Ref<Dispatch>& kept);

// Property reads; a value of another type is converted (ChangeType), and a
// value that has no such form fails like the call.
Variant GetValue(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
Ref<Dispatch> GetObjectValue(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
double GetReal(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::int32_t GetLong(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
bool GetBool(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
// A property write: the indexes first, the new value last.
void PutValue(Dispatch& object, std::string_view member, std::vector<Variant> args);
// A method call and its result (empty when the method gives none).
Variant CallMethod(Dispatch& object, std::string_view member, std::vector<Variant> args = {});

// Walks a collection through its enumerator (_NewEnum), fetching its
// members in batches; each element that is no object fails.
void ForEachMember(Dispatch& collection, const std::function<void(Dispatch& member)>& visit);

}  // namespace quel
