#pragma once
// A task's individual style as a script sees it (Task.Style): the summary
// row's multiple-bars mode and the date fields of the two symbols, and the
// part objects for the bar, its texts, the symbols, the row's text and the
// lines above and below. Every read of a part makes a new object with its
// own handle on the task, usable after this one is released.
#include "automation/styles/style_part_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMIndividualTaskStyle final : public StylePartObject<IndividualTaskStyleStub> {
 public:
  static Ref<CCOMIndividualTaskStyle> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_BarText(Ref<Dispatch>* result) override;
  HRESULT put_MultipleBars(std::int32_t Value) override;
  HRESULT get_MultipleBars(std::int32_t* result) override;
  HRESULT get_BelowLine(Ref<Dispatch>* result) override;
  HRESULT get_AboveLine(Ref<Dispatch>* result) override;
  HRESULT put_Symbol2Field(std::int32_t Value) override;
  HRESULT get_Symbol2Field(std::int32_t* result) override;
  HRESULT get_Symbol2(Ref<Dispatch>* result) override;
  HRESULT put_Symbol1Field(std::int32_t Value) override;
  HRESULT get_Symbol1Field(std::int32_t* result) override;
  HRESULT get_Symbol1(Ref<Dispatch>* result) override;
  HRESULT get_TextAttributes(Ref<Dispatch>* result) override;
  HRESULT get_BarStyle(Ref<Dispatch>* result) override;

 private:
  using StylePartObject::StylePartObject;
};

}  // namespace quel
