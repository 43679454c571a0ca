#pragma once
// Type information of automation interfaces: what the description file says
// about each member (dispatch id, kind, parameters with their types,
// optional ones with their defaults, by-reference ones, result type and the
// member's call guards). The generated tables fill it; dispatch, the
// protocol's GetTypeInfo and the clients read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"

namespace quel {

using DispId = std::int32_t;
inline constexpr DispId DISPID_VALUE = 0;
inline constexpr DispId DISPID_NEWENUM = -4;
inline constexpr DispId DISPID_UNKNOWN = -1;

// How a member is called; a property's get and put are separate members with
// one dispatch id.
enum class InvokeKind : std::uint8_t { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };

// The checks at the head of a member: the standard modal refusal and
// validity check; `Risk` refuses first during a risk analysis of the
// object's plan; `RiskIf` only when the named argument has one of the listed
// values; `NoChecks` skips all of them.
enum class MemberGuard : std::uint8_t { Standard, Risk, RiskIf, NoChecks };

struct ParamInfo {
  std::string name;
  VarType type = VT_VARIANT;
  bool optional = false;
  bool byRef = false;
  // The value a missing optional argument takes; an optional argument
  // without default arrives as VT_ERROR DISP_E_PARAMNOTFOUND.
  bool hasDefault = false;
  Variant defaultValue;
};

struct MemberInfo {
  DispId id = DISPID_UNKNOWN;
  std::string name;
  InvokeKind kind = InvokeKind::Method;
  // The result of a get or method (VT_EMPTY: none). A put's value is its
  // last parameter.
  VarType resultType = VT_EMPTY;
  std::vector<ParamInfo> params;
  MemberGuard guard = MemberGuard::Standard;
  std::string riskIfParam;
  std::vector<int> riskIfValues;
  // What object browsers show for the member, exactly as described (empty:
  // none).
  std::string helpString{};
};

struct InterfaceInfo {
  std::string name;
  std::string iid;
  // An event interface: clients implement it and the object calls it.
  bool isEvents = false;
  std::vector<MemberInfo> members;
  // The error source (the ProgID registered for the class), empty for the
  // classes that are not creatable.
  std::string errorSource;
  // The class's "no longer valid" error (number 0: the check always passes).
  int invalidNumber = 0;
  unsigned int invalidString = 0;
  // The event interface of the class's connection point, if it has one.
  const InterfaceInfo* events = nullptr;

  // The member of that id and kind; null when there is none.
  const MemberInfo* Find(DispId id, InvokeKind kind) const;
  // The dispatch id of a name, ignoring case; DISPID_UNKNOWN when none.
  DispId FindName(std::string_view memberName) const;
  // Any member of that id (for its name); null when there is none.
  const MemberInfo* FindAny(DispId id) const;
};

struct CoClassInfo {
  std::string name;
  std::string clsid;
  std::string progId;
  std::string description;
  const InterfaceInfo* defaultInterface = nullptr;
  const InterfaceInfo* source = nullptr;
};

}  // namespace quel
