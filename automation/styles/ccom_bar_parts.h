/*
 * Declares two thin script objects that take their task handle, call checks and put handling from
 * StylePartObject and add no fields of their own, so what they return comes from the task wrapper
 * at each read.
 */
#pragma once
// The task's own bar (colours, bar style, fill style) and the four texts
// around it, each text named by the task field it shows.
#include "automation/styles/style_part_object.h"
#include "quellarion8_stubs.h"

namespace quel {

// The inherited constructor stays protected as in the base, so outside code gets an object through
// Create. No value is range-checked in this class; a refusal comes from the wrapper.
class CCOMBarStyle final : public StylePartObject<BarStyleStub> {
 public:
  static Ref<CCOMBarStyle> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_BarStyle(std::int32_t Value) override;
  HRESULT get_BarStyle(std::int32_t* result) override;
  HRESULT put_FillStyle(std::int32_t Value) override;
  HRESULT get_FillStyle(std::int32_t* result) override;
  HRESULT put_Color(std::int32_t Value) override;
  HRESULT get_Color(std::int32_t* result) override;
  HRESULT put_Color2(std::int32_t Value) override;
  HRESULT get_Color2(std::int32_t* result) override;
  HRESULT put_Color3(std::int32_t Value) override;
  HRESULT get_Color3(std::int32_t* result) override;

 private:
  using StylePartObject::StylePartObject;
};

class CCOMBarText final : public StylePartObject<BarTextStub> {
 public:
  static Ref<CCOMBarText> Create(AutomationHost& host, const CGhostTask& task);

  // The number is that of a task field, not the text drawn.
  HRESULT put_Inside(std::int32_t Value) override;
  HRESULT get_Inside(std::int32_t* result) override;
  HRESULT put_Top(std::int32_t Value) override;
  HRESULT get_Top(std::int32_t* result) override;
  HRESULT put_Right(std::int32_t Value) override;
  HRESULT get_Right(std::int32_t* result) override;
  HRESULT put_Left(std::int32_t Value) override;
  HRESULT get_Left(std::int32_t* result) override;

 private:
  using StylePartObject::StylePartObject;
};

}  // namespace quel
