/*
 * Turns the view into its number at construction and back into a pointer on each FindView call.
 */
#include "document/editing/undo/undo_bases.h"

#include "document/brenmo_doc.h"

namespace quel {

CUndoViewBase::CUndoViewBase(CBrenmoDoc& document, const IDocumentView* view, std::string description)
    : CUndo(std::move(description), document.GetViewNumber(view)), m_doc(document) {}

IDocumentView* CUndoViewBase::FindView() const { return m_doc.FindViewByNumber(GetViewNumber()); }

}  // namespace quel
