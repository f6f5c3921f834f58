// The widgets of the Qt front end: building them for a form's controls in
// their stacking order, and keeping them in step with the model. What
// stands for each kind of control is its adapter's (qt_control_adapter.h).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "ui/controls/controls.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_control_adapter.h"
#include "ui/qt/qt_form_window.h"

namespace ui::qt {
namespace {

// Forms whose widgets look up no theme icon: labels, panels, pictures of
// files, shapes.
bool Plain(const Form& form) {
  return std::all_of(form.controls().begin(), form.controls().end(),
                     [](const Control* c) { return AdapterOf(c->kind()).plain(); });
}

bool DrawnOnParent(const Control& c) { return AdapterOf(c.kind()).drawn_on_parent(); }

}  // namespace

QtBackend::View& QtBackend::Built(Form& form) {
  if (View* existing = Find(form)) return *existing;
  FontsReady();
  if (!Plain(form)) WaitForWarmUp();
  auto* window = new FormWindow(*this, form);
  auto* client = new QWidget(window);
  window->SetClient(client);
  View& view = views_[&form];
  view.widget = window;
  view.client = client;
  controls_[window] = &form;
  controls_[client] = &form;
  BuildChildren(form, client);
  return views_[&form];
}

void QtBackend::BuildChildren(Control& parent, QWidget* client) {
  for (Control* child : parent.children()) BuildControl(*child, client);
  const auto& children = parent.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    View* view = Find(**it);
    if (view != nullptr && view->widget != nullptr && DrawnOnParent(**it)) {
      view->widget->lower();
    }
  }
  RaisePopUps(parent);
}

void QtBackend::RaisePopUps(const Control& parent) {
  std::vector<const Panel*> pop_ups;
  for (const Control* child : parent.children()) {
    if (IsPopUp(*child)) pop_ups.push_back(static_cast<const Panel*>(child));
  }
  std::stable_sort(pop_ups.begin(), pop_ups.end(), [](const Panel* a, const Panel* b) {
    return a->front_serial() < b->front_serial();
  });
  for (const Panel* pop_up : pop_ups) {
    View* view = Find(*pop_up);
    if (view == nullptr || view->widget == nullptr) continue;
    view->widget->raise();
    view->front_serial = pop_up->front_serial();
  }
}

void QtBackend::BuildMenuItems(Control& parent, QMenu* menu, QWidget* bar_widget) {
  auto* bar = static_cast<QMenuBar*>(bar_widget);
  for (Control* child : parent.children()) {
    if (child->kind() != Kind::kMenuItem) continue;
    auto& item = static_cast<MenuItem&>(*child);
    View& view = views_[&item];
    if (item.is_separator()) {
      view.action = menu != nullptr ? menu->addSeparator() : bar->addSeparator();
    } else if (item.has_submenu()) {
      view.menu =
          menu != nullptr ? menu->addMenu(Q(item.caption())) : bar->addMenu(Q(item.caption()));
      view.action = view.menu->menuAction();
      controls_[view.menu] = &item;
      BuildMenuItems(item, view.menu, nullptr);
    } else {
      view.action =
          menu != nullptr ? menu->addAction(Q(item.caption())) : bar->addAction(Q(item.caption()));
      QObject::connect(view.action, &QAction::triggered, this,
                       [this, &item] { Guarded([&item] { item.UserClick(); }); });
    }
    controls_[view.action] = &item;
  }
}

void QtBackend::Keep(Control& control, const ControlView& view, QObject* shown_by) {
  views_[&control] = view;
  if (shown_by != nullptr) controls_[shown_by] = &control;
}

void QtBackend::BuildControl(Control& c, QWidget* parent) {
  const ControlAdapter& adapter = AdapterOf(c.kind());
  // Many controls are never shown (developer tools, panels of rare
  // commands); their widgets would only slow the window's first showing.
  if (adapter.has_widget() && !c.visible() && !build_hidden_) return;
  View view;
  if (!adapter.Build(c, parent, view, *this)) return;
  // The control's name, so a window can be inspected by its controls' names.
  view.widget->setObjectName(Q(c.name()));
  View& stored = views_[&c] = view;
  controls_[view.widget] = &c;
  adapter.Connect(c, stored, *this);
  if (stored.client != nullptr) BuildChildren(c, stored.client);
}

bool QtBackend::BuildLate(Control& c) {
  if (!AdapterOf(c.kind()).has_widget() || (!c.visible() && !build_hidden_) ||
      c.parent() == nullptr) {
    return false;
  }
  const View* parent = Find(*c.parent());
  if (parent == nullptr || parent->client == nullptr) return false;
  BuildControl(c, parent->client);
  const View* view = Find(c);
  if (view == nullptr) return false;
  // Built with its siblings it would lie below the next sibling of its
  // layer, or, drawn on the parent, below every control with a window.
  QWidget* widget = view->widget;
  const bool drawn = DrawnOnParent(c);
  QWidget* below_of = nullptr;
  QWidget* lowest_windowed = nullptr;
  bool later = false;
  for (const Control* sibling : c.parent()->children()) {
    if (sibling == &c) {
      later = true;
      continue;
    }
    const View* other = Find(*sibling);
    if (other == nullptr || other->widget == nullptr ||
        other->widget->parentWidget() != widget->parentWidget()) {
      continue;
    }
    const bool other_drawn = DrawnOnParent(*sibling);
    if (!other_drawn && lowest_windowed == nullptr) lowest_windowed = other->widget;
    if (later && other_drawn == drawn) {
      below_of = other->widget;
      break;
    }
  }
  if (below_of == nullptr && drawn) below_of = lowest_windowed;
  if (below_of != nullptr) widget->stackUnder(below_of);
  RaisePopUps(*c.parent());
  return true;
}

void QtBackend::SyncAll(Form& form) {
  Sync(form);
  for (Control* c : form.controls()) Sync(*c);
}

void QtBackend::SyncTree(Control& c) {
  Sync(c);
  for (Control* child : c.children()) SyncTree(*child);
}

void QtBackend::Sync(Control& c) {
  View* view = Find(c);
  if (view == nullptr) {
    if (BuildLate(c)) SyncTree(c);
    return;
  }
  ++syncing_;
  AdapterOf(c.kind()).Sync(c, *view, *this);
  --syncing_;
}

}  // namespace ui::qt
