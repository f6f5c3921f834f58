// The Qt renderer with a script in the user's place: the windows are real
// Qt windows (on the offscreen platform in tests), the user's steps come
// from a ScriptedInput as on the headless front end, and a failure inside
// a Qt event ends the run instead of waiting in a message box. Any window
// can be saved as a picture.
#ifndef VODRIX_UI_QT_QT_SCRIPTED_BACKEND_H_
#define VODRIX_UI_QT_QT_SCRIPTED_BACKEND_H_

#include <exception>
#include <functional>
#include <string>

#include "ui/headless_backend.h"
#include "ui/qt/qt_backend.h"

namespace ui::qt {

class QtScriptedBackend : public QtBackend, public ScriptedInput {
 public:
  // Needs the Qt application. The timers tick before each step, as on the
  // headless front end, not on Qt's clock.
  QtScriptedBackend();

  // Handles Qt's pending events before every step; a failure raised by one
  // of them is thrown from here as std::runtime_error.
  void RunUntil(Application& app, const std::function<bool()>& done) override;
  void ProcessMessages(Application& app) override;
  void FormShown(Form& form, bool modal) override;

 protected:
  void ShowFailure(const std::exception& failure) override;

 private:
  void Settle();
  void ThrowPendingFailure();

  std::string failure_;
};

// Chooses Qt's offscreen platform with one screen of the given size and no
// window frames, unless QT_QPA_PLATFORM names a platform already. Create it
// before the Qt application; it removes its configuration file when it
// ends.
class OffscreenScreen {
 public:
  OffscreenScreen(int width, int height);
  ~OffscreenScreen();
  OffscreenScreen(const OffscreenScreen&) = delete;
  OffscreenScreen& operator=(const OffscreenScreen&) = delete;

 private:
  std::string config_file_;
};

// Saves the form's window as a user sees it, a title bar with its caption
// above the window with its menu, as PNG; false when the file cannot be
// written.
bool SaveWindowPicture(QtBackend& backend, Form& form, const std::string& file);

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_SCRIPTED_BACKEND_H_
