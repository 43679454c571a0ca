// "Advanced options" offscreen: stored parameters shown, OK hands back the
// rows, a name a sheet cannot take keeps the dialog open, Cancel changes nothing.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/companions/report_designer/ui/designer_qt_application.h"

#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/report_designer/ui/frm_adv_opt.h"

namespace quel {
namespace {

class AdvOptTest : public ::testing::Test, public DesignerQtFirst {
 protected:
  CXmlDocumentWrapper Stored() {
    CXmlDocumentWrapper document;
    EXPECT_TRUE(LoadXMLDoc(document, "<Parameters><Parameter><Name>A</Name><Value>1</Value></Parameter></Parameters>", ""));
    return document;
  }
};

TEST_F(AdvOptTest, OkHandsBackTheCompleteRows) {
  frmAdvOpt dialog;
  const CXmlDocumentWrapper stored = Stored();
  dialog.SetParaNode(&stored);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advanced options"));
  QuelGrid& grid = dialog.Grid()->Grid();
  ASSERT_EQ(grid.Rows(), 2);
  grid.SetText(1, 0, "B");
  grid.SetText(1, 1, "2");
  dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  ASSERT_TRUE(dialog.Accepted());
  EXPECT_EQ(dialog.GetParaNode().GetRoot().GetXml(),
            "<Parameters><Parameter><Name>A</Name><Value>1</Value></Parameter>"
            "<Parameter><Name>B</Name><Value>2</Value></Parameter></Parameters>");
}

TEST_F(AdvOptTest, ABuiltInNameIsRefusedAndCancelKeepsWhatWasGiven) {
  frmAdvOpt dialog;
  const CXmlDocumentWrapper stored = Stored();
  dialog.SetParaNode(&stored);
  dialog.Grid()->Grid().SetText(0, 0, "LOGO_DIR");
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  EXPECT_FALSE(dialog.Accepted());
  dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_EQ(dialog.GetParaNode().GetRoot().GetXml(), stored.GetRoot().GetXml());
}

}  // namespace
}  // namespace quel
