/*
 * Hands out the part objects of one task's style and forwards three plain values, the
 * multiple-bars mode and the two symbol fields, to the task wrapper. A part getter gives its own
 * task handle to the part's Create, which copies it. Nothing is cached here, so reading one part
 * twice gives two objects that act on the same task.
 */
#include "automation/styles/ccom_individual_task_style.h"

#include "automation/styles/ccom_bar_parts.h"
#include "automation/styles/ccom_row_parts.h"

namespace quel {

namespace {

// The same number selects the symbol in the wrapper's field calls and in CCOMSymbol, so both uses
// must agree.
constexpr int kSymbol1 = 1;
constexpr int kSymbol2 = 2;

}  // namespace

Ref<CCOMIndividualTaskStyle> CCOMIndividualTaskStyle::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMIndividualTaskStyle>(new CCOMIndividualTaskStyle(host, task));
}

HRESULT CCOMIndividualTaskStyle::get_BarText(Ref<Dispatch>* result) {
  *result = CCOMBarText::Create(m_host, *this);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_BarStyle(Ref<Dispatch>* result) {
  *result = CCOMBarStyle::Create(m_host, *this);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_BelowLine(Ref<Dispatch>* result) {
  *result = CCOMTaskLine::Create(m_host, *this, false);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_AboveLine(Ref<Dispatch>* result) {
  *result = CCOMTaskLine::Create(m_host, *this, true);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_Symbol1(Ref<Dispatch>* result) {
  *result = CCOMSymbol::Create(m_host, *this, kSymbol1);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_Symbol2(Ref<Dispatch>* result) {
  *result = CCOMSymbol::Create(m_host, *this, kSymbol2);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::get_TextAttributes(Ref<Dispatch>* result) {
  *result = CCOMTextAttributes::Create(m_host, *this);
  return S_OK;
}

HRESULT CCOMIndividualTaskStyle::put_MultipleBars(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetMultipleBars(Value));
}
HRESULT CCOMIndividualTaskStyle::get_MultipleBars(std::int32_t* result) {
  return Answer(GetWrapper()->GetMultipleBars(), result);
}
// A symbol's field is set here on the style; the CCOMSymbol part has only its colour and shape.
HRESULT CCOMIndividualTaskStyle::put_Symbol1Field(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetSymbolField(Value, kSymbol1));
}
HRESULT CCOMIndividualTaskStyle::get_Symbol1Field(std::int32_t* result) {
  return Answer(GetWrapper()->GetSymbolField(kSymbol1), result);
}
HRESULT CCOMIndividualTaskStyle::put_Symbol2Field(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetSymbolField(Value, kSymbol2));
}
HRESULT CCOMIndividualTaskStyle::get_Symbol2Field(std::int32_t* result) {
  return Answer(GetWrapper()->GetSymbolField(kSymbol2), result);
}

}  // namespace quel
