#include "platform/automation/described_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "platform/string_ids.h"

namespace quel {
namespace {

// More parameters than a call keeps room for in place.
constexpr int kWideParams = 23;

// A small described object written by hand: the binding and the guards do
// not depend on the generated stubs.
const InterfaceInfo& GuardedCounterInfo() {
  static const InterfaceInfo info = [] {
    InterfaceInfo iface;
    iface.name = "_Counter";
    iface.iid = "{11111111-2222-3333-4444-555555555555}";
    iface.errorSource = "Test.Counter.1";
    iface.invalidNumber = 5100;
    iface.invalidString = kStrAutomationIndexOutOfRange;
    MemberInfo get{12, "VersionMajor", InvokeKind::PropertyGet, VT_I4, {}, MemberGuard::Standard, {}, {}};
    MemberInfo add{20, "Add", InvokeKind::Method, VT_I4, {}, MemberGuard::Risk, {}, {}};
    add.params.push_back({"Amount", VT_I4, false, false, false, {}});
    add.params.push_back({"Difference", VT_I2, true, false, true, Variant::I2(2)});
    MemberInfo wait{21, "MouseWaitPointer", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::NoChecks, {}, {}};
    wait.params.push_back({"On", VT_BOOL, false, false, false, {}});
    MemberInfo risky{22, "RiskRemainingDuration", InvokeKind::Method, VT_I4, {}, MemberGuard::RiskIf, "Action", {-1, 1}};
    risky.params.push_back({"Action", VT_I4, false, false, false, {}});
    MemberInfo cancel{23, "AskCancel", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::Standard, {}, {}};
    cancel.params.push_back({"Cancel", VT_BOOL, false, true, false, {}});
    MemberInfo putValue{24, "Value", InvokeKind::PropertyPut, VT_EMPTY, {}, MemberGuard::Standard, {}, {}};
    putValue.params.push_back({"Index", VT_I4, true, false, true, Variant::I4(1)});
    putValue.params.push_back({"Value", VT_BSTR, false, false, false, {}});
    MemberInfo hold{25, "Hold", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::Standard, {}, {}};
    hold.params.push_back({"Anything", VT_VARIANT, false, false, false, {}});
    MemberInfo wide{26, "Wide", InvokeKind::Method, VT_I4, {}, MemberGuard::Standard, {}, {}};
    for (int i = 1; i <= kWideParams; ++i)
      wide.params.push_back({"P" + std::to_string(i), VT_I4, i > kWideParams - 3, false, i > kWideParams - 3,
                             Variant::I4(100)});
    iface.members = {get, add, wait, risky, cancel, putValue, hold, wide};
    return iface;
  }();
  return info;
}

class GuardedCounter : public DescribedDispatch {
 public:
  const InterfaceInfo& Interface() const override { return GuardedCounterInfo(); }
  bool riskRunning = false;
  bool modal = false;
  bool valid = true;
  std::vector<Variant> lastArgs;
  // Called from inside Add before Add reads its own arguments.
  Ref<GuardedCounter> inner;
  Variant innerResult;

