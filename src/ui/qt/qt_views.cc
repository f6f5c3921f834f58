// The widgets of the Qt front end: which Qt widget stands for which kind of
// control, how it is wired to the model's user actions, and how it follows
// the model's state.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "ui/controls.h"
#include "ui/image_canvas.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_image_canvas.h"

namespace ui::qt {
namespace {

// QLineEdit's own maximum, its "no limit".
constexpr int kNoTypingLimit = 32767;

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& q) { return q.toUtf8().toStdString(); }
QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
QDate ToQDate(const Date& d) { return QDate(d.year, d.month, d.day); }
Date FromQDate(const QDate& d) { return Date{d.year(), d.month(), d.day()}; }

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << Q(item);
  return list;
}

// A form's window: the menu bar on top, the client area below; closing and
// resizing by the user go to the model.
class FormWindow : public QWidget {
 public:
  FormWindow(QtBackend& backend, Form& form) : backend_(backend), form_(form) {}
  void SetMenuBar(QMenuBar* bar) { bar_ = bar; }
  void SetClient(QWidget* client) { client_ = client; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    backend_.Guarded([this] { form_.UserClose(); });
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int bar_height = bar_ != nullptr ? bar_->sizeHint().height() : 0;
    if (bar_ != nullptr) bar_->setGeometry(0, 0, width(), bar_height);
    if (client_ != nullptr) client_->setGeometry(0, bar_height, width(), height() - bar_height);
    backend_.WindowResized(form_, width(), height());
  }

 private:
  QtBackend& backend_;
  Form& form_;
  QMenuBar* bar_ = nullptr;
  QWidget* client_ = nullptr;
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(const Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(ToQColor(shape_.pen_color()));
    p.setBrush(shape_.color() == kClDefault ? QColor(Qt::white) : ToQColor(shape_.color()));
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (shape_.shape()) {
      case Shape::Type::kEllipse:
        p.drawEllipse(r);
        break;
      case Shape::Type::kRoundRect:
        p.drawRoundedRect(r, 8, 8);
        break;
      case Shape::Type::kRectangle:
        p.drawRect(r);
        break;
    }
  }

 private:
  const Shape& shape_;
};

QPalette::ColorRole BackgroundRole(Kind kind) {
  switch (kind) {
    case Kind::kEdit:
    case Kind::kMemo:
    case Kind::kComboBox:
    case Kind::kListBox:
    case Kind::kFileListBox:
    case Kind::kDirectoryListBox:
      return QPalette::Base;
    case Kind::kButton:
    case Kind::kSpeedButton:
      return QPalette::Button;
    default:
      return QPalette::Window;
  }
}

// The colour a control without one of its own shows: its nearest
// parent's, else kClDefault.
Color InheritedColor(const Control& c) {
  for (const Control* p = c.parent(); p != nullptr; p = p->parent()) {
    if (p->color() != kClDefault) return p->color();
  }
  return kClDefault;
}

void ApplyLook(QWidget* w, const Control& c) {
  QPalette pal = QApplication::palette(w);
  // Panels are opaque: one laid over other controls hides them.
  const Color color =
      c.color() != kClDefault || c.kind() != Kind::kPanel ? c.color() : InheritedColor(c);
  const bool filled = color != kClDefault || c.kind() == Kind::kPanel;
  if (color != kClDefault) pal.setColor(BackgroundRole(c.kind()), ToQColor(color));
  if (c.font().color != kClDefault) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      pal.setColor(role, ToQColor(c.font().color));
    }
  }
  w->setPalette(pal);
  w->setAutoFillBackground(filled);
  w->setFont(FontOf(c));
  w->setToolTip(c.form().show_hint() ? Q(c.hint()) : QString());
  w->setEnabled(c.enabled());
  w->setMouseTracking(c.has_mouse_move_handler());
}

// Tool-bar buttons stand side by side in declaration order.
QRect Bounds(const Control& c) {
  const Control* parent = c.parent();
  if (parent == nullptr || parent->kind() != Kind::kToolBar) {
    return QRect(c.left(), c.top(), c.width(), c.height());
  }
  int x = 0;
  for (const Control* sibling : parent->children()) {
    if (sibling == &c) break;
    if (sibling->visible()) x += ToolWidth(*sibling);
  }
  return QRect(x, 2, ToolWidth(c), c.height());
}

