/*
 * Offers the module's class to automation callers. Load sits in the base class's method table,
 * while Encrypt and Decrypt, which take a text and return one, are added to the interface
 * description here and answered in Invoke; other ids go on to the base.
 */
#include "modules/sharepoint_risks/cls_sharepoint.h"

#include "core/app/clock.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/sharepoint_risks/list_texts.h"

namespace quel::sharepoint {
namespace {

// Invoke tests these ids before the base sees them, so they must differ from the ids of the base's
// methods.
constexpr DispId kEncryptId = 2;
constexpr DispId kDecryptId = 3;

MemberInfo TextMethod(DispId id, const char* name) {
  MemberInfo member;
  member.id = id;
  member.name = name;
  member.resultType = VT_BSTR;
  member.params.push_back(ParamInfo{"icText", VT_BSTR, false, false, false, {}});
  return member;
}

}  // namespace

// The qualified Interface call copies the base's description; the override would return
// `interface_` itself, which is still being built.
clsSharepoint::clsSharepoint(Ref<Dispatch> application, SharepointRunPlaces places)
    : ModuleClass(kSharepointProgId, "_clsSharepoint", "{A61F3C28-5D94-4E07-B8A2-7C19E4D03F5B}", {{"Load", [this] { Load(); }}}),
      application_(std::move(application)),
      places_(std::move(places)),
      interface_(ModuleClass::Interface()) {
  interface_.members.push_back(TextMethod(kEncryptId, "Encrypt"));
  interface_.members.push_back(TextMethod(kDecryptId, "Decrypt"));
}

InvokeResult clsSharepoint::Invoke(DispId id, InvokeKind kind, CallArguments& arguments) {
  if (id != kEncryptId && id != kDecryptId) return ModuleClass::Invoke(id, kind, arguments);
  InvokeResult result;
  // The text is read only after its type is checked. A wrong number of arguments gets the same
  // answer as a wrong type.
  if (kind != InvokeKind::Method || arguments.positional.size() != 1 ||
      arguments.positional[0].BaseType() != VT_BSTR) {
    result.hr = kind != InvokeKind::Method ? DISP_E_MEMBERNOTFOUND : DISP_E_TYPEMISMATCH;
    return result;
  }
  const std::string& text = arguments.positional[0].TextValue();
  result.value = Variant::Text(id == kEncryptId ? Encrypt(text) : Decrypt(text));
  return result;
}

void clsSharepoint::Load() {
  Dispatch& application = ProgramApplication(application_);
  const SystemClock clock;
  LoadRisksFromProjectServer(application, clock, places_);
}

Dispatch* CreateSharepoint(const char* classId) {
  if (classId == nullptr || !EqualsNoCase(classId, kSharepointClassId)) return nullptr;
  return HandOverModuleObject(new clsSharepoint());
}

}  // namespace quel::sharepoint
