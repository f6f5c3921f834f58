/*
 * Exercises the Qt renderer driven by a script: a window shown from a step while another form is
 * modal, a failure thrown inside a Qt event, and saving a window as a picture.
 */
#include "ui/qt/qt_scripted_backend.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "testing/temp_data_dir.h"
#include "ui/controls/controls.h"
#include "ui/qt/qt_test_app.h"

namespace ui::qt {
namespace {

// Notes whether Qt blocks a window for a modal one.
class BlockWatch : public QObject {
 public:
  explicit BlockWatch(QWindow* window) { window->installEventFilter(this); }
  bool blocked = false;

 protected:
  // Returns false so the event still reaches the window; the flag keeps only the latest blocked or
  // unblocked state.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) blocked = true;
    if (event->type() == QEvent::WindowUnblocked) blocked = false;
    return false;
  }
};

class SmallForm : public Form {
 public:
  SmallForm(Application& app, const char* name) : Form(app, name, name) {
    SetBounds(10, 10, 200, 120);
    Ok.SetBounds(8, 8, 75, 25);
  }
  Button Ok{this, "Ok", "OK"};
};

TEST(QtScriptedBackendTest, WindowOpenedOverAModalOneStaysUsableAndOutlivesIt) {
  QtTestApp qt;
  QtScriptedBackend backend;
  Application app(backend);
  auto options = std::make_unique<SmallForm>(app, "OptionsForm");
  {
    SmallForm employee(app, "EmployeeForm");
    QWidget stranger;
    bool stranger_blocked = false;
    bool options_blocked = true;
    // The step runs while the employee form is modal. The options form, made before it, is shown
    // then and must not be blocked, while a plain Qt widget is blocked, which shows that the watch
    // works.
    backend.Then([&] {
      QWidget* window = backend.Render(*options);
      // winId makes the native windows exist, so windowHandle is not null for the watches.
      window->winId();
      stranger.winId();
      BlockWatch options_watch(window->windowHandle());
      BlockWatch stranger_watch(stranger.windowHandle());
      options->Show();
      stranger.show();
      options_blocked = options_watch.blocked;
      stranger_blocked = stranger_watch.blocked;
      // Closing the employee form ends its ShowModal and with it this run of steps.
      employee.Close();
    });
    employee.ShowModal();
    EXPECT_TRUE(stranger_blocked) << "the watch sees blocked windows";
    EXPECT_FALSE(options_blocked);
  }
  // The employee window is gone; the options window is still a window.
  options->Close();
  // Closing and showing again after the modal form is destroyed checks that the options window
  // still works on its own.
  options->Show();
  EXPECT_TRUE(backend.Render(*options)->isVisible());
  options.reset();
}

TEST(QtScriptedBackendTest, FailureInAQtEventEndsTheRunInsteadOfAMessageBox) {
  QtTestApp qt;
  QtScriptedBackend backend;
  Application app(backend);
  SmallForm form(app, "SmallForm");
  // The handler throws from the Qt resize event that the first step's resize causes.
  form.OnResize([] { throw std::runtime_error("Größe abgelehnt"); });
  bool after = false;
  backend.Then([&] { backend.Render(form)->resize(300, 200); });
  backend.Then([&] { after = true; });
  // ShowModal must let the failure out as a runtime_error with the same text, and the second step
  // must never run.
  try {
    form.ShowModal();
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Größe abgelehnt");
  }
  EXPECT_FALSE(after) << "no step runs after the failure";
}

TEST(QtScriptedBackendTest, WindowPictureHasTheWindowBelowATitleBar) {
  QtTestApp qt;
  QtScriptedBackend backend;
  Application app(backend);
  SmallForm form(app, "SmallForm");
  testing_support::TempDataDir dir;
  const std::string file = (dir.path() / "small.png").string();
  ASSERT_TRUE(SaveWindowPicture(backend, form, file));
  const QImage picture(QString::fromStdString(file));
  // The picture is 202 pixels wide for the 200-pixel form, and the title bar above it makes it
  // taller than the form's 120.
  EXPECT_EQ(picture.width(), 202);
  EXPECT_GT(picture.height(), 120);
  // The directory "no" does not exist, so the file cannot be written and false comes back.
  EXPECT_FALSE(SaveWindowPicture(backend, form, (dir.path() / "no" / "x.png").string()));
}

}  // namespace
}  // namespace ui::qt