// Where a label may grow to on the right: the left edge of the nearest
// visible control beside it that starts at or after its laid-out right
// edge, else far away.
int RightLimit(const Control& c) {
  int limit = 1 << 20;
  if (c.parent() == nullptr) return limit;
  for (const Control* other : c.parent()->children()) {
    if (other == &c || !other->visible() || other->width() <= 0) continue;
    const bool beside =
        other->top() < c.top() + c.height() && c.top() < other->top() + other->height();
    if (beside && other->left() >= c.left() + c.width()) limit = std::min(limit, other->left());
  }
  return limit;
}

Qt::Alignment PanelAlignment(const Panel& panel) {
  const Qt::Alignment across = panel.alignment() == Alignment::kLeft    ? Qt::AlignLeft
                               : panel.alignment() == Alignment::kRight ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
  const Qt::Alignment down = panel.vertical_alignment() == VerticalAlignment::kTop ? Qt::AlignTop
                             : panel.vertical_alignment() == VerticalAlignment::kBottom
                                 ? Qt::AlignBottom
                                 : Qt::AlignVCenter;
  return across | down;
}

void SyncImage(QLabel* label, const Image& image) {
  label->setScaledContents(image.stretch());
  if (const ImageCanvas* canvas = image.canvas()) {
    const auto* qt_canvas = dynamic_cast<const QtImageCanvas*>(canvas);
    label->setPixmap(QPixmap::fromImage(qt_canvas != nullptr ? qt_canvas->image()
                                                             : ToQImage(canvas->Picture())));
  } else if (!image.picture().empty() && QFile::exists(Q(image.picture()))) {
    label->setPixmap(QPixmap(Q(image.picture())));
  } else {
    // An image without a picture shows nothing, not even a frame.
    label->clear();
  }
}

void SyncItems(QListWidget* list, const ListBox& box, long& revision) {
  if (revision != box.items_revision()) {
    list->clear();
    list->addItems(ToList(box.Items()));
    revision = box.items_revision();
  }
  list->setCurrentRow(box.item_index());
}

// The pixels the box has for its text: its edit field less the margins of
// the text inside it.
int ComboTextRoom(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
  return field.width() - 4;
}

void SyncCombo(QComboBox* combo, const ComboBox& box, long& revision) {
  if (revision != box.items_revision()) {
    combo->clear();
    combo->addItems(ToList(box.Items()));
    revision = box.items_revision();
  }
  combo->setCurrentIndex(box.item_index());
  if (combo->isEditable() && combo->currentText() != Q(box.Text())) {
    combo->setEditText(Q(box.Text()));
  }
  // A text too long for the box shows its beginning, as a program's text
  // in an edit does, and whole in the tooltip.
  if (combo->isEditable() && !combo->lineEdit()->hasFocus()) {
    combo->lineEdit()->setCursorPosition(0);
  }
  const QString hint = box.form().show_hint() ? Q(box.hint()) : QString();
  const QString text = combo->currentText();
  const bool cut = combo->fontMetrics().horizontalAdvance(text) > ComboTextRoom(combo);
  combo->setToolTip(!cut ? hint : hint.isEmpty() ? text : text + '\n' + hint);
  // A list without an edit part draws its face in the button colour, so
  // its own colour (a field that expects an entry is yellow) goes there.
  if (!combo->isEditable() && box.color() != kClDefault) {
    QPalette pal = combo->palette();
    pal.setColor(QPalette::Button, ToQColor(box.color()));
    combo->setPalette(pal);
  }
}

