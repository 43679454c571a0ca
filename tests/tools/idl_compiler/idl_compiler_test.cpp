// The stubs, proxies, sinks and type information that the description
// compiler writes for idl_compiler_test.idl.
#include <gtest/gtest.h>

#include "idl_compiler_test_proxies.h"
#include "idl_compiler_test_stubs.h"

namespace quel {
namespace {

// The object behind the generated stub. Each override does the least that a caller can observe and
// keeps what it was given in public fields, so a test can compare what it sent as Variants with
// what arrived here typed.
class CompiledGadget : public GadgetStub {
 public:
  HRESULT get_Count(std::int32_t* result) override {
    *result = count;
    return S_OK;
  }
  HRESULT put_Count(std::int32_t Value) override {
    // The refusal comes before the assignment, so a negative value leaves the count as it was. The
    // proxy test follows this same error to the caller's side.
    if (Value < 0) return ReportError(Interface(), 5001, "Value is out of range.");
    count = Value;
    return S_OK;
  }
  HRESULT get_Label(std::int32_t Index, std::string* result) override {
    *result = "label " + std::to_string(Index);
    return S_OK;
  }
  HRESULT Scale(double Value, std::int16_t Factor, const std::string& Tag, double* result) override {
    // The result does not depend on Tag, so it is kept here for the tests to see which text
    // arrived.
    lastTag = Tag;
    *result = Value * Factor;
    return S_OK;
  }
  HRESULT Touch(std::int16_t On) override {
    // Any value but 0 counts as true, as VARIANT_TRUE is -1 and not 1.
    touched = On != 0;
    return S_OK;
  }
  HRESULT Grow() override {
    ++count;
    return S_OK;
  }
  HRESULT Risky(std::int32_t Action, std::int32_t* result) override {
    *result = Action;
    return S_OK;
  }
  HRESULT Swap(std::int32_t* Value) override {
    *Value = -*Value;
    return S_OK;
  }
  HRESULT get_Shade(std::int32_t* result) override {
    *result = shDark;
    return S_OK;
  }
  HRESULT putref_Partner(const Ref<Dispatch>& Value) override {
    partner = Value;
    return S_OK;
  }
  HRESULT get_Partner(Ref<Dispatch>* result) override {
    *result = partner;
    return S_OK;
  }
  HRESULT Echo(const Variant& Anything, Variant* result) override {
    *result = Anything;
    return S_OK;
  }

  std::int32_t count = 0;
  std::string lastTag;
  bool touched = false;
  bool modal = false;
  bool riskRunning = false;
  Ref<Dispatch> partner;

