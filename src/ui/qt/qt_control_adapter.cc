/*
 * Maps each control kind to the adapter that builds and syncs its Qt objects, and holds the shared
 * steps used by every kind. A WidgetAdapter places its widget, applies the look, lets the kind
 * sync its own content, then shows or hides it. Forms, menus, menu items and timers have no widget
 * in a client area: they report has_widget false and keep their views through the host.
 * AdapterTable gathers these five with the display and input adapters into one array indexed by
 * kind, built once on the first AdapterOf call.
 */
#include "ui/qt/qt_control_adapter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <stdexcept>

#include "ui/controls/controls.h"
#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_form_window.h"

namespace ui::qt {

// Passes the length explicitly, so bytes are read as UTF-8 up to size() rather than up to a
// terminating zero.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& q) { return q.toUtf8().toStdString(); }

QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

namespace {

// The colour a control without one of its own shows: its nearest
// parent's, else kClDefault.
Color InheritedColor(const Control& c) {
  for (const Control* p = c.parent(); p != nullptr; p = p->parent()) {
    if (p->color() != kClDefault) return p->color();
  }
  return kClDefault;
}

}  // namespace

void ControlAdapter::ApplyLook(QWidget* w, const Control& c) const {
  QPalette pal = QApplication::palette(w);
  // Panels are opaque: one laid over other controls hides them.
  const Color color = c.color() != kClDefault || !opaque() ? c.color() : InheritedColor(c);
  // An opaque control fills its background even with no colour anywhere up its chain, so it still
  // hides what lies beneath it.
  const bool filled = color != kClDefault || opaque();
  if (color != kClDefault) pal.setColor(background_role(), ToQColor(color));
  if (c.font().color != kClDefault) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      pal.setColor(role, ToQColor(c.font().color));
    }
  }
  w->setPalette(pal);
  w->setAutoFillBackground(filled);
  w->setFont(FontOf(c));
  // Tooltips appear only when the form shows hints; otherwise any earlier tooltip is cleared.
  w->setToolTip(c.form().show_hint() ? Q(c.hint()) : QString());
  w->setEnabled(c.enabled());
  // Move events without a pressed button reach the widget only when the model has a handler for
  // them.
  w->setMouseTracking(c.has_mouse_move_handler());
}

QRect Bounds(const Control& c) {
  const Control* parent = c.parent();
  if (parent == nullptr || parent->kind() != Kind::kToolBar) {
    return QRect(c.left(), c.top(), c.width(), c.height());
  }
  // Tool-bar buttons ignore their own left and top. Example: visible siblings of widths 30 and 40
  // before it put a button at x 70; hidden siblings add nothing.
  int x = 0;
  for (const Control* sibling : parent->children()) {
    if (sibling == &c) break;
    if (sibling->visible()) x += ToolWidth(*sibling);
  }
  return QRect(x, 2, ToolWidth(c), c.height());
}

bool IsPopUp(const Control& c) {
  return c.kind() == Kind::kPanel && static_cast<const Panel&>(c).pop_up();
}

bool WidgetAdapter::Build(Control& c, QWidget* parent, ControlView& view,
                          AdapterHost& /*host*/) const {
  Create(c, parent, view);
  return true;
}

void WidgetAdapter::Sync(Control& c, ControlView& view, AdapterHost& host) const {
  QWidget* w = view.widget;
  if (w == nullptr) return;
  w->setGeometry(Bounds(c));
  ApplyLook(w, c);
  SyncContent(c, view, host);
  // Read before setVisible, because afterwards the widget would no longer count as hidden.
  const bool appears = c.visible() && w->isHidden();
  w->setVisible(c.visible());
  if (IsPopUp(c)) {
    const long serial = static_cast<const Panel&>(c).front_serial();
    // A pop-up is raised when it appears or when the model asked again to bring it to front,
    // tracked by comparing serials.
    if (appears || serial != view.front_serial) w->raise();
    view.front_serial = serial;
  }
}

