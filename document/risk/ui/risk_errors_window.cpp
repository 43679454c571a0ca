#include "document/risk/ui/risk_errors_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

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
  FitTextWidth();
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

void CRiskErrors::FitTextWidth() {
  // Wide enough for the longest line of any text, so that no warning is cut
  // off at the box's edge, within most of the screen.
  int widest = 0;
  for (const std::string& text : list_.GetTexts())
    for (const QString& line : QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\r?\n"))))
      widest = std::max(widest, text_->fontMetrics().horizontalAdvance(line));
  int limit = widest;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) limit = screen->availableGeometry().width() * 4 / 5;
  const int margins = 2 * text_->frameWidth() + 2 * static_cast<int>(text_->document()->documentMargin()) +
                      text_->verticalScrollBar()->sizeHint().width();
  text_->setMinimumWidth(std::min(widest, limit) + margins);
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