 protected:
  // The guards' two questions are answered from plain flags, so a test can set either state
  // without a form or a risk run.
  bool IsModalFormShowing() const override { return modal; }
  bool IsRiskRunning() const override { return riskRunning; }
};

// What one member's type information should say. The result is not counted in `params`: Scale has
// 3 and its VT_R8 apart from them.
struct GadgetMemberRow {
  const char* name;
  DispId id;
  InvokeKind kind;
  VarType result;
  std::size_t params;
  MemberGuard guard;
};

TEST(IdlCompiler, TypeInformationFollowsTheDescription) {
  const InterfaceInfo& info = GadgetInterfaceInfo();
  EXPECT_EQ(info.iid, "{4B0E7C52-9D13-4E8A-A6F1-2C3D4E5F6072}");
  EXPECT_EQ(info.errorSource, "IdlTest.Gadget.1");
  EXPECT_EQ(info.invalidNumber, 5100);
  // Count stands here twice under id 1: its get and its put differ only in kind, which is why the
  // lookup below takes both. A put has no result, and its new value is its one parameter.
  const GadgetMemberRow rows[] = {
      {"Count", 1, InvokeKind::PropertyGet, VT_I4, 0, MemberGuard::Standard},
      {"Count", 1, InvokeKind::PropertyPut, VT_EMPTY, 1, MemberGuard::Standard},
      {"Scale", 3, InvokeKind::Method, VT_R8, 3, MemberGuard::Standard},
      {"Touch", 4, InvokeKind::Method, VT_EMPTY, 1, MemberGuard::NoChecks},
      {"Grow", 5, InvokeKind::Method, VT_EMPTY, 0, MemberGuard::Risk},
      {"Risky", 6, InvokeKind::Method, VT_I4, 1, MemberGuard::RiskIf},
      {"Shade", 8, InvokeKind::PropertyGet, VT_I4, 0, MemberGuard::Standard},
      {"Partner", 9, InvokeKind::PropertyPutRef, VT_EMPTY, 1, MemberGuard::Standard},
  };
  for (const GadgetMemberRow& row : rows) {
    const MemberInfo* member = info.Find(row.id, row.kind);
    // Ends the test on a missing member, before the pointer is used.
    ASSERT_NE(member, nullptr) << row.name;
    EXPECT_EQ(member->name, row.name);
    EXPECT_EQ(member->resultType, row.result) << row.name;
    EXPECT_EQ(member->params.size(), row.params) << row.name;
    EXPECT_EQ(member->guard, row.guard) << row.name;
  }
  const MemberInfo* scale = info.Find(3, InvokeKind::Method);
  // Parameters are in the order declared, so 1 is Factor and 2 is Tag. The defaults carry the
  // parameter's own type: I2 for the 16-bit Factor.
  EXPECT_EQ(scale->params[1].defaultValue, Variant::I2(2));
  EXPECT_EQ(scale->params[2].defaultValue, Variant::Text("x"));
  EXPECT_TRUE(info.Find(7, InvokeKind::Method)->params[0].byRef);
  EXPECT_EQ(info.Find(6, InvokeKind::Method)->riskIfValues, (std::vector<int>{-1, 1}));
  // Compared by address: the class must point to the very objects the accessors return, not to
  // equal copies.
  EXPECT_EQ(GadgetClassInfo().defaultInterface, &info);
  EXPECT_EQ(GadgetClassInfo().source, &GadgetEventsInterfaceInfo());
}

TEST(IdlCompiler, StubsCoerceFillDefaultsAndGuard) {
  Ref<CompiledGadget> gadget = MakeRef<CompiledGadget>();
  // The name is in another case than the description's, and the number is sent as text; the stub
  // must accept both.
  EXPECT_EQ(CallMember(*gadget, "count", InvokeKind::PropertyPut, {Variant::Text("5")}).hr, S_OK);
  EXPECT_EQ(gadget->count, 5);
  // No index is passed, so the 1 in the answer is the default the stub filled in.
  EXPECT_EQ(CallMember(*gadget, "Label", InvokeKind::PropertyGet).value, Variant::Text("label 1"));
  // Text "1.5" becomes 1.5 and the omitted Factor its default 2, giving 3.0; the omitted Tag
  // arrives as "x", checked next.
  EXPECT_EQ(CallMember(*gadget, "Scale", InvokeKind::Method, {Variant::Text("1.5")}).value, Variant::R8(3.0));
  EXPECT_EQ(gadget->lastTag, "x");
  Variant value = Variant::I4(4);
  EXPECT_EQ(CallMember(*gadget, "Swap", InvokeKind::Method, {Variant::ByRef(value)}).hr, S_OK);
  EXPECT_EQ(value, Variant::I4(-4));

  // With both states on, the code returned tells which guard answered: 5005 for the risk run, 5004
  // for the modal form. Touch, which has no checks, still gets through.
  gadget->modal = true;
  gadget->riskRunning = true;
  EXPECT_EQ(CallMember(*gadget, "Grow", InvokeKind::Method).hr, MakeInterfaceError(5005));
  EXPECT_EQ(CallMember(*gadget, "Count", InvokeKind::PropertyGet).hr, MakeInterfaceError(5004));
  EXPECT_EQ(CallMember(*gadget, "Touch", InvokeKind::Method, {Variant::Bool(true)}).hr, S_OK);
  EXPECT_TRUE(gadget->touched);
  EXPECT_EQ(CallMember(*gadget, "Risky", InvokeKind::Method, {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  gadget->modal = false;
  // The risk run is still on. Action 0 is not among the guarded values -1 and 1, so the call
  // succeeds where Action 1 was refused.
  EXPECT_EQ(CallMember(*gadget, "Risky", InvokeKind::Method, {Variant::I4(0)}).value, Variant::I4(0));
}

TEST(IdlCompiler, ProxiesCallAnyObjectTypedAndKeepItsErrors) {
  Ref<CompiledGadget> gadget = MakeRef<CompiledGadget>();
  GadgetProxy proxy(gadget);
  EXPECT_EQ(proxy.put_Count(7), S_OK);
  std::int32_t count = 0;
  EXPECT_EQ(proxy.get_Count(&count), S_OK);
  EXPECT_EQ(count, 7);
  double scaled = 0;
  EXPECT_EQ(proxy.Scale(2.0, 3, "t", &scaled), S_OK);
  EXPECT_EQ(scaled, 6.0);
  std::int32_t swapped = 9;
  EXPECT_EQ(proxy.Swap(&swapped), S_OK);
  EXPECT_EQ(swapped, -9);
  EXPECT_EQ(proxy.putref_Partner(gadget), S_OK);
  Ref<Dispatch> partner;
  EXPECT_EQ(proxy.get_Partner(&partner), S_OK);
  // The same object must come back, not a wrapper around it.
  EXPECT_EQ(partner.Get(), gadget.Get());
  gadget->partner = nullptr;  // No cycle left behind.
  // Makes sure that the record taken below was left by the next call and not by an earlier one.
  ClearErrorRecord();
  // 0x80041389 is 0x80040000 plus 5001 (0x1389), the number the gadget reported.
  EXPECT_EQ(proxy.put_Count(-1), static_cast<HRESULT>(0x80041389u));
  const std::optional<ErrorRecord> record = TakeErrorRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->description, "Error - Value is out of range.");
  EXPECT_EQ(record->source, "IdlTest.Gadget.1");
}

class CancellingGadgetSink : public GadgetEventsSink {
 public:
  HRESULT BeforeGrow(const Ref<Dispatch>& Gadget, std::int16_t* Cancel) override {
    // A bare pointer that holds no reference; it serves only for comparing identity while the test
    // keeps the gadget alive.
    seen = Gadget.Get();
    *Cancel = VARIANT_TRUE;
    return S_OK;
  }
  Dispatch* seen = nullptr;
};

TEST(IdlCompiler, SinksHearTheFireHelpersAndWriteCancelBack) {
  Ref<CompiledGadget> gadget = MakeRef<CompiledGadget>();
  CProxy_GadgetEvents events;
  Ref<CancellingGadgetSink> sink = MakeRef<CancellingGadgetSink>();
  Ref<GadgetEventsSink> quiet = MakeRef<GadgetEventsSink>();
  std::uint32_t cookie = 0;
  // The second Advise overwrites the cookie, which does no harm as nothing here unsubscribes.
  ASSERT_EQ(events.Advise(quiet, cookie), S_OK);
  ASSERT_EQ(events.Advise(sink, cookie), S_OK);
  // Starts as false, so that a true afterwards can only have been written by a sink.
  std::int16_t cancel = VARIANT_FALSE;
  events.Fire_BeforeGrow(gadget, &cancel);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  EXPECT_EQ(sink->seen, gadget.Get());
  events.Fire_Changed(3);  // Not overridden: the base does nothing.
}

}  // namespace
}  // namespace quel
