#include "document/risk/ui/risk_errors_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/document_messages.h"

namespace quel {

CRiskErrors::CRiskErrors(ApplicationContext& context, std::vector<std::string> texts, SavePathPrompt savePrompt,
                         QWidget* parent)
    : QDialog(parent), context_(context), list_(std::move(texts)), savePrompt_(std::move(savePrompt)) {
  setWindowTitle(QStringLiteral("Risk Errors and Warnings"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  position_ = new QLabel(this);
  layout->addWidget(position_);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(text_);
  auto* row = new QHBoxLayout;
  prev_ = new QPushButton(QStringLiteral("<< &Prev"), this);
  next_ = new QPushButton(QStringLiteral("&Next >>"), this);
  save_ = new QPushButton(QStringLiteral("&Save..."), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  for (QPushButton* button : {prev_, next_, save_}) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  row->addWidget(ok_);
  layout->addLayout(row);
  connect(prev_, &QPushButton::clicked, this, [this] {
    list_.Prev();
    ShowCurrent();
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    list_.Next();
    ShowCurrent();
  });
  connect(save_, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::hide);
  save_->setEnabled(static_cast<bool>(savePrompt_));
  ShowCurrent();
}

void CRiskErrors::ShowCurrent() {
  // The texts keep their own CR LF breaks; the box shows each as one break.
  QString text = QString::fromStdString(list_.GetCurrentText());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(text);
  prev_->setEnabled(list_.CanGoPrev());
  next_->setEnabled(list_.CanGoNext());
  position_->setText(QString::fromStdString(list_.GetPositionText()));
}

void CRiskErrors::OnSave() {
  const std::string path = savePrompt_(kRiskErrorListFileName, LoadResString(kRiskErrorListSaveTitle));
  if (path.empty()) return;
  std::string error;
  if (!SaveRiskErrorList(path, list_.GetTexts(), error)) ShowDocumentMessage(context_, error);
}

}  // namespace quel
