/*
 * Shows the program's modal dialogs through Qt. Each QtDialogs method that opens a dialog first
 * calls BeforeDialog, which runs the optional before_dialog_ hook. It then opens a box parented to
 * the active window and blocks in exec(). Confirm and ConfirmDefaultNo both go through Question
 * and differ only in which button Enter presses. Print and PrinterSetup change the shared
 * QtPrinter's QPrinter in place for the next job. SaveAs turns a bar-separated filter into Qt's
 * syntax with QtFileFilter.
 */
#include "ui/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace ui::qt {
namespace {

// Decodes the bytes as UTF-8 using the string's explicit length rather than stopping at a
// terminating NUL.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

void Message(QMessageBox::Icon icon, const std::string& text) {
  // NoButton here means the box shows only the OK button added below. The parent is whichever
  // window is active, or none when no window has focus.
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), Q(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.addButton("OK", QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

void QtDialogs::BeforeDialog() const {
  if (before_dialog_) before_dialog_();
}

void QtDialogs::Info(const std::string& text) {
  BeforeDialog();
  Message(QMessageBox::Information, text);
}

void QtDialogs::Error(const std::string& text) {
  BeforeDialog();
  Message(QMessageBox::Critical, text);
}

bool QtDialogs::Confirm(const std::string& text) { return Question(text, true); }

bool QtDialogs::ConfirmDefaultNo(const std::string& text) { return Question(text, false); }

bool QtDialogs::Question(const std::string& text, bool yes_default) {
  BeforeDialog();
  QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), Q(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* yes = box.addButton("Ja", QMessageBox::YesRole);
  QPushButton* no = box.addButton("Nein", QMessageBox::NoRole);
  // Enter presses the default button. Escape and closing the box always press "Nein", so any way
  // out except choosing "Ja" returns false.
  box.setDefaultButton(yes_default ? yes : no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<std::string> QtDialogs::Input(const std::string& caption, const std::string& prompt,
                                            const std::string& initial, bool masked) {
  BeforeDialog();
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(Q(caption));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(initial));
  dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setOkButtonText("OK");
  dialog.setCancelButtonText("Abbrechen");
  // Cancelling or closing gives nullopt. An accepted empty field still returns an empty string, so
  // callers can tell the two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toUtf8().toStdString();
}

std::optional<int> QtDialogs::Print() {
  BeforeDialog();
  QPrintDialog dialog(&printer_.qprinter(), QApplication::activeWindow());
  dialog.setWindowTitle("Drucken");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The copy count the user chose is returned, clamped so the result is never below 1.
  return std::max(1, printer_.qprinter().copyCount());
}

bool QtDialogs::PrinterSetup() {
  BeforeDialog();
  QPageSetupDialog dialog(&printer_.qprinter(), QApplication::activeWindow());
  dialog.setWindowTitle("Druckereinrichtung");
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtDialogs::SaveAs(const std::string& title,
                                             const std::string& initial_name,
                                             const std::string& filter) {
  BeforeDialog();
  const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(title),
                                                    Q(initial_name), Q(QtFileFilter(filter)));
  // getSaveFileName returns an empty string when the user cancels, which maps to nullopt.
  if (name.isEmpty()) return std::nullopt;
  return name.toUtf8().toStdString();
}

std::vector<std::string> MessageBoxIconNames() {
  return {"dialog-question", "dialog-information", "dialog-warning", "dialog-error"};
}

std::string QtFileFilter(const std::string& filter) {
  // A filter without a bar is taken to be in Qt's syntax already and is passed through unchanged.
  if (filter.find('|') == std::string::npos) return filter;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = filter.find('|', start);
    // For the last part, npos as the length takes the rest of the string, so a trailing bar yields
    // a final empty part.
    parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string out;
  // Parts pair up as name and patterns, and an odd trailing part is dropped. For example,
  // "Text|*.txt;*.log|Alle|*.*" gives "Text (*.txt *.log);;Alle (*.*)".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!out.empty()) out += ";;";
    std::string patterns = parts[i + 1];
    for (char& ch : patterns) {
      // Qt separates the patterns inside the parentheses with spaces, not semicolons.
      if (ch == ';') ch = ' ';
    }
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

}  // namespace ui::qt
