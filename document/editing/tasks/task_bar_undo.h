#pragma once
// A task bar stretched (its duration) or moved (its start) with the mouse
// or keyboard in the barchart. The commands keep a record only when
// something changed.
#include <string>
#include <string_view>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoStretch final : public CUndoPlan {
 public:
  // Before the stretch.
  CUndoStretch(CBrenmoDoc& document, std::string_view taskId);
  // After the stretch.
  void SaveAfterValues();
  bool HasChanged() const;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  struct Values {
    int remainingDuration = 0;
    int actualFinish = 0;
    std::string resources;
    // Amount and remaining quantity of each of the task's assignments, which
    // a stretch may scale for spread-loaded resources.
    std::vector<double> quantities;
    bool operator==(const Values&) const = default;
  };
  Values Read() const;
  void Write(const Values& values);

  std::string m_strId;
  Values m_after;
  Values m_before;
};

class CUndoTaskMove final : public CUndoPlan {
 public:
  CUndoTaskMove(CBrenmoDoc& document, std::string_view taskId);
  void SaveAfterValues();
  bool HasChanged() const;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  struct Values {
    int remainingDuration = 0;
    int nudgeDate = 0;
    int actualStart = 0;
    int actualFinish = 0;
    bool operator==(const Values&) const = default;
  };
  Values Read() const;
  void Write(const Values& values);

  std::string m_strId;
  Values m_after;
  Values m_before;
};

}  // namespace quel
