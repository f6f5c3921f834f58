#include "ui/qt/qt_backend.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "ui/controls/controls.h"
#include "ui/qt/qt_image_canvas.h"
#include "ui/qt/speed_button_icons.h"
#include "ui/waiting.h"

namespace ui::qt {
namespace {

void WarmUp(const std::vector<std::string>& icon_names) {
  // Looking an icon up reads the index of every theme on its way (the
  // fallback theme "hicolor" alone has hundreds of folders); Qt keeps the
  // themes and the icons found for the later lookups.
  for (const std::string& name : icon_names) {
    (void)QIcon::fromTheme(QString::fromStdString(name)).isNull();
  }
  // Asking for a format loads every picture plugin, as the first picture
  // read from a file would.
  QBuffer nothing;
  (void)QImageReader(&nothing, "png").canRead();
}

}  // namespace

QtBackend::QtBackend() {
  // The windows are laid out for the controls' default font; Arial's metrics
  // are close to it, the usual Linux default sans is wider and clips.
  QFont::insertSubstitutions("MS Sans Serif", {"Arial", "Liberation Sans"});
  // Reports line up in columns only in a font of fixed pitch.
  for (const char* fixed : {"Lucida Console", "Courier New"}) {
    QFont::insertSubstitutions(fixed, {"Liberation Mono", "DejaVu Sans Mono"});
  }
  // Month and day names in the calendars, as the rest of the program: German.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
  // Not every platform plugin (offscreen) looks for icon themes where
  // Linux keeps them.
  QStringList icon_paths = QIcon::themeSearchPaths();
  const QString data_dirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  for (const QString& dir : data_dirs.split(':', Qt::SkipEmptyParts)) {
    if (!icon_paths.contains(dir + "/icons")) icon_paths << dir + "/icons";
  }
  QIcon::setThemeSearchPaths(icon_paths);
  QIcon::setThemeName(kIconTheme);
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(this);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // A drop-down box the user leaves shows its text from the start again.
    auto* edit = qobject_cast<QLineEdit*>(old);
    if (edit != nullptr && qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr) {
      edit->setCursorPosition(0);
    }
    OnFocusChanged(now);
  });
}

QtBackend::~QtBackend() {
  WaitForWarmUp();
  for (auto& [control, view] : views_) {
    if (control->kind() == Kind::kForm) delete view.widget;
    delete view.timer;
  }
}

void QtBackend::StartWarmUp(std::vector<std::string> icon_names) {
  // Only an earlier warm-up is awaited; the font configuration is still
  // being read beside the start and is awaited before the first font.
  if (warm_up_.joinable()) warm_up_.join();
  warm_up_ = std::thread([names = std::move(icon_names)] { WarmUp(names); });
}

void QtBackend::WaitForWarmUp() {
  FontsReady();
  if (warm_up_.joinable()) warm_up_.join();
}

void QtBackend::AwaitBeforeFirstFont(std::function<void()> wait) {
  before_first_font_ = std::move(wait);
}

void QtBackend::FontsReady() {
  if (!before_first_font_) return;
  const std::function<void()> wait = std::move(before_first_font_);
  before_first_font_ = nullptr;
  wait();
}

void QtBackend::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const Unreachable&) {
    // The widget let the user act where the model does not: nothing happens.
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
}

void QtBackend::ShowFailure(const std::exception& failure) {
  WaitForWarmUp();
  QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                        QString::fromUtf8(failure.what()));
}

void QtBackend::WindowResized(Form& form, int width, int height) {
  if (syncing_ > 0 || !form.visible() || (width == form.width() && height == form.height())) return;
  Guarded([&] { form.UserResize(width, height); });
}

void QtBackend::RunUntil(Application& /*app*/, const std::function<bool()>& done) {
  WaitForWarmUp();
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
}

void QtBackend::ProcessMessages(Application& /*app*/) {
  WaitForWarmUp();
  QCoreApplication::processEvents();
}

QtBackend::View* QtBackend::Find(const Control& control) {
  const auto it = views_.find(&control);
  return it == views_.end() ? nullptr : &it->second;
}

Control* QtBackend::ControlOf(const QObject* object) const {
  for (; object != nullptr; object = object->parent()) {
    const auto it = controls_.find(object);
    if (it != controls_.end()) return it->second;
  }
  return nullptr;
}