void SyncForm(QWidget* window, const Form& form) {
  window->setWindowTitle(Q(form.caption()));
  Qt::WindowFlags flags = window->windowFlags() & ~(Qt::WindowStaysOnTopHint | Qt::Tool |
                                                    Qt::FramelessWindowHint | Qt::Dialog);
  flags |= Qt::Window;
  if (form.stay_on_top()) flags |= Qt::WindowStaysOnTopHint;
  if (form.border_style() == BorderStyle::kToolWindow) flags |= Qt::Tool;
  if (form.border_style() == BorderStyle::kNone) flags |= Qt::FramelessWindowHint;
  if (form.border_style() == BorderStyle::kDialog) flags |= Qt::Dialog;
  if (flags != window->windowFlags()) {
    const bool shown = window->isVisible();
    window->setWindowFlags(flags);
    if (shown) window->show();
  }
  if (window->width() != form.width() || window->height() != form.height()) {
    window->resize(form.width(), form.height());
  }
}

// Forms whose widgets look up no theme icon: labels, panels, pictures of
// files, shapes.
bool Plain(const Form& form) {
  for (const Control* c : form.controls()) {
    switch (c->kind()) {
      case Kind::kPanel:
      case Kind::kLabel:
      case Kind::kImage:
      case Kind::kShape:
      case Kind::kBevel:
      case Kind::kTimer:
        break;
      default:
        return false;
    }
  }
  return true;
}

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

namespace {

// Controls without a window of their own, drawn onto their parent's
// surface; they lie below every control with a window of its own, whatever
// the declaration order.
bool DrawnOnParent(Kind kind) {
  return kind == Kind::kLabel || kind == Kind::kShape || kind == Kind::kBevel ||
         kind == Kind::kImage || kind == Kind::kSpeedButton;
}

bool IsPopUp(const Control& c) {
  return c.kind() == Kind::kPanel && static_cast<const Panel&>(c).pop_up();
}

// Controls shown as a widget inside their parent's client area.
bool HasWidget(Kind kind) {
  return kind != Kind::kForm && kind != Kind::kMainMenu && kind != Kind::kPopupMenu &&
         kind != Kind::kMenuItem && kind != Kind::kTimer;
}

}  // namespace

