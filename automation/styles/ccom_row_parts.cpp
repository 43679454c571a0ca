/*
 * Connects the symbol, line and text objects of a task's row to the task wrapper. Symbol and line
 * objects carry a selector that Create stores right after construction and that goes with each
 * wrapper call, so one class serves both symbols and another both lines. The text object needs no
 * selector. Puts end in AfterPut and gets in Answer, so refusals and redraws are handled alike in
 * all three classes.
 */
#include "automation/styles/ccom_row_parts.h"

namespace quel {

Ref<CCOMSymbol> CCOMSymbol::Create(AutomationHost& host, const CGhostTask& task, int symbolNumber) {
  Ref<CCOMSymbol> symbol(new CCOMSymbol(host, task));
  // The inherited constructor takes only host and task, so the number is stored here; without this
  // the object would stand for symbol 1, the default.
  symbol->m_symbolNumber = symbolNumber;
  return symbol;
}

HRESULT CCOMSymbol::put_Color(std::int32_t Value) {
  // Value first, symbol number second: on symbol 2, put_Color(255) calls SetSymbolColor(255, 2).
  return AfterPut(GetWrapper()->SetSymbolColor(Value, m_symbolNumber));
}
HRESULT CCOMSymbol::get_Color(std::int32_t* result) {
  return Answer(GetWrapper()->GetSymbolColor(m_symbolNumber), result);
}
HRESULT CCOMSymbol::put_Shape(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetSymbolShape(Value, m_symbolNumber));
}
HRESULT CCOMSymbol::get_Shape(std::int32_t* result) {
  return Answer(GetWrapper()->GetSymbolShape(m_symbolNumber), result);
}

Ref<CCOMTaskLine> CCOMTaskLine::Create(AutomationHost& host, const CGhostTask& task, bool above) {
  Ref<CCOMTaskLine> line(new CCOMTaskLine(host, task));
  // Without this the object would act on the line below, as the flag starts false.
  line->m_isAbove = above;
  return line;
}

HRESULT CCOMTaskLine::put_Style(std::int32_t Value) { return AfterPut(GetWrapper()->SetLineStyle(Value, Line())); }
HRESULT CCOMTaskLine::get_Style(std::int32_t* result) { return Answer(GetWrapper()->GetLineStyle(Line()), result); }
HRESULT CCOMTaskLine::put_Color(std::int32_t Value) { return AfterPut(GetWrapper()->SetLineColor(Value, Line())); }
HRESULT CCOMTaskLine::get_Color(std::int32_t* result) { return Answer(GetWrapper()->GetLineColor(Line()), result); }

Ref<CCOMTextAttributes> CCOMTextAttributes::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTextAttributes>(new CCOMTextAttributes(host, task));
}

HRESULT CCOMTextAttributes::put_BackgroundColor(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetTextBackgroundColor(Value));
}
HRESULT CCOMTextAttributes::get_BackgroundColor(std::int32_t* result) {
  return Answer(GetWrapper()->GetTextBackgroundColor(), result);
}
HRESULT CCOMTextAttributes::put_Color(std::int32_t Value) { return AfterPut(GetWrapper()->SetTextColor(Value)); }
HRESULT CCOMTextAttributes::get_Color(std::int32_t* result) { return Answer(GetWrapper()->GetTextColor(), result); }
HRESULT CCOMTextAttributes::put_Show(std::int32_t Value) { return AfterPut(GetWrapper()->SetTextShow(Value)); }
HRESULT CCOMTextAttributes::get_Show(std::int32_t* result) { return Answer(GetWrapper()->GetTextShow(), result); }
// Underline, italic and bold pass on the script's number as it is, not reduced to true or false;
// which numbers are accepted is left to the wrapper.
HRESULT CCOMTextAttributes::put_Underline(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetTextUnderline(Value));
}
HRESULT CCOMTextAttributes::get_Underline(std::int32_t* result) {
  return Answer(GetWrapper()->GetTextUnderline(), result);
}
HRESULT CCOMTextAttributes::put_Italic(std::int32_t Value) { return AfterPut(GetWrapper()->SetTextItalic(Value)); }
HRESULT CCOMTextAttributes::get_Italic(std::int32_t* result) { return Answer(GetWrapper()->GetTextItalic(), result); }
HRESULT CCOMTextAttributes::put_Bold(std::int32_t Value) { return AfterPut(GetWrapper()->SetTextBold(Value)); }
HRESULT CCOMTextAttributes::get_Bold(std::int32_t* result) { return Answer(GetWrapper()->GetTextBold(), result); }

}  // namespace quel
