#pragma once
// Property reads and calls on Microsoft Project's objects by dispatch id for
// the object-model reader: an automation error is thrown as MspComError, so
// one guarded block of the reader sees every failure of its steps.
#include <string>
#include <vector>

#include "exchange/msproject/automation/msp_exception.h"
#include "platform/automation/dispatch.h"

namespace quel {

struct MspComError {
  MspAutomationError error;
};

Variant MspGet(Dispatch& object, DispId id, std::vector<Variant> args = {});
Variant MspCallMethod(Dispatch& object, DispId id, std::vector<Variant> args = {});
void MspPut(Dispatch& object, DispId id, Variant value);
// Null for an empty value.
Ref<Dispatch> MspGetObject(Dispatch& object, DispId id, std::vector<Variant> args = {});
// The value as text ("" for an empty value).
std::string MspGetText(Dispatch& object, DispId id);
long MspGetLong(Dispatch& object, DispId id, long fallback = 0);
double MspGetDouble(Dispatch& object, DispId id, double fallback = 0);
// A collection's Count (1) and its item at a position from 1 (0).
int MspCount(Dispatch& collection);
Ref<Dispatch> MspItem(Dispatch& collection, int position);

// The value converted, the fallback when it does not convert.
std::string MspVariantText(const Variant& value);
long MspVariantLong(const Variant& value, long fallback);
double MspVariantDouble(const Variant& value, double fallback);

}  // namespace quel
