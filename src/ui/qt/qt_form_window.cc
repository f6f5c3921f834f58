/*
 * Routes the window's close and resize events to the form model. Qt's own close is refused, and
 * Form::UserClose decides inside the backend's Guarded call. A resize lays the menu bar above the
 * client area before reporting the new size.
 */
#include "ui/qt/qt_form_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QResizeEvent>

#include "ui/form.h"

namespace ui::qt {

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  backend_.Guarded([this] { form_.UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar_height = bar_ != nullptr ? bar_->sizeHint().height() : 0;
  if (bar_ != nullptr) bar_->setGeometry(0, 0, width(), bar_height);
  if (client_ != nullptr) client_->setGeometry(0, bar_height, width(), height() - bar_height);
  backend_.WindowResized(form_, width(), height());
}

}  // namespace ui::qt
