/*
 * Routes property reads, property writes and method calls through one invoker that returns the
 * result or throws, then builds typed reads on top of it. A typed read fetches the Variant first
 * and converts it second, so the two kinds of trouble stay apart: a failed call throws, while a
 * value that does not convert becomes empty text or the fallback.
 */
#include "exchange/msproject/fileimport/msp_com_calls.h"

#include <utility>

#include "platform/automation/change_type.h"
#include "platform/automation/result_codes.h"

namespace quel {
namespace {

Variant InvokeOrThrow(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  InvokeResult result = object.Invoke(id, kind, call);
  if (Succeeded(result.hr)) return std::move(result.value);
  // The failure carries at least the result code; description and source stay empty unless the
  // called object supplied error details.
  MspComError failure{{result.hr, {}, {}}};
  if (result.error) {
    failure.error.description = result.error->description;
    failure.error.source = result.error->source;
  }
  throw failure;
}

}  // namespace

Variant MspGet(Dispatch& object, DispId id, std::vector<Variant> args) {
  return InvokeOrThrow(object, id, InvokeKind::PropertyGet, std::move(args));
}

Variant MspCallMethod(Dispatch& object, DispId id, std::vector<Variant> args) {
  return InvokeOrThrow(object, id, InvokeKind::Method, std::move(args));
}

void MspPut(Dispatch& object, DispId id, Variant value) {
  std::vector<Variant> args;
  args.push_back(std::move(value));
  InvokeOrThrow(object, id, InvokeKind::PropertyPut, std::move(args));
}

Ref<Dispatch> MspGetObject(Dispatch& object, DispId id, std::vector<Variant> args) {
  return MspGet(object, id, std::move(args)).ObjectRef();
}

std::string MspVariantText(const Variant& value) {
  // Null gives empty text here without a conversion being tried. The two numeric conversions below
  // test only for empty and leave null to ChangeType.
  if (value.IsEmpty() || value.BaseType() == VT_NULL) return {};
  Variant text;
  return ChangeType(text, value, VT_BSTR) < 0 ? std::string() : text.TextValue();
}

long MspVariantLong(const Variant& value, long fallback) {
  Variant number;
  // Under the usual automation rules an empty value converts to 0, so without the first test the
  // caller's fallback would be lost.
  if (value.IsEmpty() || ChangeType(number, value, VT_I4) < 0) return fallback;
  return static_cast<long>(number.IntValue());
}

double MspVariantDouble(const Variant& value, double fallback) {
  Variant number;
  if (value.IsEmpty() || ChangeType(number, value, VT_R8) < 0) return fallback;
  return number.RealValue();
}

std::string MspGetText(Dispatch& object, DispId id) { return MspVariantText(MspGet(object, id)); }

long MspGetLong(Dispatch& object, DispId id, long fallback) { return MspVariantLong(MspGet(object, id), fallback); }

double MspGetDouble(Dispatch& object, DispId id, double fallback) {
  return MspVariantDouble(MspGet(object, id), fallback);
}

// A count that does not convert reads as 0, so a caller looping over positions 1 to count does
// nothing.
int MspCount(Dispatch& collection) { return static_cast<int>(MspGetLong(collection, 1, 0)); }

Ref<Dispatch> MspItem(Dispatch& collection, int position) {
  return MspGet(collection, 0, {Variant::I4(position)}).ObjectRef();
}

}  // namespace quel
