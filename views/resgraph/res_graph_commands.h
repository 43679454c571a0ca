#pragma once
// The commands of the resource graph that open its dialogs, and the port
// through which it shows them: the Qt half shows the real dialogs, tests
// script them.
namespace quel {

class ResContentsFields;
class ResStylesFields;

inline constexpr int kResGraphStylesCommand = 33036;
inline constexpr int kResGraphAttributesCommand = 33083;

class IResGraphDialogs {
 public:
  virtual ~IResGraphDialogs() = default;
  // Each runs its dialog modally on the caller's copy; true on OK, when the
  // copy holds what the user chose.
  virtual bool RunStyles(ResStylesFields& fields) = 0;
  virtual bool RunContents(ResContentsFields& fields) = 0;

 protected:
  IResGraphDialogs() = default;
  IResGraphDialogs(const IResGraphDialogs&) = default;
  IResGraphDialogs& operator=(const IResGraphDialogs&) = default;
};

}  // namespace quel
