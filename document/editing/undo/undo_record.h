#pragma once
// The base of every undo record: one record class per kind of edit. Editing
// code builds a record from the state before the edit, makes the edit, lets
// the record take the state after it (SaveAfterState) and hands it to the
// plan's undo history, which owns it from then on.
#include <string>
#include <utility>

namespace quel {

class CUndo {
 public:
  virtual ~CUndo() = default;
  CUndo(const CUndo&) = delete;
  CUndo& operator=(const CUndo&) = delete;

  // The memory the record holds, in bytes: the record itself and what it
  // owns. The history is capped by the sum of these.
  virtual int GetSize() const = 0;
  // Puts back the state from before the edit; false when the record cannot
  // replay (it is then discarded).
  virtual bool Undo() = 0;
  // Puts back the state from after the edit; same result convention.
  virtual bool Redo() = 0;
  // Captures what Redo needs once the edit is made; most records need
  // nothing.
  virtual void SaveAfterState() {}

  // Shown in the Undo and Redo menu items and the undo list.
  const std::string& GetDescription() const { return m_strDescription; }
  void SetDescription(std::string description) { m_strDescription = std::move(description); }
  // The number of the view the edit was made in (CBrenmoDoc::
  // GetViewNumber); 0 for edits of the plan as a whole. A number, not an
  // address: a view opened later may reuse a closed view's address.
  int GetViewNumber() const { return m_nView; }

 protected:
  explicit CUndo(std::string description, int viewNumber = 0)
      : m_strDescription(std::move(description)), m_nView(viewNumber) {}

 private:
  std::string m_strDescription;
  int m_nView;
};

}  // namespace quel
