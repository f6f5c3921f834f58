// The Qt front end of the toolkit: renders any form generically, one Qt
// widget per control, keeps widgets and model in step both ways (program
// changes follow the model's rules, user actions raise the model's events)
// and runs the model's waits as Qt event loops.
//
// Ownership: a form's window has no Qt parent and is deleted only with its
// form (or with the backend); a control's widget belongs to its form's
// window. Relations between windows (a window opened over a modal one)
// are transient parents, which own nothing.
#ifndef VODRIX_UI_QT_QT_BACKEND_H_
#define VODRIX_UI_QT_QT_BACKEND_H_

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ui/application.h"
#include "ui/qt/qt_control_adapter.h"

class QAction;
class QMenu;
class QProgressDialog;
class QTimer;
class QWidget;

namespace ui::qt {

class QtBackend : public QObject, public Backend, private AdapterHost {
 public:
  // Needs the Qt application.
  QtBackend();
  ~QtBackend() override;

  void RunUntil(Application& app, const std::function<bool()>& done) override;
  void ProcessMessages(Application& app) override;
  void PrepareForm(Form& form) override;
  void FormShown(Form& form, bool modal) override;
  void FormHidden(Form& form) override;
  void FormRaised(Form& form) override;
  void ControlChanged(Control& control) override;
  void ControlDestroyed(Control& control) override;
  void FocusChanged(Form& form) override;
  void Repaint(Control& control) override;
  void TitleChanged(Application& app) override;
  // The wait window is a progress dialog without a cancel button over the
  // program's windows; while it shows, user input is dropped and the
  // forms' timers pause.
  void WaitWindowShown(Application& app, const WaitWindowState& state) override;
  void WaitWindowChanged(Application& app, const WaitWindowState& state) override;
  void WaitWindowClosed(Application& app) override;
  void ServeWhileWaiting(Application& app) override;
  // The wait window while it shows, else null (for pictures of it).
  QWidget* wait_window() const;
  std::unique_ptr<ImageCanvas> CreateCanvas(platform::Bitmap picture) override;

  // The form's window with every control in its current state, hidden ones
  // too, built when needed; it is not shown. For pictures of forms.
  QWidget* Render(Form& form);

  // Starts, on a second thread, what a program's first window and message
  // box would otherwise wait for: Qt's picture-format plugins and the theme
  // icons named (with the icon themes they come from). Qt's icon lookup
  // belongs to one thread at a time: until WaitForWarmUp, only forms of
  // plain controls (labels, panels, pictures, shapes) are built, and
  // whatever else may look up an icon (other forms, event processing, the
  // dialogs) waits for the warm-up first.
  void StartWarmUp(std::vector<std::string> icon_names);
  // Returns when no warm-up runs any more.
  void WaitForWarmUp();
  // `wait` returns when Qt may use fonts; it runs once, before the first
  // form is built or rendered and before the first dialog.
  void AwaitBeforeFirstFont(std::function<void()> wait);

  // Runs a model call for a user action; a failure is shown, not thrown
  // into Qt.
  void Guarded(const std::function<void()>& action) override;
  // The user resized a form's window (ignored while the model sets it).
  void WindowResized(Form& form, int width, int height);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tells the user of a failed action; a message box unless overridden.
  virtual void ShowFailure(const std::exception& failure);
  // Whether the timer controls run on Qt's clock (else a subclass ticks
  // them).
  void SetTimersOnQtClock(bool on) { timers_on_qt_clock_ = on; }

 private:
  using View = ControlView;

  View* Find(const Control& control);
  // The form's views, built on first use. A hidden control gets its widget
  // (and its children theirs) when it is first shown, or rendered.
  View& Built(Form& form);
  void BuildChildren(Control& parent, QWidget* client);
  void BuildControl(Control& control, QWidget* parent);
  // Builds a control without widget inside a built parent, at its place
  // among its siblings, when it is shown (or hidden ones are built too);
  // false when it stays without.
  bool BuildLate(Control& control);
  // Puts the pop-up panels among `parent`'s children above their siblings.
  void RaisePopUps(const Control& parent);
  // Brings the widgets of every control of the form, or of the control
  // and those inside it, up to the model's state.
  void SyncAll(Form& form);
  void SyncTree(Control& control);
  void OnFocusChanged(QWidget* now);
  Control* ControlOf(const QObject* object) const;

  // AdapterHost.
  QObject* receiver() override { return this; }
  bool syncing() const override { return syncing_ != 0; }
  // Brings one control's widget up to the model's state.
  void Sync(Control& control) override;
  const QWidget* hovered_link() const override { return hovered_link_; }
  bool waiting() const override { return wait_window_ != nullptr; }
  bool timers_on_qt_clock() const override { return timers_on_qt_clock_; }
  void Keep(Control& control, const ControlView& view, QObject* shown_by) override;
  void BuildMenuItems(Control& parent, QMenu* menu, QWidget* bar) override;

  // Runs the wait for fonts, if one is still due.
  void FontsReady();

  std::thread warm_up_;
  std::function<void()> before_first_font_;
  bool build_hidden_ = false;  // while rendering: hidden controls get widgets too
  std::unordered_map<const Control*, View> views_;
  std::unordered_map<const QObject*, Control*> controls_;
  int syncing_ = 0;
  QWidget* hovered_link_ = nullptr;  // the label acting as a link under the mouse
  bool timers_on_qt_clock_ = true;
  QProgressDialog* wait_window_ = nullptr;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_BACKEND_H_
