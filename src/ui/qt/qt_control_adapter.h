// How the Qt front end shows one kind of control: which Qt objects stand
// for it, how they pass the user's actions to the model and how they
// follow the model's state. One adapter class per kind; a new kind of
// control needs one new adapter and nothing else in the front end.
#ifndef VODRIX_UI_QT_QT_CONTROL_ADAPTER_H_
#define VODRIX_UI_QT_QT_CONTROL_ADAPTER_H_

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <functional>
#include <span>
#include <string>

#include "ui/controls/control.h"

class QAction;
class QMenu;
class QObject;
class QTimer;
class QWidget;

namespace ui::qt {

QString Q(const std::string& s);
std::string S(const QString& q);
QColor ToQColor(Color c);

// The Qt objects of one control.
struct ControlView {
  QWidget* widget = nullptr;  // the control's widget; a form's window
  QWidget* client = nullptr;  // where child controls go
  QAction* action = nullptr;  // menu items
  QMenu* menu = nullptr;      // menu items with a submenu, popup menus
  QTimer* timer = nullptr;    // timers
  long items_revision = -1;   // lists: the model's items last shown
  long front_serial = 0;      // pop-up panels: the bringing to front last done
};

// What an adapter asks of the front end that holds the views.
class AdapterHost {
 public:
  // The object the adapters' connections belong to.
  virtual QObject* receiver() = 0;
  // Runs a model call for a user action; a failure is shown, not thrown.
  virtual void Guarded(const std::function<void()>& action) = 0;
  // True while widgets are being brought to the model's state: their
  // change signals are then the program's, not the user's.
  virtual bool syncing() const = 0;
  // Brings the control's widget up to the model's state.
  virtual void Sync(Control& control) = 0;
  // The label acting as a link under the mouse, else null.
  virtual const QWidget* hovered_link() const = 0;
  // Whether the wait window shows (timers pause meanwhile).
  virtual bool waiting() const = 0;
  virtual bool timers_on_qt_clock() const = 0;
  // Keeps the view of a control built without a widget of its own in the
  // parent's client area; `shown_by`, when given, is the object whose
  // events belong to the control.
  virtual void Keep(Control& control, const ControlView& view, QObject* shown_by) = 0;
  // Builds the menu items below `parent` into `menu`, else into the menu
  // bar `bar`.
  virtual void BuildMenuItems(Control& parent, QMenu* menu, QWidget* bar) = 0;

 protected:
  ~AdapterHost() = default;
};

class ControlAdapter {
 public:
  virtual ~ControlAdapter() = default;

  // The kind this adapter shows.
  virtual Kind kind() const = 0;
  // Builds the control's widget into `view` inside `parent` (with the
  // client its children go into, if any) and returns true; a control
  // without a widget in its parent's client area keeps its view through
  // the host itself and returns false.
  virtual bool Build(Control& control, QWidget* parent, ControlView& view,
                     AdapterHost& host) const = 0;
  // Wires the built widget's user actions to the model.
  virtual void Connect(Control& /*control*/, const ControlView& /*view*/,
                       AdapterHost& /*host*/) const {}
  // Brings the view up to the model's state.
  virtual void Sync(Control& control, ControlView& view, AdapterHost& host) const = 0;

  // Shown as a widget inside its parent's client area.
  virtual bool has_widget() const { return true; }
  // Without a window of its own: drawn onto its parent's surface, below
  // every control with a window of its own.
  virtual bool drawn_on_parent() const { return false; }
  // Looks up no theme icon (forms of such controls are built before the
  // icons are ready).
  virtual bool plain() const { return false; }
  // The palette role its own colour fills.
  virtual QPalette::ColorRole background_role() const { return QPalette::Window; }
  // Hides what lies below it even without a colour of its own.
  virtual bool opaque() const { return false; }

  // The colours, font, hint, enabling and mouse tracking of the control.
  void ApplyLook(QWidget* widget, const Control& control) const;
};

// The adapter of the kind; every kind has one.
const ControlAdapter& AdapterOf(Kind kind);

// The adapters of the containers and displays, and of the inputs and
// lists (qt_*_adapters.cc).
std::span<const ControlAdapter* const> DisplayAdapters();
std::span<const ControlAdapter* const> InputAdapters();

// A control shown by a widget of its own in its parent's client area: its
// geometry, look and visibility follow the model, the rest is the kind's.
class WidgetAdapter : public ControlAdapter {
 public:
  bool Build(Control& control, QWidget* parent, ControlView& view, AdapterHost& host) const final;
  void Sync(Control& control, ControlView& view, AdapterHost& host) const final;

 protected:
  // Creates the widget (and the client, if any) into `view`.
  virtual void Create(Control& control, QWidget* parent, ControlView& view) const = 0;
  // Brings the kind's own state into the widget; geometry and look are set.
  virtual void SyncContent(Control& control, ControlView& view, AdapterHost& host) const = 0;
};

// Where the control lies in its parent; tool-bar buttons stand side by
// side in declaration order.
QRect Bounds(const Control& control);

// A panel that pops up over its siblings.
bool IsPopUp(const Control& control);

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_CONTROL_ADAPTER_H_
