/*
 * Passes text between std::string and Qt's application clipboard, converting through QString in
 * both directions.
 */
#include "ui/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace ui::qt {

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtClipboard::Text() const { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace ui::qt