void QtBackend::PrepareForm(Form& form) {
  QWidget* window = Built(form).widget;
  SyncAll(form);
  // Polished now and the pictures of its buttons read, the window's first
  // painting after the showing has less to do.
  window->ensurePolished();
  for (const QToolButton* button : window->findChildren<QToolButton*>()) {
    if (!button->icon().isNull()) (void)button->icon().pixmap(button->iconSize());
  }
}

QWidget* QtBackend::Render(Form& form) {
  build_hidden_ = true;
  View& view = Built(form);
  for (Control* c : form.controls()) {
    if (Find(*c) == nullptr) BuildLate(*c);
  }
  build_hidden_ = false;
  SyncAll(form);
  return view.widget;
}

namespace {

void PlaceWindow(const Form& form, QWidget* window) {
  if (form.position() == FormPosition::kScreenCenter && QGuiApplication::primaryScreen()) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(screen.center() - QPoint(window->width() / 2, window->height() / 2));
  } else {
    window->move(form.left(), form.top());
  }
}

}  // namespace

void QtBackend::FormShown(Form& form, bool modal) {
  View& view = Built(form);
  SyncAll(form);
  QWidget* window = view.widget;
  // A window opened from a modal one must stay usable: Qt leaves the
  // transient children of the modal window unblocked. A transient parent
  // owns nothing, so every form's window stays a window of its own, owned
  // by its view alone.
  Form* top = form.app().TopModal();
  View* owner = top != nullptr && top != &form && !modal ? Find(*top) : nullptr;
  window->winId();
  window->windowHandle()->setTransientParent(owner != nullptr ? owner->widget->windowHandle()
                                                              : nullptr);
  window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  PlaceWindow(form, window);
  ++syncing_;
  if (form.window_state() == WindowState::kMaximized) {
    window->showMaximized();
  } else {
    window->show();
  }
  --syncing_;
  FocusChanged(form);
}

void QtBackend::FormHidden(Form& form) {
  if (View* view = Find(form)) view->widget->hide();
}

void QtBackend::FormRaised(Form& form) {
  if (View* view = Find(form)) {
    view->widget->raise();
    view->widget->activateWindow();
  }
}

void QtBackend::ControlChanged(Control& control) { Sync(control); }

void QtBackend::ControlDestroyed(Control& control) {
  View* view = Find(control);
  if (view == nullptr) return;
  for (QObject* o : {static_cast<QObject*>(view->widget), static_cast<QObject*>(view->action),
                     static_cast<QObject*>(view->menu)}) {
    if (o != nullptr) controls_.erase(o);
  }
  delete view->timer;
  if (hovered_link_ == view->widget) hovered_link_ = nullptr;
  if (view->action == nullptr) delete view->widget;
  views_.erase(&control);
}

void QtBackend::FocusChanged(Form& form) {
  Control* focused = form.focused();
  if (focused == nullptr) return;
  View* view = Find(*focused);
  if (view == nullptr || view->widget == nullptr || view->widget->hasFocus()) return;
  ++syncing_;
  view->widget->setFocus();
  --syncing_;
}

void QtBackend::Repaint(Control& control) {
  View* view = Find(control);
  if (view == nullptr || view->widget == nullptr) return;
  Sync(control);
  view->widget->repaint();
}

void QtBackend::TitleChanged(Application& app) {
  QGuiApplication::setApplicationDisplayName(QString::fromStdString(app.title()));
}

std::unique_ptr<ImageCanvas> QtBackend::CreateCanvas(platform::Bitmap picture) {
  FontsReady();  // the canvas may write text
  return std::make_unique<QtImageCanvas>(picture);
}

void QtBackend::OnFocusChanged(QWidget* now) {
  if (syncing_ > 0 || now == nullptr) return;
  Control* control = ControlOf(now);
  if (control == nullptr || !control->TakesFocus()) return;
  Form& form = control->form();
  if (form.focused() == control) return;
  Guarded([&] { form.FocusControl(control); });
}

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// A progress bar that runs to and fro when the amount is not known.
void ShowWaitState(QProgressDialog& dialog, const WaitWindowState& state) {
  dialog.setLabelText(QString::fromStdString(state.text));
  dialog.setRange(0, state.percent < 0 ? 0 : 100);
  if (state.percent >= 0) dialog.setValue(state.percent);
}

}  // namespace

