#pragma once
// "Advanced options" (`frmAdvOpt`): the custom layout's parameter names and
// values in a grid; OK hands back a new `Parameters` element, Cancel and
// the close box keep the one given.
#include <QDialog>

#include "platform/xml/xml_document_wrapper.h"

class QLabel;

namespace quel {

class QuelGridWidget;

class frmAdvOpt final : public QDialog {
  Q_OBJECT

 public:
  explicit frmAdvOpt(QWidget* parent = nullptr);
  void SetParaNode(const CXmlDocumentWrapper* parameters);
  CXmlDocumentWrapper GetParaNode() const { return parameters_; }
  bool Accepted() const { return accepted_; }
  QuelGridWidget* Grid() const { return grid_; }
  void OkClicked();

 private:
  QuelGridWidget* grid_ = nullptr;
  CXmlDocumentWrapper parameters_;
  bool accepted_ = false;
};

}  // namespace quel
