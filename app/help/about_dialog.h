#pragma once
// Help > About: the user's name, the version and the legal notices. A
// double click on the program's icon opens the lottery numbers, whose own
// icon opens their setup.
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/lottery.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace quel {

class Profile;

class CAbout final : public QDialog {
  Q_OBJECT

 public:
  CAbout(Profile& profile, const std::string& version, const std::filesystem::path& programFolder,
         QWidget* parent = nullptr);
  QLabel* Icon() const { return icon_; }
  QLabel* UserName() const { return userName_; }
  QLineEdit* Version() const { return version_; }
  QPlainTextEdit* Notices() const { return notices_; }
  // Opens the lottery modally; a test hook replaces it.
  std::function<void()> openLottery;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QLabel* icon_ = nullptr;
  QLabel* userName_ = nullptr;
  QLineEdit* version_ = nullptr;
  QPlainTextEdit* notices_ = nullptr;
};

class CLottery final : public QDialog {
  Q_OBJECT

 public:
  // The generator starts from the tick count given.
  CLottery(Profile& profile, const std::filesystem::path& programFolder, std::int64_t ticks,
           QWidget* parent = nullptr);
  QLabel* Icon() const { return icon_; }
  QLineEdit* Numbers() const { return numbers_; }
  void Draw();
  // Opens the setup modally; a test hook replaces it.
  std::function<void()> openSetup;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Profile& profile_;
  MinimalStandardGenerator generator_;
  QLabel* icon_ = nullptr;
  QLineEdit* numbers_ = nullptr;
};

class CLotterySetup final : public QDialog {
  Q_OBJECT

 public:
  CLotterySetup(Profile& profile, const std::filesystem::path& programFolder, QWidget* parent = nullptr);
  QSpinBox* MaxNumber() const { return maxNumber_; }
  QSpinBox* Choices() const { return choices_; }
  // Shows the refusal and keeps the dialog open; a test hook replaces it.
  std::function<void(const std::string&)> showRefusal;
  void accept() override;

 private:
  Profile& profile_;
  QSpinBox* maxNumber_ = nullptr;
  QSpinBox* choices_ = nullptr;
};

}  // namespace quel
