/*
 * Puts the ARM steps behind one dispatch object. The base class runs the two methods without
 * arguments under ids 1 and 2, while Invoke here checks and runs the four that take arguments.
 * Both paths get the application from Application() at call time, so creating the object needs no
 * running program. Exceptions end as a result code and an error record and do not cross the
 * dispatch boundary.
 */
#include "modules/arm_risk_feed/cls_arm.h"

#include "core/text.h"
#include "modules/arm_risk_feed/arm_run.h"
#include "modules/common/automation_calls.h"

namespace quel::arm {
namespace {

// Starts at 3 because the base numbers its two methods 1 and 2. The order counts too, since Invoke
// tests the range from kGetInfoId to kMinsId.
enum ArmMethodId : DispId { kGetInfoId = 3, kAppendId, kTransformId, kMinsId };

MemberInfo ArmMethod(DispId id, const char* name, VarType result, std::vector<const char*> params, VarType type) {
  MemberInfo member;
  member.id = id;
  member.name = name;
  member.resultType = result;
  for (const char* param : params) member.params.push_back(ParamInfo{param, type, false, true, false, {}});
  return member;
}

// Does no checks of its own: Invoke has already matched the count and the text type.
std::string ArgumentText(const CallArguments& arguments, std::size_t i) { return arguments.positional[i].Deref().TextValue(); }

}  // namespace

// The base's description is copied by a qualified call, because the virtual Interface() would
// return interface_ before it is built. The four members added below make the names resolvable,
// and their ids must match the cases in Invoke.
clsARM::clsARM(Ref<Dispatch> application)
    : ModuleClass(kArmProgId, "_clsARM", "{3F81C6D2-7A49-4E05-B2C8-5D17E9A06B34}",
                  {{"Load", [this] { LoadArmRisks(Application()); }},
                   {"CreateProjectSummary", [this] { CreateProjectSummary(Application()); }}}),
      application_(std::move(application)),
      interface_(ModuleClass::Interface()) {
  interface_.members.push_back(ArmMethod(kGetInfoId, "GetARMRiskInfo", VT_EMPTY,
                                         {"strDestinationXMLFile", "strOwnerId", "strQuellarionInstallFolder"}, VT_BSTR));
  interface_.members.push_back(
      ArmMethod(kAppendId, "AppendRisks", VT_BSTR, {"strExistingRR", "strNewRisks", "strDefaultXMLFile"}, VT_BSTR));
  interface_.members.push_back(ArmMethod(kTransformId, "Transform", VT_BSTR, {"strXMLFile", "strXSLFile"}, VT_BSTR));
  interface_.members.push_back(ArmMethod(kMinsId, "MinsPerSubUnit", VT_I4, {"nUnits"}, VT_I4));
}

Dispatch& clsARM::Application() { return ProgramApplication(application_); }

InvokeResult clsARM::Invoke(DispId id, InvokeKind kind, CallArguments& arguments) {
  if (id < kGetInfoId || id > kMinsId) return ModuleClass::Invoke(id, kind, arguments);
  InvokeResult result;
  const std::size_t wanted = id == kGetInfoId || id == kAppendId ? 3 : id == kTransformId ? 2 : 1;
  if (kind != InvokeKind::Method) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  if (arguments.positional.size() != wanted) {
    result.hr = DISP_E_BADPARAMCOUNT;
    return result;
  }
  // Types must match exactly, nothing is converted: a real 2.0 for MinsPerSubUnit is a type
  // mismatch, while a 16-bit or 32-bit integer passes.
  for (const Variant& argument : arguments.positional)
    if (argument.BaseType() != (id == kMinsId ? VT_I4 : VT_BSTR) && !(id == kMinsId && argument.BaseType() == VT_I2)) {
      result.hr = DISP_E_TYPEMISMATCH;
      return result;
    }
  try {
    switch (id) {
      // Leaves result.value empty, as the VT_EMPTY result declared for this member says.
      case kGetInfoId:
        GetARMRiskInfo(Application(), ArgumentText(arguments, 0), ArgumentText(arguments, 1), ArgumentText(arguments, 2));
        break;
      case kAppendId:
        result.value = Variant::Text(AppendArmRisks(Application(), ArgumentText(arguments, 0), ArgumentText(arguments, 1),
                                                    ArgumentText(arguments, 2)));
        break;
      case kTransformId:
        result.value =
            Variant::Text(TransformArmAnswer(Application(), ArgumentText(arguments, 0), ArgumentText(arguments, 1)));
        break;
      default:
        result.value = Variant::I4(
            PlanMinsPerSubUnit(Application(), static_cast<int>(arguments.positional[0].Deref().IntValue())));
        break;
    }
  } catch (const AutomationFailure& failure) {
    // A failure that names no source is reported under this class's own id.
    result.hr = failure.Code();
    result.error = ErrorRecord{interface_.iid, failure.Source().empty() ? kArmProgId : failure.Source(), failure.Description()};
  } catch (const std::exception& failure) {
    result.hr = E_FAIL;
    result.error = ErrorRecord{interface_.iid, kArmProgId, failure.what()};
  }
  return result;
}

Dispatch* CreateArm(const char* classId) {
  // Null or a foreign class id gives null, and letter case in the id does not matter.
  if (classId == nullptr || !EqualsNoCase(classId, kArmClassId)) return nullptr;
  return HandOverModuleObject(new clsARM());
}

}  // namespace quel::arm
