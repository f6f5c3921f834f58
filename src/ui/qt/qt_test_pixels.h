// For tests of the Qt front end: what the user sees of one widget in a
// drawn window.
#ifndef VODRIX_UI_QT_QT_TEST_PIXELS_H_
#define VODRIX_UI_QT_QT_TEST_PIXELS_H_

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace ui::qt {

// Whether the window shows `w` whole: its pixels in the window are its own,
// no sibling or picture lies over any of them.
inline bool DrawnOnTop(QWidget* window, QWidget* w) {
  const QImage all = window->grab().toImage();
  const QImage own = w->grab().toImage();
  const QPoint at = w->mapTo(window, QPoint(0, 0));
  return !own.isNull() && all.copy(QRect(at, own.size())) == own;
}

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_TEST_PIXELS_H_