void QtBackend::BuildChildren(Control& parent, QWidget* client) {
  for (Control* child : parent.children()) BuildControl(*child, client);
  const auto& children = parent.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    View* view = Find(**it);
    if (view != nullptr && view->widget != nullptr && DrawnOnParent((*it)->kind())) {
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

void QtBackend::BuildControl(Control& c, QWidget* parent) {
  // Many controls are never shown (developer tools, panels of rare
  // commands); their widgets would only slow the window's first showing.
  if (HasWidget(c.kind()) && !c.visible() && !build_hidden_) return;
  View view;
  QWidget* client = nullptr;
  switch (c.kind()) {
    case Kind::kMainMenu: {
      auto* window = static_cast<FormWindow*>(parent->window());
      auto* bar = new QMenuBar(window);
      window->SetMenuBar(bar);
      view.widget = bar;
      views_[&c] = view;
      controls_[bar] = &c;
      BuildMenuItems(c, nullptr, bar);
      return;
    }
    case Kind::kPopupMenu:
      view.menu = new QMenu(parent);
      views_[&c] = view;
      BuildMenuItems(c, view.menu, nullptr);
      return;
    case Kind::kMenuItem:
      return;
    case Kind::kTimer: {
      view.timer = new QTimer();
      auto& timer = static_cast<Timer&>(c);
      QObject::connect(view.timer, &QTimer::timeout, this, [this, &timer] {
        if (wait_window_ == nullptr) Guarded([&timer] { timer.Tick(); });
      });
      views_[&c] = view;
      return;
    }
    case Kind::kToolBar:
    case Kind::kBevel: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(c.kind() == Kind::kBevel ? (QFrame::Box | QFrame::Sunken)
                                                    : (QFrame::StyledPanel | QFrame::Raised));
      view.widget = frame;
      client = frame;
      break;
    }
    case Kind::kPanel:
      view.widget = client = new QLabel(parent);
      static_cast<QLabel*>(view.widget)->setIndent(6);
      break;
    case Kind::kGroupBox:
      view.widget = client = new QGroupBox(parent);
      break;
    case Kind::kScrollBox: {
      auto* area = new QScrollArea(parent);
      client = new QWidget();
      area->setWidget(client);
      view.widget = area;
      break;
    }
    case Kind::kShape:
      view.widget = new ShapeWidget(static_cast<Shape&>(c), parent);
      break;
    case Kind::kLabel:
    case Kind::kImage:
    case Kind::kStatusBar:
      view.widget = new QLabel(parent);
      if (c.kind() == Kind::kStatusBar) {
        static_cast<QLabel*>(view.widget)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      }
      break;
    case Kind::kEdit: {
      auto* line = new QLineEdit(parent);
      // The fields were laid out for edits whose text comes closer to the
      // border than Qt's.
      line->setTextMargins(-1, 0, -1, 0);
      view.widget = line;
      break;
    }
    case Kind::kMemo: {
      // The Tab key leaves a memo, as the model takes no tab characters.
      auto* memo = new QPlainTextEdit(parent);
      memo->setTabChangesFocus(true);
      view.widget = memo;
      break;
    }
    case Kind::kComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(static_cast<ComboBox&>(c).style() == ComboBox::Style::kDropDown);
      view.widget = combo;
      break;
    }
    case Kind::kCheckBox:
      view.widget = new QCheckBox(parent);
      break;
    case Kind::kButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      view.widget = button;
      break;
    }
    case Kind::kSpeedButton: {
      auto* button = new QToolButton(parent);
      // Flat in a tool bar; elsewhere framed, as speed buttons are unless
      // made flat.
      button->setAutoRaise(c.parent()->kind() == Kind::kToolBar);
      button->setFocusPolicy(Qt::NoFocus);
      view.widget = button;
      break;
    }
    case Kind::kListBox:
    case Kind::kFileListBox:
    case Kind::kDirectoryListBox:
      view.widget = new QListWidget(parent);
      break;
    case Kind::kMonthCalendar: {
      auto* calendar = new QCalendarWidget(parent);
      calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
      view.widget = calendar;
      break;
    }
    case Kind::kDatePicker: {
      auto* edit = new QDateEdit(parent);
      edit->setCalendarPopup(true);
      edit->setDisplayFormat("dd.MM.yyyy");
      view.widget = edit;
      break;
    }
    case Kind::kForm:
      return;
  }
  view.client = client;
  // The control's name, so a window can be inspected by its controls' names.
  view.widget->setObjectName(Q(c.name()));
  View& stored = views_[&c] = view;
  controls_[view.widget] = &c;
  Connect(c, stored);
  if (client != nullptr) BuildChildren(c, client);
}

