#include "ui/qt/qt_dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/qt/qt_test_app.h"

namespace ui::qt {
namespace {

// Presses Enter in the question box once it is shown, as a user who only
// confirms what the box proposes.
void PressEnterInTheNextBox() {
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &key);
    }
  });
}

TEST(QtDialogsTest, EnterTakesTheButtonTheQuestionProposes) {
  QtTestApp app;
  QtPrinter printer;
  QtDialogs dialogs(printer);
  PressEnterInTheNextBox();
  EXPECT_TRUE(dialogs.Confirm("Wollen Sie die vorhandene Abrechnung wirklich neu berechnen?"));
  PressEnterInTheNextBox();
  EXPECT_FALSE(
      dialogs.ConfirmDefaultNo("Soll die Neuberechnung den Familienbonus Plus der "
                               "Stammdaten übernehmen?"));
}

}  // namespace
}  // namespace ui::qt