 protected:
  bool IsRiskRunning() const override { return riskRunning; }
  bool IsModalFormShowing() const override { return modal; }
  bool IsObjectValid() const override { return valid; }
  HRESULT InvokeMember(const MemberInfo& member, BoundArguments& args, Variant& result) override {
    lastArgs = args.Values();
    switch (member.id) {
      case 12:
        result = Variant::I4(8);
        return S_OK;
      case 20:
        if (inner) {
          innerResult = CallMember(*inner, "Add", InvokeKind::Method,
                                   {Variant::I4(static_cast<std::int32_t>(10 * args[0].IntValue())), Variant::I2(5)})
                            .value;
        }
        lastArgs = args.Values();
        result = Variant::I4(static_cast<std::int32_t>(args[0].IntValue() + args[1].IntValue()));
        return S_OK;
      case 23:
        args.Set(0, Variant::Bool(true));
        return S_OK;
      case 26: {
        std::int32_t sum = 0;
        for (std::size_t i = 0; i < args.size(); ++i) sum += static_cast<std::int32_t>(args[i].IntValue());
        result = Variant::I4(sum);
        return S_OK;
      }
      default:
        return S_OK;
    }
  }
};

InvokeResult CallCounter(GuardedCounter& counter, std::string_view name, std::vector<Variant> args,
                         InvokeKind kind = InvokeKind::Method) {
  return CallMember(counter, name, kind, std::move(args));
}

TEST(DescribedDispatch, FindsNamesIgnoringCase) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  DispId id = 0;
  EXPECT_EQ(counter->GetIDsOfNames("versionmajor", id), S_OK);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(counter->GetIDsOfNames("NoSuchMember", id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(CallCounter(*counter, "VERSIONMAJOR", {}, InvokeKind::PropertyGet).value, Variant::I4(8));
}

TEST(DescribedDispatch, CoercesArgumentsAndFillsDefaults) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  const InvokeResult five = CallCounter(*counter, "Add", {Variant::Text("5")});
  EXPECT_EQ(five.hr, S_OK);
  EXPECT_EQ(five.value, Variant::I4(7)) << "the text became 5, the missing difference its default 2";
  EXPECT_EQ(counter->lastArgs[1].Type(), VT_I2);

  const InvokeResult bad = CallCounter(*counter, "Add", {Variant::I4(1), Variant::Text("x")});
  EXPECT_EQ(bad.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(bad.argumentIndex, 1);

  EXPECT_EQ(CallCounter(*counter, "Add", {}).hr, DISP_E_PARAMNOTOPTIONAL);
  EXPECT_EQ(CallCounter(*counter, "Add", {Variant::Error(DISP_E_PARAMNOTFOUND)}).hr, DISP_E_PARAMNOTOPTIONAL)
      << "a missing-argument marker counts as missing";
  EXPECT_EQ(CallCounter(*counter, "Add", {Variant::I4(1), Variant::I4(2), Variant::I4(3)}).hr, DISP_E_BADPARAMCOUNT);
}

TEST(DescribedDispatch, TakesNamedArgumentsAndThePutValueLast) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  CallArguments call;
  call.positional = {Variant::I4(1)};
  call.named = {{"difference", Variant::I4(10)}};
  EXPECT_EQ(counter->InvokeByName("Add", InvokeKind::Method, call).value, Variant::I4(11));
  call.named = {{"Nope", Variant::I4(10)}};
  const InvokeResult unknown = counter->InvokeByName("Add", InvokeKind::Method, call);
  EXPECT_EQ(unknown.hr, DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(unknown.argumentIndex, 1);

  EXPECT_EQ(CallCounter(*counter, "Value", {Variant::Text("v")}, InvokeKind::PropertyPut).hr, S_OK);
  EXPECT_EQ(counter->lastArgs[0], Variant::I4(1)) << "the left-out index took its default";
  EXPECT_EQ(counter->lastArgs[1], Variant::Text("v"));
}

TEST(DescribedDispatch, WritesByReferenceArgumentsBack) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  Variant cancel = Variant::Bool(false);
  EXPECT_EQ(CallCounter(*counter, "AskCancel", {Variant::ByRef(cancel)}).hr, S_OK);
  EXPECT_EQ(cancel, Variant::Bool(true));
}

TEST(DescribedDispatch, AValueGivenPlainlyToAByReferenceParameterStaysAsTheCallerGaveIt) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  CallArguments call;
  call.positional = {Variant::Bool(false)};
  EXPECT_EQ(counter->InvokeByName("AskCancel", InvokeKind::Method, call).hr, S_OK);
  EXPECT_EQ(call.positional[0], Variant::Bool(false)) << "only a reference takes the member's new value";
  call.positional = {Variant::I4(0)};
  EXPECT_EQ(counter->InvokeByName("AskCancel", InvokeKind::Method, call).hr, S_OK);
  EXPECT_EQ(call.positional[0], Variant::I4(0)) << "nor does a value that needed converting";
}

TEST(DescribedDispatch, BindsMoreArgumentsThanItKeepsRoomForInPlace) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  CallArguments call;
  // Texts, so that every one is converted and held by the call.
  for (int i = 1; i <= kWideParams - 3; ++i) call.positional.push_back(Variant::Text(std::to_string(i)));
  call.named = {{"p23", Variant::R8(7.0)}};
  const InvokeResult sum = counter->InvokeByName("Wide", InvokeKind::Method, call);
  ASSERT_EQ(sum.hr, S_OK);
  EXPECT_EQ(sum.value, Variant::I4(210 + 200 + 7)) << "1..20, two defaults of 100 and the named 7";
  ASSERT_EQ(counter->lastArgs.size(), static_cast<std::size_t>(kWideParams));
  for (const Variant& value : counter->lastArgs) EXPECT_EQ(value.Type(), VT_I4);

