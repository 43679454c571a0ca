/*
 * Forwards each property of a task's bar and of the four texts around it to the task wrapper and
 * keeps no copy of a value. A put hands the wrapper's yes or no to AfterPut, which has the views
 * redraw and turns a refusal into the wrapper's error; a get passes the wrapper's value through
 * Answer. The bar has its own wrapper calls for each property, while the texts share one pair of
 * calls told apart by a position number.
 */
#include "automation/styles/ccom_bar_parts.h"

namespace quel {

namespace {

// Positions of the texts around the bar.
constexpr int kTop = 0;
// Left is 1 and right is 2 in the wrapper's calls; the order of the properties below says nothing
// about these numbers.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kInside = 3;

}  // namespace

Ref<CCOMBarStyle> CCOMBarStyle::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMBarStyle>(new CCOMBarStyle(host, task));
}

// The wrapper's setter runs first, as the argument of AfterPut, so the redraw is asked for with
// the new value in place.
HRESULT CCOMBarStyle::put_BarStyle(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarStyle(Value)); }
HRESULT CCOMBarStyle::get_BarStyle(std::int32_t* result) { return Answer(GetWrapper()->GetBarStyle(), result); }
HRESULT CCOMBarStyle::put_FillStyle(std::int32_t Value) { return AfterPut(GetWrapper()->SetFillStyle(Value)); }
HRESULT CCOMBarStyle::get_FillStyle(std::int32_t* result) { return Answer(GetWrapper()->GetFillStyle(), result); }
HRESULT CCOMBarStyle::put_Color(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarColor(Value)); }
HRESULT CCOMBarStyle::get_Color(std::int32_t* result) { return Answer(GetWrapper()->GetBarColor(), result); }
HRESULT CCOMBarStyle::put_Color2(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarColor2(Value)); }
HRESULT CCOMBarStyle::get_Color2(std::int32_t* result) { return Answer(GetWrapper()->GetBarColor2(), result); }
HRESULT CCOMBarStyle::put_Color3(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarColor3(Value)); }
HRESULT CCOMBarStyle::get_Color3(std::int32_t* result) { return Answer(GetWrapper()->GetBarColor3(), result); }

Ref<CCOMBarText> CCOMBarText::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMBarText>(new CCOMBarText(host, task));
}

// Field first, position second: put_Inside(5) calls SetBarTextField(5, 3). Both are plain
// integers, so a swap would still compile.
HRESULT CCOMBarText::put_Inside(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarTextField(Value, kInside)); }
HRESULT CCOMBarText::get_Inside(std::int32_t* result) { return Answer(GetWrapper()->GetBarTextField(kInside), result); }
HRESULT CCOMBarText::put_Top(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarTextField(Value, kTop)); }
HRESULT CCOMBarText::get_Top(std::int32_t* result) { return Answer(GetWrapper()->GetBarTextField(kTop), result); }
HRESULT CCOMBarText::put_Right(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarTextField(Value, kRight)); }
HRESULT CCOMBarText::get_Right(std::int32_t* result) { return Answer(GetWrapper()->GetBarTextField(kRight), result); }
HRESULT CCOMBarText::put_Left(std::int32_t Value) { return AfterPut(GetWrapper()->SetBarTextField(Value, kLeft)); }
HRESULT CCOMBarText::get_Left(std::int32_t* result) { return Answer(GetWrapper()->GetBarTextField(kLeft), result); }

}  // namespace quel
