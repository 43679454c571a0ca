#pragma once
// The marks of a task's row: one of its two symbols (colour and shape), one
// of the lines above and below it (style and colour), and the attributes of
// its text (colours, what it shows, bold, italic and underline).
#include "automation/styles/style_part_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMSymbol final : public StylePartObject<SymbolStub> {
 public:
  // Symbol 1, any other number symbol 2.
  static Ref<CCOMSymbol> Create(AutomationHost& host, const CGhostTask& task, int symbolNumber);

  HRESULT put_Color(std::int32_t Value) override;
  HRESULT get_Color(std::int32_t* result) override;
  HRESULT put_Shape(std::int32_t Value) override;
  HRESULT get_Shape(std::int32_t* result) override;

 private:
  using StylePartObject::StylePartObject;
  int m_symbolNumber = 1;
};

class CCOMTaskLine final : public StylePartObject<TaskLineStub> {
 public:
  static Ref<CCOMTaskLine> Create(AutomationHost& host, const CGhostTask& task, bool above);

  HRESULT put_Style(std::int32_t Value) override;
  HRESULT get_Style(std::int32_t* result) override;
  HRESULT put_Color(std::int32_t Value) override;
  HRESULT get_Color(std::int32_t* result) override;

 private:
  using StylePartObject::StylePartObject;
  // The wrapper's line: 1 above the task, 0 below.
  int Line() const { return m_isAbove ? 1 : 0; }
  bool m_isAbove = false;
};

class CCOMTextAttributes final : public StylePartObject<TextAttributesStub> {
 public:
  static Ref<CCOMTextAttributes> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_BackgroundColor(std::int32_t Value) override;
  HRESULT get_BackgroundColor(std::int32_t* result) override;
  HRESULT put_Color(std::int32_t Value) override;
  HRESULT get_Color(std::int32_t* result) override;
  HRESULT put_Show(std::int32_t Value) override;
  HRESULT get_Show(std::int32_t* result) override;
  HRESULT put_Underline(std::int32_t Value) override;
  HRESULT get_Underline(std::int32_t* result) override;
  HRESULT put_Italic(std::int32_t Value) override;
  HRESULT get_Italic(std::int32_t* result) override;
  HRESULT put_Bold(std::int32_t Value) override;
  HRESULT get_Bold(std::int32_t* result) override;

 private:
  using StylePartObject::StylePartObject;
};

}  // namespace quel
