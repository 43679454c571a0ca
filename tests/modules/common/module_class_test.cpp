/*
 * Checks ModuleClass, which offers a list of named callables as an automation object. MakeClass
 * builds the object, and the tests call its methods by name through CallMember or by number
 * through Invoke. The outcome is read from the InvokeResult: an exception thrown inside a method
 * must come back as a code with an error record and must not escape to the caller.
 */
#include "modules/common/module_class.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "modules/common/automation_calls.h"

namespace quel {
namespace {

// As the class registry takes an entry's object: the entry's reference
// becomes the caller's.
Ref<Dispatch> MakeClass(std::vector<ModuleMethod> methods) {
  Dispatch* made = HandOverModuleObject(
      new ModuleClass("Sample.clsSample", "_clsSample", "{11111111-2222-3333-4444-555555555555}", std::move(methods)));
  Ref<Dispatch> object(made);
  // The object arrives with one reference for the caller and the Ref adds its own, so the count
  // goes from 1 to 2 and back to 1 here. Without this release the object would outlive its last
  // Ref.
  made->Release();
  return object;
}

TEST(ModuleClassTest, MethodsAreCalledByNameInAnyCaseAndByTheirIds) {
  std::string calls;
  const Ref<Dispatch> object = MakeClass({{"Launch", [&] { calls += "L"; }}, {"Main", [&] { calls += "M"; }}});
  EXPECT_EQ(CallMember(*object, "Launch", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(CallMember(*object, "main", InvokeKind::Method).hr, S_OK);
  CallArguments none;
  // Ids follow the list order from 1, so this is Launch again and the calls add up to "LML": two
  // by name, one by id.
  EXPECT_EQ(object->Invoke(1, InvokeKind::Method, none).hr, S_OK);
  EXPECT_EQ(calls, "LML");
  ASSERT_EQ(object->Interface().members.size(), 2u);
  EXPECT_EQ(object->Interface().members[0].name, "Launch");
  EXPECT_EQ(object->Interface().name, "_clsSample");
}

TEST(ModuleClassTest, AnUnknownMemberOrAPropertyReadIsNotFound) {
  const Ref<Dispatch> object = MakeClass({{"Launch", [] {}}});
  EXPECT_TRUE(Failed(CallMember(*object, "Missing", InvokeKind::Method).hr));
  CallArguments none;
  // Id 1 exists, but only as a method, so reading it as a property fails just as the unused id 2
  // does below.
  EXPECT_EQ(object->Invoke(1, InvokeKind::PropertyGet, none).hr, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->Invoke(2, InvokeKind::Method, none).hr, DISP_E_MEMBERNOTFOUND);
}

TEST(ModuleClassTest, AFailingMethodReportsItsCodeSourceAndDescription) {
  const Ref<Dispatch> object = MakeClass({
      {"Refused", [] { throw AutomationFailure(static_cast<HRESULT>(0x8004138Cu), "Quellarion8", "Error - busy"); }},
      {"Anonymous", [] { throw AutomationFailure(E_POINTER, "", "no object"); }},
      {"Broken", [] { throw std::runtime_error("out of range"); }},
  });
  const InvokeResult refused = CallMember(*object, "Refused", InvokeKind::Method);
  EXPECT_EQ(static_cast<std::uint32_t>(refused.hr), 0x8004138Cu);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->source, "Quellarion8");
  EXPECT_EQ(refused.error->description, "Error - busy");

  // Without a source of its own the class names itself.
  const InvokeResult anonymous = CallMember(*object, "Anonymous", InvokeKind::Method);
  EXPECT_EQ(anonymous.hr, E_POINTER);
  ASSERT_TRUE(anonymous.error);
  EXPECT_EQ(anonymous.error->source, "Sample.clsSample");

  // A standard exception carries no code, so it is reported as E_FAIL with its what() text as the
  // description.
  const InvokeResult broken = CallMember(*object, "Broken", InvokeKind::Method);
  EXPECT_EQ(broken.hr, E_FAIL);
  ASSERT_TRUE(broken.error);
  EXPECT_EQ(broken.error->description, "out of range");
}

TEST(ModuleClassTest, TheHandedOverObjectCarriesOneReferenceForTheCaller) {
  bool destroyed = false;
  struct Watch {
    bool* flag;
    ~Watch() { *flag = true; }
  };
  // The flag turns true when the last copy of this pointer goes. After the reset below, the only
  // copy left is the one captured by the method, so the flag shows exactly when the object itself
  // is destroyed.
  std::shared_ptr<Watch> watch(new Watch{&destroyed});
  {
    Ref<Dispatch> object = MakeClass({{"Launch", [watch] {}}});
    watch.reset();
    EXPECT_FALSE(destroyed);
  }
  // One reference too many would keep the object alive past its Ref and leave this false.
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace quel