void QtBackend::WaitWindowShown(Application& /*app*/, const WaitWindowState& state) {
  WaitForWarmUp();
  FontsReady();
  delete wait_window_;
  // Not modal for Qt: a modal progress dialog would serve user input
  // whenever its value changes; the input is dropped by the filter instead.
  wait_window_ = new QProgressDialog(QApplication::activeWindow(),
                                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  wait_window_->setWindowTitle(QGuiApplication::applicationDisplayName());
  wait_window_->setCancelButton(nullptr);
  wait_window_->setAutoClose(false);
  wait_window_->setAutoReset(false);
  wait_window_->setMinimumDuration(0);
  wait_window_->setMinimumWidth(360);
  ShowWaitState(*wait_window_, state);
  wait_window_->show();
  wait_window_->raise();
}

void QtBackend::WaitWindowChanged(Application& /*app*/, const WaitWindowState& state) {
  if (wait_window_ != nullptr) ShowWaitState(*wait_window_, state);
}

void QtBackend::WaitWindowClosed(Application& /*app*/) {
  delete wait_window_;
  wait_window_ = nullptr;
}

void QtBackend::ServeWhileWaiting(Application& /*app*/) { QCoreApplication::processEvents(); }

QWidget* QtBackend::wait_window() const { return wait_window_; }

bool QtBackend::eventFilter(QObject* watched, QEvent* event) {
  if (wait_window_ != nullptr && IsUserInput(event->type())) return true;
  if (syncing_ > 0 || !watched->isWidgetType()) return false;
  // Only widgets inside a form's window: not message boxes, menus or the
  // pop-up lists of combo boxes and date pickers.
  auto* widget = static_cast<QWidget*>(watched);
  const auto window = controls_.find(widget->window());
  if (window == controls_.end() || window->second->kind() != Kind::kForm) return false;
  Control* control = ControlOf(watched);
  if (control == nullptr) return false;
  View* view = Find(*control);
  const bool own = view != nullptr && (view->widget == widget || view->client == widget);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      Form& form = control->form();
      if ((IsEnter(key->key()) && control->kind() != Kind::kMemo) || key->key() == Qt::Key_Escape) {
        Guarded([&] { form.UserPressKey(IsEnter(key->key()) ? kKeyEnter : kKeyEscape); });
        return true;
      }
      const std::u32string typed = CodePointsOf(key->text().toStdString());
      if (typed.size() != 1 || typed[0] < 0x20) return false;
      const char32_t kept = control->FilterKey(typed[0]);
      if (kept == typed[0]) return false;
      if (kept != 0) {
        const QString text = QString::fromStdString(Utf8Of(kept));
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
          line->insert(text);
          emit line->textEdited(line->text());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
          plain->insertPlainText(text);
        }
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (own && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) &&
          (control->kind() == Kind::kLabel || control->kind() == Kind::kPanel ||
           control->kind() == Kind::kImage || control->kind() == Kind::kShape)) {
        Guarded([&] { control->UserClick(); });
      }
      return false;
    case QEvent::MouseButtonPress:
      if (own && control->kind() == Kind::kImage) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Guarded([&] { static_cast<Image*>(control)->UserMouseDown(at.x(), at.y()); });
      }
      return false;
    case QEvent::MouseButtonDblClick:
      if (own && control->kind() != Kind::kListBox && control->kind() != Kind::kFileListBox) {
        Guarded([&] { control->UserDoubleClick(); });
      }
      return false;
    case QEvent::Enter:
    case QEvent::Leave:
      // A label that acts as a link underlines itself while hovered; its
      // colours stay.
      if (own && control->kind() == Kind::kLabel && control->has_click_handler()) {
        hovered_link_ = event->type() == QEvent::Enter ? widget : nullptr;
        QFont font = widget->font();
        font.setUnderline(hovered_link_ == widget || control->font().underline);
        widget->setFont(font);
      }
      return false;
    case QEvent::MouseMove:
      if (own && control->has_mouse_move_handler()) Guarded([&] { control->UserMouseMove(); });
      return false;
    default:
      return false;
  }
}

}  // namespace ui::qt