bool QtBackend::BuildLate(Control& c) {
  if (!HasWidget(c.kind()) || (!c.visible() && !build_hidden_) || c.parent() == nullptr) {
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
  const bool drawn = DrawnOnParent(c.kind());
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
    const bool other_drawn = DrawnOnParent(sibling->kind());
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

void QtBackend::Connect(Control& c, View& view) {
  QWidget* w = view.widget;
  auto user = [this](auto action) { return [this, action] { Guarded(action); }; };
  switch (c.kind()) {
    case Kind::kEdit:
      QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this,
                       [this, &c](const QString& t) {
                         Guarded([&] { static_cast<Edit&>(c).UserSetText(S(t)); });
                       });
      break;
    case Kind::kMemo: {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this, &c, memo] {
        if (syncing_ > 0) return;
        std::string text;
        for (const QString& line : memo->toPlainText().split('\n')) text += S(line) + "\r\n";
        Guarded([&] { static_cast<Memo&>(c).UserSetText(text); });
      });
      break;
    }
    case Kind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      QObject::connect(combo, &QComboBox::activated, this, [this, &c](int i) {
        Guarded([&] { static_cast<ComboBox&>(c).UserChoose(i); });
      });
      if (combo->lineEdit() != nullptr) {
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                         [this, &c](const QString& t) {
                           Guarded([&] { static_cast<ComboBox&>(c).UserEditText(S(t)); });
                         });
      }
      break;
    }
    case Kind::kCheckBox:
      QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, &c] {
        Guarded([&] { c.UserClick(); });
        Sync(c);
      });
      break;
    case Kind::kButton:
      QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                       user([&c] { c.UserClick(); }));
      break;
    case Kind::kSpeedButton:
      QObject::connect(static_cast<QToolButton*>(w), &QToolButton::clicked, this,
                       user([&c] { c.UserClick(); }));
      break;
    case Kind::kListBox:
    case Kind::kFileListBox:
    case Kind::kDirectoryListBox: {
      auto* list = static_cast<QListWidget*>(w);
      // The selection, not the current row: Qt makes the first row current
      // when a list without a choice gets the focus, which chooses nothing.
      QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this, &c, list] {
        if (syncing_ != 0) return;
        const QList<QListWidgetItem*> selected = list->selectedItems();
        const int row = selected.isEmpty() ? -1 : list->row(selected.front());
        Guarded([&] { static_cast<ListBox&>(c).UserSelect(row); });
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, this,
                       user([&c] { c.UserDoubleClick(); }));
      break;
    }
    case Kind::kMonthCalendar:
      QObject::connect(static_cast<QCalendarWidget*>(w), &QCalendarWidget::clicked, this,
                       [this, &c](QDate d) {
                         Guarded([&] { static_cast<DateControl&>(c).UserSelect(FromQDate(d)); });
                       });
      break;
    case Kind::kDatePicker:
      QObject::connect(static_cast<QDateEdit*>(w), &QDateEdit::dateChanged, this,
                       [this, &c](QDate d) {
                         if (syncing_ == 0) {
                           Guarded([&] { static_cast<DateControl&>(c).UserSelect(FromQDate(d)); });
                         }
                       });
      break;
    default:
      break;
  }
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
  if (view->action != nullptr) {
    const auto& item = static_cast<const MenuItem&>(c);
    view->action->setText(Q(item.caption()));
    view->action->setVisible(item.visible());
    view->action->setEnabled(item.enabled());
    view->action->setCheckable(item.checked());
    view->action->setChecked(item.checked());
  } else if (view->timer != nullptr) {
    const auto& timer = static_cast<const Timer&>(c);
    view->timer->setInterval(timer.interval());
    const bool runs = timer.enabled() && timers_on_qt_clock_;
    if (runs && !view->timer->isActive()) view->timer->start();
    if (!runs) view->timer->stop();
  } else if (c.kind() == Kind::kForm) {
    SyncForm(view->widget, static_cast<const Form&>(c));
    ApplyLook(view->widget, c);
  } else if (view->widget != nullptr && c.kind() != Kind::kMainMenu) {
    SyncWidget(c, *view);
  }
  --syncing_;
}

