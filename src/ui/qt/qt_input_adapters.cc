// The adapters of the controls the user enters or chooses something in:
// edits, memos, combo and check boxes, buttons, lists, calendars and date
// pickers.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/controls/controls.h"
#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_control_adapter.h"
#include "ui/qt/qt_list_lines.h"

namespace ui::qt {
namespace {

// QLineEdit's own maximum, its "no limit".
constexpr int kNoTypingLimit = 32767;

QDate ToQDate(const Date& d) { return QDate(d.year, d.month, d.day); }
Date FromQDate(const QDate& d) { return Date{d.year(), d.month(), d.day()}; }

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << Q(item);
  return list;
}

// A user action as a slot: the model call runs guarded.
auto User(AdapterHost& host, std::function<void()> action) {
  return [&host, action = std::move(action)] { host.Guarded(action); };
}

// The fields whose colour fills their text area.
class TextFieldAdapter : public WidgetAdapter {
 public:
  QPalette::ColorRole background_role() const override { return QPalette::Base; }
};

class EditAdapter final : public TextFieldAdapter {
 public:
  Kind kind() const override { return Kind::kEdit; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QLineEdit*>(view.widget), &QLineEdit::textEdited, host.receiver(),
                     [&host, &c](const QString& t) {
                       host.Guarded([&] { static_cast<Edit&>(c).UserSetText(S(t)); });
                     });
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* line = new QLineEdit(parent);
    // The fields were laid out for edits whose text comes closer to the
    // border than Qt's.
    line->setTextMargins(-1, 0, -1, 0);
    view.widget = line;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* line = static_cast<QLineEdit*>(view.widget);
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
  }
};

class MemoAdapter final : public TextFieldAdapter {
 public:
  Kind kind() const override { return Kind::kMemo; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    auto* memo = static_cast<QPlainTextEdit*>(view.widget);
    QObject::connect(memo, &QPlainTextEdit::textChanged, host.receiver(), [&host, &c, memo] {
      if (host.syncing()) return;
      std::string text;
      for (const QString& line : memo->toPlainText().split('\n')) text += S(line) + "\r\n";
      host.Guarded([&] { static_cast<Memo&>(c).UserSetText(text); });
    });
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    // The Tab key leaves a memo, as the model takes no tab characters.
    auto* memo = new QPlainTextEdit(parent);
    memo->setTabChangesFocus(true);
    view.widget = memo;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* memo = static_cast<QPlainTextEdit*>(view.widget);
    const auto& m = static_cast<const Memo&>(c);
    const QString text = Q(c.Value());
    if (memo->toPlainText() != text) memo->setPlainText(text);
    memo->setReadOnly(m.read_only());
    memo->setFocusPolicy(m.tab_stop() ? Qt::StrongFocus : Qt::ClickFocus);
  }
};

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

class ComboBoxAdapter final : public TextFieldAdapter {
 public:
  Kind kind() const override { return Kind::kComboBox; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    auto* combo = static_cast<QComboBox*>(view.widget);
    QObject::connect(combo, &QComboBox::activated, host.receiver(), [&host, &c](int i) {
      host.Guarded([&] { static_cast<ComboBox&>(c).UserChoose(i); });
    });
    if (combo->lineEdit() != nullptr) {
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, host.receiver(),
                       [&host, &c](const QString& t) {
                         host.Guarded([&] { static_cast<ComboBox&>(c).UserEditText(S(t)); });
                       });
    }
  }

 protected:
  void Create(Control& c, QWidget* parent, ControlView& view) const override {
    auto* combo = new QComboBox(parent);
    combo->setEditable(static_cast<ComboBox&>(c).style() == ComboBox::Style::kDropDown);
    view.widget = combo;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override;
};

void ComboBoxAdapter::SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const {
  auto* combo = static_cast<QComboBox*>(view.widget);
  const auto& box = static_cast<const ComboBox&>(c);
  if (view.items_revision != box.items_revision()) {
    combo->clear();
    combo->addItems(ToList(box.Items()));
    view.items_revision = box.items_revision();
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

class CheckBoxAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kCheckBox; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QCheckBox*>(view.widget), &QCheckBox::clicked, host.receiver(),
                     [&host, &c] {
                       host.Guarded([&] { c.UserClick(); });
                       host.Sync(c);
                     });
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    view.widget = new QCheckBox(parent);
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* box = static_cast<QCheckBox*>(view.widget);
    box->setText(Q(c.caption()));
    box->setChecked(static_cast<const CheckBox&>(c).checked());
  }
};

class ButtonAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kButton; }
  QPalette::ColorRole background_role() const override { return QPalette::Button; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QPushButton*>(view.widget), &QPushButton::clicked, host.receiver(),
                     User(host, [&c] { c.UserClick(); }));
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    view.widget = button;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* button = static_cast<QPushButton*>(view.widget);
    button->setText(Q(c.caption()));
    button->setDefault(static_cast<const Button&>(c).is_default());
  }
};

class SpeedButtonAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kSpeedButton; }
  bool drawn_on_parent() const override { return true; }
  QPalette::ColorRole background_role() const override { return QPalette::Button; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QToolButton*>(view.widget), &QToolButton::clicked, host.receiver(),
                     User(host, [&c] { c.UserClick(); }));
  }

 protected:
  void Create(Control& c, QWidget* parent, ControlView& view) const override {
    auto* button = new QToolButton(parent);
    // Flat in a tool bar; elsewhere framed, as speed buttons are unless
    // made flat.
    button->setAutoRaise(c.parent()->kind() == Kind::kToolBar);
    button->setFocusPolicy(Qt::NoFocus);
    view.widget = button;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    SyncSpeedButton(static_cast<QToolButton*>(view.widget), static_cast<const SpeedButton&>(c));
  }
};

// List boxes, file lists and folder lists show alike.
class ListAdapter final : public TextFieldAdapter {
 public:
  explicit ListAdapter(Kind kind) : kind_(kind) {}
  Kind kind() const override { return kind_; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    auto* list = static_cast<QListView*>(view.widget);
    // The selection, not the current row: Qt makes the first row current
    // when a list without a choice gets the focus, which chooses nothing.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged,
                     host.receiver(), [&host, &c, list] {
                       if (host.syncing()) return;
                       const QModelIndexList selected = list->selectionModel()->selectedRows();
                       const int row = selected.isEmpty() ? -1 : selected.front().row();
                       host.Guarded([&] { static_cast<ListBox&>(c).UserSelect(row); });
                     });
    QObject::connect(list, &QListView::doubleClicked, host.receiver(),
                     User(host, [&c] { c.UserDoubleClick(); }));
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* list = new QListView(parent);
    list->setModel(new ListLines(list));
    list->setItemDelegate(new UniformRowDelegate(list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.widget = list;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* list = static_cast<QListView*>(view.widget);
    auto* lines = static_cast<ListLines*>(list->model());
    const auto& box = static_cast<const ListBox&>(c);
    if (view.items_revision != box.items_revision()) {
      lines->SetLines(box.Lines());
      view.items_revision = box.items_revision();
    }
    // An invalid index (no choice) clears the selection and the current row.
    list->selectionModel()->setCurrentIndex(lines->index(box.item_index()),
                                            QItemSelectionModel::ClearAndSelect);
  }

 private:
  Kind kind_;
};

class MonthCalendarAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kMonthCalendar; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QCalendarWidget*>(view.widget), &QCalendarWidget::clicked,
                     host.receiver(), [&host, &c](QDate d) {
                       host.Guarded([&] { static_cast<DateControl&>(c).UserSelect(FromQDate(d)); });
                     });
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* calendar = new QCalendarWidget(parent);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    view.widget = calendar;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* cal = static_cast<QCalendarWidget*>(view.widget);
    const auto& m = static_cast<const MonthCalendar&>(c);
    cal->setFirstDayOfWeek(
        static_cast<Qt::DayOfWeek>(m.first_day_of_week() == 0 ? 7 : m.first_day_of_week()));
    cal->setSelectedDate(ToQDate(m.date()));
  }
};

class DatePickerAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kDatePicker; }
  void Connect(Control& c, const ControlView& view, AdapterHost& host) const override {
    QObject::connect(static_cast<QDateEdit*>(view.widget), &QDateEdit::dateChanged, host.receiver(),
                     [&host, &c](QDate d) {
                       if (host.syncing()) return;
                       host.Guarded([&] { static_cast<DateControl&>(c).UserSelect(FromQDate(d)); });
                     });
  }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd.MM.yyyy");
    view.widget = edit;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    static_cast<QDateEdit*>(view.widget)
        ->setDate(ToQDate(static_cast<const DatePicker&>(c).date()));
  }
};

}  // namespace

std::span<const ControlAdapter* const> InputAdapters() {
  static const EditAdapter edit;
  static const MemoAdapter memo;
  static const ComboBoxAdapter combo_box;
  static const CheckBoxAdapter check_box;
  static const ButtonAdapter button;
  static const SpeedButtonAdapter speed_button;
  static const ListAdapter list_box(Kind::kListBox);
  static const ListAdapter file_list_box(Kind::kFileListBox);
  static const ListAdapter directory_list_box(Kind::kDirectoryListBox);
  static const MonthCalendarAdapter month_calendar;
  static const DatePickerAdapter date_picker;
  static const std::array<const ControlAdapter*, 11> adapters = {
      &edit,     &memo,          &combo_box,          &check_box,      &button,     &speed_button,
      &list_box, &file_list_box, &directory_list_box, &month_calendar, &date_picker};
  return adapters;
}

}  // namespace ui::qt