namespace {

// Kinds that stand outside their parent's client area: forms, menus,
// timers.
class OffClientAdapter : public ControlAdapter {
 public:
  bool has_widget() const override { return false; }
};

// The form's window is built with the form (QtBackend::Built).
class FormAdapter final : public OffClientAdapter {
 public:
  Kind kind() const override { return Kind::kForm; }
  // Returns false because the form's window already exists when its children are built.
  bool Build(Control&, QWidget*, ControlView&, AdapterHost&) const override { return false; }
  void Sync(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    QWidget* window = view.widget;
    const auto& form = static_cast<const Form&>(c);
    window->setWindowTitle(Q(form.caption()));
    // Clears every flag this adapter controls, so a border style or stay-on-top that was turned
    // off does not linger.
    Qt::WindowFlags flags = window->windowFlags() & ~(Qt::WindowStaysOnTopHint | Qt::Tool |
                                                      Qt::FramelessWindowHint | Qt::Dialog);
    flags |= Qt::Window;
    if (form.stay_on_top()) flags |= Qt::WindowStaysOnTopHint;
    if (form.border_style() == BorderStyle::kToolWindow) flags |= Qt::Tool;
    if (form.border_style() == BorderStyle::kNone) flags |= Qt::FramelessWindowHint;
    if (form.border_style() == BorderStyle::kDialog) flags |= Qt::Dialog;
    // Qt hides a window whose flags change, so a window that was showing is shown again; unchanged
    // flags skip this to avoid flicker.
    if (flags != window->windowFlags()) {
      const bool shown = window->isVisible();
      window->setWindowFlags(flags);
      if (shown) window->show();
    }
    if (window->width() != form.width() || window->height() != form.height()) {
      window->resize(form.width(), form.height());
    }
    ApplyLook(window, c);
  }
};

class MainMenuAdapter final : public OffClientAdapter {
 public:
  Kind kind() const override { return Kind::kMainMenu; }
  bool Build(Control& c, QWidget* parent, ControlView& view, AdapterHost& host) const override {
    auto* window = static_cast<FormWindow*>(parent->window());
    auto* bar = new QMenuBar(window);
    window->SetMenuBar(bar);
    view.widget = bar;
    host.Keep(c, view, bar);
    host.BuildMenuItems(c, nullptr, bar);
    // False tells the caller there is no widget in the client area; the bar is kept through Keep
    // and sits in the form window's menu-bar slot.
    return false;
  }
  void Sync(Control&, ControlView&, AdapterHost&) const override {}
};

class PopupMenuAdapter final : public OffClientAdapter {
 public:
  Kind kind() const override { return Kind::kPopupMenu; }
  bool Build(Control& c, QWidget* parent, ControlView& view, AdapterHost& host) const override {
    view.menu = new QMenu(parent);
    host.Keep(c, view, nullptr);
    // The popup's items go into its QMenu; no menu bar is given.
    host.BuildMenuItems(c, view.menu, nullptr);
    return false;
  }
  void Sync(Control&, ControlView&, AdapterHost&) const override {}
};

// Menu items are built by their menu (AdapterHost::BuildMenuItems).
class MenuItemAdapter final : public OffClientAdapter {
 public:
  Kind kind() const override { return Kind::kMenuItem; }
  bool Build(Control&, QWidget*, ControlView&, AdapterHost&) const override { return false; }
  void Sync(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    if (view.action == nullptr) return;
    const auto& item = static_cast<const MenuItem&>(c);
    view.action->setText(Q(item.caption()));
    view.action->setVisible(item.visible());
    view.action->setEnabled(item.enabled());
    view.action->setCheckable(item.checked());
    view.action->setChecked(item.checked());
  }
};

class TimerAdapter final : public OffClientAdapter {
 public:
  Kind kind() const override { return Kind::kTimer; }
  // Timers never look up a theme icon.
  bool plain() const override { return true; }
  bool Build(Control& c, QWidget* /*parent*/, ControlView& view, AdapterHost& host) const override {
    view.timer = new QTimer();
    auto& timer = static_cast<Timer&>(c);
    QObject::connect(view.timer, &QTimer::timeout, host.receiver(), [&host, &timer] {
      // Ticks that arrive while the wait window shows are dropped, not queued; a failing tick is
      // shown through Guarded.
      if (!host.waiting()) host.Guarded([&timer] { timer.Tick(); });
    });
    host.Keep(c, view, nullptr);
    return false;
  }
  void Sync(Control& c, ControlView& view, AdapterHost& host) const override {
    if (view.timer == nullptr) return;
    const auto& timer = static_cast<const Timer&>(c);
    view.timer->setInterval(timer.interval());
    const bool runs = timer.enabled() && host.timers_on_qt_clock();
    // Started only when not already active, since start() on a running timer would restart its
    // countdown on every sync.
    if (runs && !view.timer->isActive()) view.timer->start();
    if (!runs) view.timer->stop();
  }
};

// Assumes kTimer is the last kind, so every kind's number is a valid index.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::kTimer) + 1;

// Every kind's adapter, at its kind's place.
std::array<const ControlAdapter*, kKinds> AdapterTable() {
  static const FormAdapter form;
  static const MainMenuAdapter main_menu;
  static const PopupMenuAdapter popup_menu;
  static const MenuItemAdapter menu_item;
  static const TimerAdapter timer;
  std::array<const ControlAdapter*, kKinds> table{};
  auto add = [&table](const ControlAdapter* adapter) {
    const auto at = static_cast<std::size_t>(adapter->kind());
    // A second adapter for one kind, or a kind past the end, is a programming error caught when
    // the table is built.
    if (at >= kKinds || table[at] != nullptr) {
      throw std::logic_error("Qt adapter for a kind given twice or out of range");
    }
    table[at] = adapter;
  };
  const std::array<const ControlAdapter*, 5> off_client = {&form, &main_menu, &popup_menu,
                                                           &menu_item, &timer};
  for (const ControlAdapter* adapter : off_client) add(adapter);
  for (const ControlAdapter* adapter : DisplayAdapters()) add(adapter);
  for (const ControlAdapter* adapter : InputAdapters()) add(adapter);
  // Leaves no empty slot, so AdapterOf can dereference any entry.
  for (const ControlAdapter* adapter : table) {
    if (adapter == nullptr) throw std::logic_error("a kind without a Qt adapter");
  }
  return table;
}

}  // namespace

const ControlAdapter& AdapterOf(Kind kind) {
  // Built on the first call only; a construction error surfaces there, as a logic_error.
  static const std::array<const ControlAdapter*, kKinds> table = AdapterTable();
  // at() throws for a kind number outside the table instead of reading past it.
  return *table.at(static_cast<std::size_t>(kind));
}

}  // namespace ui::qt
