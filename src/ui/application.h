// The program's window system: the live forms, the application title, the
// modal windows and the message loop. Where input comes from and how forms
// are drawn is the Backend's business: the headless backend takes scripted
// user steps, the Qt backend a real user.
#ifndef VODRIX_UI_APPLICATION_H_
#define VODRIX_UI_APPLICATION_H_

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct Bitmap;
}  // namespace platform

namespace ui {

class Application;
class Control;
struct WaitWindowState;
class Form;
class ImageCanvas;

// What the model tells the front end, and the front end's input loop.
class Backend {
 public:
  virtual ~Backend() = default;

  // Handles user input (and due timers) until `done` holds.
  virtual void RunUntil(Application& app, const std::function<bool()>& done) = 0;
  // Handles what is pending without waiting.
  virtual void ProcessMessages(Application& /*app*/) {}

  // A form that will be shown soon: a renderer may build its window now,
  // hidden, so that the showing costs less.
  virtual void PrepareForm(Form& /*form*/) {}
  // The model changed; a renderer brings its view up to date.
  virtual void FormShown(Form& /*form*/, bool /*modal*/) {}
  virtual void FormHidden(Form& /*form*/) {}
  // Show on a visible form: bring it to the front.
  virtual void FormRaised(Form& /*form*/) {}
  virtual void ControlChanged(Control& /*control*/) {}
  virtual void ControlDestroyed(Control& /*control*/) {}
  virtual void FocusChanged(Form& /*form*/) {}
  virtual void Repaint(Control& /*control*/) {}
  virtual void TitleChanged(Application& /*app*/) {}

  // The wait window of a step that runs long (ui/waiting.h): shown with
  // what the step does, changed as it goes on, closed when it ended.
  // Until it closes, the front end only paints: no user input, no timers.
  virtual void WaitWindowShown(Application& /*app*/, const WaitWindowState& /*state*/) {}
  virtual void WaitWindowChanged(Application& /*app*/, const WaitWindowState& /*state*/) {}
  virtual void WaitWindowClosed(Application& /*app*/) {}
  // Called every few hundredths of a second while the wait window shows:
  // handles what is pending except user input and timers.
  virtual void ServeWhileWaiting(Application& /*app*/) {}

  // A canvas over `picture` for an image control to write text onto. The
  // default records the texts and leaves the pixels as they are (enough
  // for the headless front end); a renderer paints into the pixels.
  virtual std::unique_ptr<ImageCanvas> CreateCanvas(platform::Bitmap picture);
};

class Application {
 public:
  explicit Application(Backend& backend) : backend_(backend) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Backend& backend() const { return backend_; }

  const std::string& title() const { return title_; }
  void SetTitle(std::string title);

  // Shows `main_form` and runs the message loop until it is hidden or
  // Terminate is called.
  void Run(Form& main_form);
  void Terminate() { terminated_ = true; }
  bool terminated() const { return terminated_; }
  Form* main_form() const { return main_form_; }
  void ProcessMessages() { backend_.ProcessMessages(*this); }

  // When the user action that is running began (WaitScope); nothing
  // outside one.
  const std::optional<std::chrono::steady_clock::time_point>& wait_started() const {
    return wait_started_;
  }
  void set_wait_started(std::optional<std::chrono::steady_clock::time_point> at) {
    wait_started_ = at;
  }

  // Every live form, oldest first.
  const std::vector<Form*>& forms() const { return forms_; }
  // The newest visible form of that name, else the newest of that name. A
  // form is found by its instance name ("PersForm") and by its class name
  // ("TPersForm").
  Form* FindForm(std::string_view name) const;
  // Every visible form, in order of showing (topmost last).
  std::vector<Form*> VisibleForms() const;
  // The innermost form shown modally, or null.
  Form* TopModal() const { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }
  // Whether a modal window keeps the user from `form`: forms shown before
  // the innermost modal form are blocked.
  bool Blocked(const Form& form) const;

 private:
  friend class Form;
  void AddForm(Form& form) { forms_.push_back(&form); }
  void RemoveForm(Form& form);
  void PushModal(Form& form) { modal_stack_.push_back(&form); }
  void PopModal(Form& form);
  long NextShowSerial() { return ++show_serial_; }

  Backend& backend_;
  std::string title_;
  std::vector<Form*> forms_;
  std::vector<Form*> modal_stack_;
  Form* main_form_ = nullptr;
  bool terminated_ = false;
  long show_serial_ = 0;
  std::optional<std::chrono::steady_clock::time_point> wait_started_;
};

}  // namespace ui

#endif  // VODRIX_UI_APPLICATION_H_
