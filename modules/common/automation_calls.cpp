/*
 * Turns late-bound member calls into typed values or an AutomationFailure. The getters go through
 * GetValue, which makes the call and throws on a failed code, and then through Converted or
 * ObjectOf for the type. Writes and method calls go through Checked instead. Callers thus never
 * see a failed result, only a value or an exception.
 */
#include "modules/common/automation_calls.h"

#include <utility>

#include "platform/automation/change_type.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

// Enumerator members fetched per call: one call serves this many tasks.
constexpr std::int32_t kEnumBatch = 256;

// Without an error record the source and description stay empty, and the code alone tells what
// failed.
[[noreturn]] void Fail(const InvokeResult& result) {
  throw AutomationFailure(result.hr, result.error ? result.error->source : std::string(),
                          result.error ? result.error->description : std::string());
}

// Success codes other than S_OK pass through unchanged, which ForEachMember needs to notice the
// last batch.
InvokeResult Checked(InvokeResult result) {
  if (Failed(result.hr)) Fail(result);
  return result;
}

Variant Converted(const Variant& value, VarType type) {
  Variant out;
  const HRESULT hr = ChangeType(out, value, type);
  if (Failed(hr)) throw AutomationFailure(hr, {}, {});
  return out;
}

// An object variant that holds null fails as a type mismatch too, so callers can dereference the
// result without a test.
Ref<Dispatch> ObjectOf(const Variant& value) {
  Dispatch* object = value.ObjectValue();
  if ((value.BaseType() != VT_DISPATCH && value.BaseType() != VT_UNKNOWN) || object == nullptr)
    throw AutomationFailure(DISP_E_TYPEMISMATCH, {}, {});
  return Ref<Dispatch>(object);
}

}  // namespace

// The base is built before description is moved into its member, so the text is still whole when
// what() takes it. Description() stays empty where what() falls back to the general wording.
AutomationFailure::AutomationFailure(HRESULT code, std::string source, std::string description)
    : std::runtime_error(description.empty() ? "automation call failed" : description),
      code_(code),
      source_(std::move(source)),
      description_(std::move(description)) {}

Dispatch& ProgramApplication(Ref<Dispatch>& kept) {
  if (!kept) {
    const HRESULT created = CreateObject("Quellarion8.Application", kept);
    // A creation that reports success but leaves no object is turned into E_POINTER, so the return
    // below never dereferences null.
    if (Failed(created) || !kept) throw AutomationFailure(Failed(created) ? created : E_POINTER, {}, {});
  }
  return *kept;
}

Variant GetValue(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  // The value moved straight out of the call's result: a get is the most
  // frequent call a module makes.
  InvokeResult result = CallMember(object, member, InvokeKind::PropertyGet, std::move(args));
  if (Failed(result.hr)) Fail(result);
  return std::move(result.value);
}

Ref<Dispatch> GetObjectValue(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return ObjectOf(GetValue(object, member, std::move(args)));
}

std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Converted(GetValue(object, member, std::move(args)), VT_BSTR).TextValue();
}

double GetReal(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Converted(GetValue(object, member, std::move(args)), VT_R8).RealValue();
}

std::int32_t GetLong(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  // The value is already VT_I4 here, so the narrowing cast loses nothing.
  return static_cast<std::int32_t>(Converted(GetValue(object, member, std::move(args)), VT_I4).IntValue());
}

bool GetBool(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Converted(GetValue(object, member, std::move(args)), VT_BOOL).BoolValue();
}

void PutValue(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  Checked(CallMember(object, member, InvokeKind::PropertyPut, std::move(args)));
}

Variant CallMethod(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Checked(CallMember(object, member, InvokeKind::Method, std::move(args))).value;
}

// With 600 members and full batches the calls bring 256, 256 and 88, and the short third batch
// ends the walk. With 512 a further call may be needed to find the end. An exception from visit
// stops the walk and reaches the caller.
void ForEachMember(Dispatch& collection, const std::function<void(Dispatch& member)>& visit) {
  const Ref<Dispatch> enumerator = GetObjectValue(collection, "_NewEnum");
  while (true) {
    const InvokeResult batch = Checked(CallMember(*enumerator, "Next", InvokeKind::Method, {Variant::I4(kEnumBatch)}));
    const SafeArray* elements = batch.value.ArrayValue();
    if (elements == nullptr) break;
    // Elements are visited before the result code is examined, because the last batch can carry
    // members along with a code other than S_OK.
    for (const Variant& element : elements->elements) visit(*ObjectOf(element));
    if (batch.hr != S_OK || elements->elements.size() < static_cast<std::size_t>(kEnumBatch)) break;
  }
}

}  // namespace quel
