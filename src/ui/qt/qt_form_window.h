// A form's window in the Qt front end: the menu bar on top, the client
// area below; closing and resizing by the user go to the model.
#ifndef VODRIX_UI_QT_QT_FORM_WINDOW_H_
#define VODRIX_UI_QT_QT_FORM_WINDOW_H_

#include <QWidget>

#include "ui/qt/qt_backend.h"

class QMenuBar;

namespace ui::qt {

class FormWindow : public QWidget {
 public:
  FormWindow(QtBackend& backend, Form& form) : backend_(backend), form_(form) {}
  void SetMenuBar(QMenuBar* bar) { bar_ = bar; }
  void SetClient(QWidget* client) { client_ = client; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QtBackend& backend_;
  Form& form_;
  QMenuBar* bar_ = nullptr;
  QWidget* client_ = nullptr;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_FORM_WINDOW_H_