  call.named = {{"P5", Variant::I4(1)}};
  const InvokeResult twice = counter->InvokeByName("Wide", InvokeKind::Method, call);
  EXPECT_EQ(twice.hr, DISP_E_PARAMNOTFOUND) << "P5 was given by position already";
  EXPECT_EQ(twice.argumentIndex, kWideParams - 3);
  call.named.clear();
  call.positional[17] = Variant::Text("many");
  const InvokeResult bad = counter->InvokeByName("Wide", InvokeKind::Method, call);
  EXPECT_EQ(bad.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(bad.argumentIndex, 17);
}

TEST(DescribedDispatch, ACallInsideAMemberLeavesTheOuterCallsArgumentsAsTheyWere) {
  // Three objects, each calling the next from inside its Add.
  Ref<GuardedCounter> outer = MakeRef<GuardedCounter>();
  outer->inner = MakeRef<GuardedCounter>();
  outer->inner->inner = MakeRef<GuardedCounter>();
  for (int round = 0; round < 2; ++round) {
    const InvokeResult sum = CallCounter(*outer, "Add", {Variant::I4(1), Variant::I2(2)});
    EXPECT_EQ(sum.value, Variant::I4(3)) << "round " << round;
    EXPECT_EQ(outer->innerResult, Variant::I4(15)) << "10 + 5 in the middle object";
    EXPECT_EQ(outer->inner->innerResult, Variant::I4(105)) << "100 + 5 in the innermost";
    EXPECT_EQ(outer->inner->inner->lastArgs, (std::vector<Variant>{Variant::I4(100), Variant::I2(5)}));
  }
}

TEST(DescribedDispatch, LetsGoOfAnObjectArgumentWhenTheCallEnds) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  Ref<GuardedCounter> passed = MakeRef<GuardedCounter>();
  const int before = passed->RefCount();
  EXPECT_EQ(CallCounter(*counter, "Hold", {Variant::Object(Ref<Dispatch>(passed.Get()))}).hr, S_OK);
  counter->lastArgs.clear();
  EXPECT_EQ(passed->RefCount(), before) << "the call keeps no hold of its arguments";
}

TEST(DescribedDispatch, RunsTheGuardsInTheirFixedOrder) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  counter->riskRunning = true;
  counter->modal = true;
  const InvokeResult risk = CallCounter(*counter, "Add", {Variant::I4(1)});
  EXPECT_EQ(risk.hr, static_cast<HRESULT>(0x8004138Du)) << "the risk refusal comes before the modal one";
  ASSERT_TRUE(risk.error);
  EXPECT_EQ(risk.error->description, "Error - " + LoadResString(kStrNotDuringRiskRun));

  const InvokeResult modal = CallCounter(*counter, "VersionMajor", {}, InvokeKind::PropertyGet);
  EXPECT_EQ(modal.hr, static_cast<HRESULT>(0x8004138Cu));
  ASSERT_TRUE(modal.error);
  EXPECT_EQ(modal.error->description,
            "Error - The application cannot be accessed while a modal form is showing.");
  EXPECT_EQ(modal.error->source, "Test.Counter.1");
  EXPECT_EQ(modal.error->iid, GuardedCounterInfo().iid);
  EXPECT_EQ(CallCounter(*counter, "MouseWaitPointer", {Variant::Bool(true)}).hr, S_OK) << "no checks while modal";

  EXPECT_EQ(CallCounter(*counter, "RiskRemainingDuration", {Variant::I4(-1)}).hr, static_cast<HRESULT>(0x8004138Du));
  counter->modal = false;
  EXPECT_EQ(CallCounter(*counter, "RiskRemainingDuration", {Variant::I4(0)}).hr, S_OK)
      << "action 0 only reads and passes during a run";

  counter->riskRunning = false;
  counter->valid = false;
  const InvokeResult invalid = CallCounter(*counter, "VersionMajor", {}, InvokeKind::PropertyGet);
  EXPECT_EQ(invalid.hr, MakeInterfaceError(5100));
  EXPECT_EQ(CallCounter(*counter, "NoSuch", {}).hr, DISP_E_UNKNOWNNAME);
}

