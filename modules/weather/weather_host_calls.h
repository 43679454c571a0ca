#pragma once
// The weather module's calls into the program's object model, by member
// name through its dispatch interfaces (the live in-process objects). A
// failed call throws WeatherCallError with the member and its result, which
// ends the operation that made it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherCallError : public std::runtime_error {
 public:
  WeatherCallError(std::string member, HRESULT code, std::string description);
  HRESULT Code() const { return code_; }

 private:
  HRESULT code_;
};

Variant Get(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
Ref<Dispatch> GetObject(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
double GetReal(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::int64_t GetInteger(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
bool GetBool(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
void Put(Dispatch& object, std::string_view member, std::vector<Variant> args);
void PutRef(Dispatch& object, std::string_view member, std::vector<Variant> args);
Variant Call(Dispatch& object, std::string_view member, std::vector<Variant> args = {});

// The members of a collection, by position from 1.
std::vector<Ref<Dispatch>> Members(Dispatch& collection);

}  // namespace quel::weather
