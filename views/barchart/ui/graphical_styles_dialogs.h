#pragma once
// The two small "Graphical Styles" dialogs that host a styles pane without
// the "<default>" entries: the plain one, and the one with a live preview
// bar of the style being edited.
#include <QDialog>

#include "core/shape_style.h"
#include "views/styles/shape_style_merge.h"

namespace quel {

class CStylesPane;

class CGraphicalStylesDlg final : public QDialog {
 public:
  explicit CGraphicalStylesDlg(QWidget* parent = nullptr);

  // Call before exec(), after setting the modes.
  void SetStyle(const ShapeStyle& style);
  const ShapeStyle& GetStyle() const { return style_; }
  ShapeStyleMerge GetChangeMask() const;
  CStylesPane* Pane() const { return pane_; }
  void accept() override;

  bool barMode = false;
  bool symbolMode = false;

 private:
  CStylesPane* pane_ = nullptr;
  ShapeStyle style_;
};

class CGraphicalStylesWithPreviewDlg final : public QDialog {
 public:
  explicit CGraphicalStylesWithPreviewDlg(QWidget* parent = nullptr);

  // Call before exec(), after setting the modes.
  void SetStyle(const ShapeStyle& style);
  const ShapeStyle& GetStyle() const { return style_; }
  CStylesPane* Pane() const { return pane_; }
  QWidget* Preview() const { return preview_; }
  void accept() override;

  bool barMode = false;
  bool symbolMode = false;
  bool borderEnabled = false;
  bool shadowEnabled = false;

 private:
  CStylesPane* pane_ = nullptr;
  QWidget* preview_ = nullptr;
  ShapeStyle style_;
};

}  // namespace quel
