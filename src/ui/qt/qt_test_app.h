// The Qt application that a test of the Qt front end runs in: one per test,
// created before any widget and destroyed after the last.
#ifndef VODRIX_UI_QT_QT_TEST_APP_H_
#define VODRIX_UI_QT_QT_TEST_APP_H_

#include <QApplication>

namespace ui::qt {

struct QtTestApp {
  int argc = 1;
  char name[8] = "qt_test";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_TEST_APP_H_