void QtBackend::SyncWidget(Control& c, View& view) {
  QWidget* w = view.widget;
  w->setGeometry(Bounds(c));
  ApplyLook(w, c);
  switch (c.kind()) {
    case Kind::kLabel: {
      auto* label = static_cast<QLabel*>(w);
      const auto& l = static_cast<const Label&>(c);
      label->setText(Q(StripAccelerator(l.caption())));
      label->setWordWrap(l.word_wrap());
      label->setAlignment(l.alignment() == Alignment::kCenter  ? Qt::AlignHCenter | Qt::AlignTop
                          : l.alignment() == Alignment::kRight ? Qt::AlignRight | Qt::AlignTop
                                                               : Qt::AlignLeft | Qt::AlignTop);
      FitLabel(label, l, Bounds(c), RightLimit(c));
      if (c.has_click_handler()) {
        label->setCursor(Qt::PointingHandCursor);
        if (hovered_link_ == label) {
          QFont font = label->font();
          font.setUnderline(true);
          label->setFont(font);
        }
      }
      break;
    }
    case Kind::kPanel: {
      auto* label = static_cast<QLabel*>(w);
      label->setText(Q(StripAccelerator(c.caption())));
      label->setAlignment(PanelAlignment(static_cast<const Panel&>(c)));
      const Bevel3d bevel = static_cast<const Panel&>(c).bevel_outer();
      label->setFrameStyle(bevel == Bevel3d::kNone     ? QFrame::NoFrame
                           : bevel == Bevel3d::kRaised ? (QFrame::Panel | QFrame::Raised)
                                                       : (QFrame::Panel | QFrame::Sunken));
      break;
    }
    case Kind::kGroupBox:
      static_cast<QGroupBox*>(w)->setTitle(Q(c.caption()));
      break;
    case Kind::kScrollBox: {
      int right = 0, bottom = 0;
      for (const Control* child : c.children()) {
        right = std::max(right, child->left() + child->width());
        bottom = std::max(bottom, child->top() + child->height());
      }
      view.client->resize(right, bottom);
      break;
    }
    case Kind::kShape:
      w->update();
      break;
    case Kind::kImage:
      SyncImage(static_cast<QLabel*>(w), static_cast<const Image&>(c));
      break;
    case Kind::kStatusBar:
      static_cast<QLabel*>(w)->setText(Q(c.Value()));
      break;
    case Kind::kEdit: {
      auto* line = static_cast<QLineEdit*>(w);
      const auto& e = static_cast<const Edit&>(c);
      // The limit holds for typing only: a longer text the program puts in
      // (a stored value) shows whole, and the user cannot make it longer.
      const QString text = Q(e.Text());
      const int limit =
          e.max_length() > 0 ? std::max<int>(e.max_length(), text.size()) : kNoTypingLimit;
      if (line->maxLength() != limit) {
        // Qt puts its text in anew for a new limit, which moves the cursor.
        const int cursor = line->cursorPosition();
        line->setMaxLength(limit);
        line->setCursorPosition(cursor);
      }
      if (line->text() != text) {
        line->setText(text);
        // A text the program puts into a field shows from its start, as in
        // the windows the forms were laid out for.
        if (!line->hasFocus()) line->setCursorPosition(0);
      }
      line->setEchoMode(e.password_char() != 0 ? QLineEdit::Password : QLineEdit::Normal);
      line->setReadOnly(e.read_only());
      line->setFocusPolicy(e.tab_stop() ? Qt::StrongFocus : Qt::ClickFocus);
      break;
    }
    case Kind::kMemo: {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      const QString text = Q(c.Value());
      if (memo->toPlainText() != text) memo->setPlainText(text);
      memo->setReadOnly(static_cast<const Memo&>(c).read_only());
      memo->setFocusPolicy(static_cast<const Memo&>(c).tab_stop() ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
      break;
    }
    case Kind::kComboBox:
      SyncCombo(static_cast<QComboBox*>(w), static_cast<const ComboBox&>(c), view.items_revision);
      break;
    case Kind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(w);
      box->setText(Q(c.caption()));
      box->setChecked(static_cast<const CheckBox&>(c).checked());
      break;
    }
    case Kind::kButton: {
      auto* button = static_cast<QPushButton*>(w);
      button->setText(Q(c.caption()));
      button->setDefault(static_cast<const Button&>(c).is_default());
      break;
    }
    case Kind::kSpeedButton:
      SyncSpeedButton(static_cast<QToolButton*>(w), static_cast<const SpeedButton&>(c));
      break;
    case Kind::kListBox:
    case Kind::kFileListBox:
    case Kind::kDirectoryListBox:
      SyncItems(static_cast<QListWidget*>(w), static_cast<const ListBox&>(c), view.items_revision);
      break;
    case Kind::kMonthCalendar: {
      auto* cal = static_cast<QCalendarWidget*>(w);
      const auto& m = static_cast<const MonthCalendar&>(c);
      cal->setFirstDayOfWeek(
          static_cast<Qt::DayOfWeek>(m.first_day_of_week() == 0 ? 7 : m.first_day_of_week()));
      cal->setSelectedDate(ToQDate(m.date()));
      break;
    }
    case Kind::kDatePicker:
      static_cast<QDateEdit*>(w)->setDate(ToQDate(static_cast<const DatePicker&>(c).date()));
      break;
    default:
      break;
  }
  const bool appears = c.visible() && w->isHidden();
  w->setVisible(c.visible());
  if (IsPopUp(c)) {
    const long serial = static_cast<const Panel&>(c).front_serial();
    if (appears || serial != view.front_serial) w->raise();
    view.front_serial = serial;
  }
}

}  // namespace ui::qt
