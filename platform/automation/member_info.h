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

// Where each member of an interface lies, by dispatch id and kind and by
// name: late-bound callers look a member up at every call, over interfaces
// of up to a hundred members. It holds positions in the member list, so a
// copy of the interface may keep it; `Matches` tells a list changed since.
class MemberIndex {
 public:
  void Build(const std::vector<MemberInfo>& members);
  bool Matches(const std::vector<MemberInfo>& members) const { return built_ && count_ == members.size(); }
  // The position of the member of that id and kind; -1 when none.
  int Find(DispId id, InvokeKind kind) const;
  // The position of the first member of that name, ignoring case, for a
  // plain ASCII name; -1 when none.
  int FindAscii(std::string_view memberName, const std::vector<MemberInfo>& members) const;
  // Whether `FindAscii` answers for every name (member names all ASCII).
  bool HasNames() const { return !nameSlots_.empty(); }

 private:
  bool built_ = false;
  std::size_t count_ = 0;
  // Dense ids: slot (id - lowest) * 4 + kind slot holds position + 1 (0: none).
  DispId lowest_ = 0;
  std::vector<std::uint16_t> byId_;
  // Sparse ids: (id, kind slot, position) sorted by id and kind slot.
  struct Sparse {
    DispId id;
    std::uint8_t kind;
    std::uint16_t position;
  };
  std::vector<Sparse> sparse_;
  // Open addressing by a hash of the lower-cased name: position + 1.
  std::vector<std::uint16_t> nameSlots_;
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
  // Built by `IndexMembers` once the member list is complete; until then (or
  // once the list grew) the look-ups walk the list.
  MemberIndex index{};

  // Makes the look-ups below go through the index.
  void IndexMembers() { index.Build(members); }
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