// Every guard kind under every combination of the three states: the
// first refusal that applies wins, in the order risk run, modal form,
// validity.
struct GuardCase {
  const char* member;
  std::vector<Variant> args;
  bool riskGuard;  // refused while a risk analysis runs
  bool checked;    // passes the modal and validity guards at all
};

TEST(DescribedDispatch, EveryGuardKindRefusesInTheFixedOrderUnderEveryState) {
  const GuardCase cases[] = {
      {"Add", {Variant::I4(1)}, true, true},
      {"RiskRemainingDuration", {Variant::I4(-1)}, true, true},
      {"RiskRemainingDuration", {Variant::I4(1)}, true, true},
      {"RiskRemainingDuration", {Variant::I4(0)}, false, true},
      {"VersionMajor", {}, false, true},
      {"MouseWaitPointer", {Variant::Bool(true)}, false, false},
  };
  for (const GuardCase& call : cases) {
    for (int state = 0; state < 8; ++state) {
      Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
      counter->riskRunning = (state & 1) != 0;
      counter->modal = (state & 2) != 0;
      counter->valid = (state & 4) == 0;
      HRESULT expected = S_OK;
      if (call.checked) {
        if (counter->riskRunning && call.riskGuard) expected = MakeInterfaceError(5005);
        else if (counter->modal) expected = MakeInterfaceError(5004);
        else if (!counter->valid) expected = MakeInterfaceError(5100);
      }
      const InvokeKind kind = std::string_view(call.member) == "VersionMajor" ? InvokeKind::PropertyGet
                                                                              : InvokeKind::Method;
      const InvokeResult result = CallCounter(*counter, call.member, call.args, kind);
      EXPECT_EQ(result.hr, expected) << call.member << " state " << state;
      if (expected != S_OK) {
        ASSERT_TRUE(result.error) << call.member << " state " << state;
        EXPECT_EQ(result.error->iid, GuardedCounterInfo().iid);
      }
    }
  }
}

TEST(DescribedDispatch, SupportsErrorInfoOnlyForItsOwnInterface) {
  Ref<GuardedCounter> counter = MakeRef<GuardedCounter>();
  EXPECT_EQ(counter->InterfaceSupportsErrorInfo(GuardedCounterInfo().iid), S_OK);
  EXPECT_EQ(counter->InterfaceSupportsErrorInfo("{11111111-2222-3333-4444-5555555555AA}"), S_FALSE);
  EXPECT_EQ(counter->InterfaceSupportsErrorInfo(""), S_FALSE);
  counter->modal = true;
  EXPECT_EQ(counter->InterfaceSupportsErrorInfo(GuardedCounterInfo().iid), S_OK) << "no guards";
}

TEST(ErrorScheme, NumbersBecomeInterfaceResultCodes) {
  EXPECT_EQ(MakeInterfaceError(5004), static_cast<HRESULT>(0x8004138Cu));
  EXPECT_EQ(MakeInterfaceError(5005), static_cast<HRESULT>(0x8004138Du));
  EXPECT_EQ(MakeInterfaceError(0), DISP_E_EXCEPTION);
  InterfaceInfo plain;
  plain.iid = "{AAAAAAAA-0000-0000-0000-000000000000}";
  EXPECT_EQ(ReportError(plain, 5001, "Value is out of range."), static_cast<HRESULT>(0x80041389u));
  const std::optional<ErrorRecord> record = TakeErrorRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->source, "") << "a class that is not creatable names no source";
  EXPECT_EQ(record->description, "Error - Value is out of range.");
  EXPECT_FALSE(TakeErrorRecord()) << "taking the record clears it";
}

}  // namespace
}  // namespace quel
