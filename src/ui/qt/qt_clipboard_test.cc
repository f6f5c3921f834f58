/*
 * Checks that a path holding non-ASCII letters and slashes survives a round trip through the Qt
 * clipboard.
 */
#include "ui/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace ui::qt {
namespace {

TEST(QtClipboardTest, KeepsUmlautsAndSeparatorsOfAPath) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  // The clipboard is reached through the application object, so one must exist first.
  QApplication app(argc, argv);
  QtClipboard clipboard;
  clipboard.SetText("/daten/meinOrdner_Vodrix_Müller/");
  EXPECT_EQ(clipboard.Text(), "/daten/meinOrdner_Vodrix_Müller/");
}

}  // namespace
}  // namespace ui::qt
