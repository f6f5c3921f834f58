#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "companions/children_pers_form.h"
#include "companions/data_module_program.h"
#include "companions/grendak_opt_form.h"
#include "companions/locations_pers_form.h"
#include "companions/module_dru_opt_form.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/show_report_file.h"
#include "shell/main_window/hilfe_form.h"
#include "shell/start/program.h"
#include "store/records/child_record.h"
#include "store/records/location_record.h"
#include "testing/program_fixture.h"
#include "ui/controls/controls.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_test_app.h"
#include "ui/qt/qt_test_pixels.h"
#include "ui/qt/speed_button_icons.h"

namespace ui::qt {
namespace {

std::vector<std::string>* g_warnings = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && g_warnings != nullptr) {
    g_warnings->push_back(message.toStdString());
  }
}

// Collects Qt's warnings while it lives; each one fails the test at its end.
class QtWarningsFail {
 public:
  QtWarningsFail() {
    g_warnings = &warnings_;
    qInstallMessageHandler(CollectWarnings);
  }
  ~QtWarningsFail() {
    qInstallMessageHandler(nullptr);
    g_warnings = nullptr;
    for (const auto& w : warnings_) ADD_FAILURE() << "Qt: " << w;
  }

 private:
  std::vector<std::string> warnings_;
};

// Every kind of control once, so that each widget kind is drawn.
class ShowcaseForm : public Form {
 public:
  explicit ShowcaseForm(Application& app) : Form(app, "ShowcaseForm", "Alle Elemente") {
    SetBounds(0, 0, 640, 480);
    Bar.SetBounds(0, 0, 640, 30);
    Panel1.SetBounds(8, 40, 200, 120);
    Panel1.SetColor(kClYellow);
    Label1.SetBounds(8, 8, 180, 16);
    Label1.SetFontColor(0x808080);
    Edit1.SetBounds(8, 30, 150, 21);
    Password.SetBounds(8, 60, 150, 21);
    Password.SetPasswordChar(U'*');
    Group.SetBounds(220, 40, 200, 120);
    Check.SetBounds(8, 20, 150, 17);
    Combo.SetBounds(8, 50, 150, 21);
    Combo.SetItems({"Jänner", "Februar", "März"});
    Memo1.SetBounds(430, 40, 200, 120);
    Memo1.SetLines({"Zeile 1", "Zeile 2"});
    List.SetBounds(8, 170, 150, 100);
    List.SetItems({"ACME.ABR", "DEMO.ABR"});
    Calendar.SetBounds(170, 170, 220, 170);
    Picker.SetBounds(400, 170, 120, 21);
    Scroll.SetBounds(400, 200, 120, 80);
    Inner.SetBounds(0, 0, 200, 20);
    Bevel1.SetBounds(530, 170, 100, 2);
    Shape1.SetBounds(530, 180, 60, 40);
    Shape1.SetShape(Shape::Type::kEllipse);
    Image1.SetBounds(530, 230, 64, 64);
    Ok.SetBounds(8, 350, 75, 25);
    Ok.SetDefault(true);
    Status.SetBounds(0, 450, 640, 19);
    Status.SetSimpleText("Bereit");
    Speed3.SetHint("Kalender öffnen");
  }

  MainMenu Menu{this, "MainMenu1"};
  MenuItem File{&Menu, "Datei1", "&Datei"};
  MenuItem Open{&File, "Oeffnen1", "Ö&ffnen"};
  MenuItem Sep{&File, "N1", "-"};
  MenuItem Sub{&File, "Mehr1", "Mehr"};
  MenuItem Deep{&Sub, "Tief1", "Tief"};
  PopupMenu Popup{this, "PopupMenu1"};
  MenuItem PopupItem{&Popup, "Kopieren1", "Kopieren"};
  ToolBar Bar{this, "ToolBar1"};
  SpeedButton Speed1{&Bar, "SpeedButton1", "A"};
  SpeedButton Speed2{&Bar, "SpeedButton2", "B"};
  SpeedButton Speed3{&Bar, "SpeedButton3"};
  Panel Panel1{this, "Panel1", "Tafel"};
  Label Label1{&Panel1, "Label1", "Beschriftung &Grau"};
  Edit Edit1{&Panel1, "Edit1", "Text"};
  Edit Password{&Panel1, "Password", "geheim"};
  GroupBox Group{this, "GroupBox1", "Gruppe"};
  CheckBox Check{&Group, "CheckBox1", "Export für Excel"};
  ComboBox Combo{&Group, "ComboBox1"};
  Memo Memo1{this, "Memo1"};
  ListBox List{this, "ListBox1"};
  MonthCalendar Calendar{this, "Calendar1"};
  DatePicker Picker{this, "DateTimePicker1"};
  ScrollBox Scroll{this, "ScrollBox1"};
  Label Inner{&Scroll, "Label2", "im Rollbereich"};
  Bevel Bevel1{this, "Bevel1"};
  Shape Shape1{this, "Shape1"};
  Image Image1{this, "Image1"};
  Button Ok{this, "Ok", "OK"};
  StatusBar Status{this, "StatusBar1"};
  Timer Timer1{this, "Timer1", 700};
};

// A speed button without a picture shows its whole word (no "Ha." for
// "Handbuch"), and the word fits its button.
void ExpectWholeWords(const Control& parent, QWidget* window) {
  for (const Control* c : parent.children()) {
    ExpectWholeWords(*c, window);
    if (c->kind() != Kind::kSpeedButton) continue;
    const auto* button = window->findChild<QToolButton*>(QString::fromStdString(c->name()));
    ASSERT_NE(button, nullptr) << c->name();
    if (!button->isVisibleTo(window) || !button->icon().isNull()) continue;
    EXPECT_EQ(button->text().toStdString(), SpeedButtonText(*c).toStdString())
        << c->form().name() << ": " << c->name();
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
        << c->form().name() << ": " << button->text().toStdString();
  }
}

// What a user must be able to read: every tool button says what it is,
// and no single-line label cuts its caption off.
void ExpectReadable(QWidget* window, const Form& model) {
  const std::string& form = model.name();
  for (const QToolButton* button : window->findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(window)) continue;
    EXPECT_FALSE(button->text().isEmpty() && button->icon().isNull())
        << form << ": tool button " << button->toolTip().toStdString();
  }
  ExpectWholeWords(model, window);
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->fontMetrics().size(0, label->text().trimmed()).width())
        << form << ": " << label->text().toStdString();
  }
}

TEST(QtRenderTest, EveryFormIsDrawnWithoutQtWarnings) {
  QtTestApp qt;
  QtWarningsFail warnings;
  {
    QtBackend backend;
    testing_support::ProgramFixture f;
    f.UseBackend(&backend);
    shell::Program& program = f.program();
    // Drawn, not shown: the offscreen platform cannot raise stay-on-top windows.
    f.dir().Write("Hilfe.txt", "Zeile 1\r\nZeile 2\r\n");
    program.state().help_text_file_name = "Hilfe.txt";
    ASSERT_TRUE(program.Create<shell::THilfeForm>().load_status().ok());
    ShowcaseForm showcase(program.app());
    companions::TGrendakOptForm grendak(program.app(), {program.fs(), program.dialogs(), backend});

    QDir().mkpath("forms");
    int drawn = 0;
    for (Form* form : program.app().forms()) {
      QWidget* window = backend.Render(*form);
      ExpectReadable(window, *form);
      const QPixmap picture = window->grab();
      ASSERT_FALSE(picture.isNull()) << form->name();
      const QString file = QString("forms/%1.png").arg(QString::fromStdString(form->name()));
      EXPECT_TRUE(picture.save(file)) << file.toStdString();
      ++drawn;
    }
    EXPECT_GE(drawn, 30)
        << "the start windows, a text viewer, every kind of control and the account options";
  }
}

// Draws every window of a data module, checks each is readable and keeps
// its picture as forms/<module>_<window>.png; `drawn` gets their names,
// sorted.
void DrawModuleWindows(QtBackend& backend, companions::DataModuleProgram& program,
                       const char* module, std::vector<std::string>& drawn) {
  QDir().mkpath("forms");
  for (Form* form : program.app().forms()) {
    QWidget* window = backend.Render(*form);
    ExpectReadable(window, *form);
    const QPixmap picture = window->grab();
    ASSERT_FALSE(picture.isNull()) << form->name();
    EXPECT_TRUE(picture.save(QString("forms/%1_%2.png").arg(module).arg(form->name().c_str())));
    drawn.push_back(form->name());
  }
  std::sort(drawn.begin(), drawn.end());
}

// The children module's own windows: its editor, its report options and
// a viewer of its list, each readable and drawn without warnings.
TEST(QtRenderTest, ChildrenModuleWindowsAreReadable) {
  QtTestApp qt;
  QtWarningsFail warnings;
  {
    QtBackend backend;
    testing_support::ProgramFixture f;
    f.UseBackend(&backend);
    f.dir().Write("tarv.doc", "KINDER-DATEN von DEMO\r\nPersonalnummer:           5\r\n");
    store::ChildRecord anna;
    anna.id = 7;
    anna.fam_name = "Muster";
    anna.vorname = "Anna";
    anna.parent_pers_nr = 12;
    anna.full_bonus_begin = "3";
    anna.full_bonus_end = "12";
    store::ChildRecord joerg = anna;
    joerg.id = 8;
    joerg.vorname = "Jörg";
    f.dir().Write("DEMO.KIN", store::EncodeChildRecord(anna) + store::EncodeChildRecord(joerg));
    companions::DataModuleProgram program(companions::kPelvana, f.services(), {"DEMO", 12});
    companions::children::TPersForm editor(program);
    editor.Show();
    editor.PersonalNrComboBox.UserSelect(1);
    ASSERT_EQ(editor.VornameEdit.Text(), "Jörg");
    program.options().OpenDataList();
    ASSERT_NE(reports::ShowReportFile(program), nullptr);

    std::vector<std::string> drawn;
    DrawModuleWindows(backend, program, "Pelvana", drawn);
    EXPECT_EQ(drawn, (std::vector<std::string>{"DruOptForm", "DruckShowForm", "PersForm"}));
  }
}

// The locations editor showing a stored location, with its report
// options window, each readable and drawn without warnings.
TEST(QtRenderTest, LocationsModuleWindowsAreReadable) {
  QtTestApp qt;
  QtWarningsFail warnings;
  {
    QtBackend backend;
    testing_support::ProgramFixture f;
    f.UseBackend(&backend);
    store::LocationRecord graz;
    graz.number = 1;
    graz.name = "Zentrale Graz";
    graz.geschaeftsfuehrer = "Jürgen Öller";
    graz.strasse = "Annenstraße";
    graz.haus_nr = "12";
    graz.plz = 8020;
    graz.ort = "Graz";
    graz.gemeinde_nr = "60101";
    graz.komm_st_nr = "KS-100";
    graz.beschaeftigte = 12;
    f.dir().Write("DEMO.STO", store::EncodeLocationRecord(graz));
    companions::DataModuleProgram program(companions::kOstrilo, f.services(), {"DEMO", 0});
    companions::locations::TPersForm editor(program);
    editor.Show();
    editor.PersonalNrComboBox.UserSelect(0);
    ASSERT_EQ(editor.OrtEdit.Text(), "Graz");
    program.options().OpenDataList();

    std::vector<std::string> drawn;
    DrawModuleWindows(backend, program, "Ostrilo", drawn);
    EXPECT_EQ(drawn, (std::vector<std::string>{"DruOptForm", "PersForm"}));
  }
}

TEST(QtRenderTest, WidgetsRaiseTheModelsEventsAndFollowItsRules) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  std::vector<std::string> log;
  form.Edit1.OnChange([&] { log.push_back("Edit1.change"); });
  form.Edit1.OnExit([&] { log.push_back("Edit1.exit"); });
  form.Check.OnClick([&] { log.push_back("Check.click"); });
  form.Combo.OnChange([&] { log.push_back("Combo.change"); });
  form.Ok.OnClick([&] { log.push_back("Ok.click"); });
  form.Show();
  QWidget* window = backend.Render(form);
  auto* edit = window->findChildren<QLineEdit*>().front();
  auto* check = window->findChild<QCheckBox*>();
  auto* combo = window->findChild<QComboBox*>();
  ASSERT_EQ(edit->text(), "Text");

  form.Edit1.SetText("neu");
  EXPECT_EQ(edit->text(), "neu") << "program change shown";
  edit->setText("getippt");
  emit edit->textEdited("getippt");
  EXPECT_EQ(form.Edit1.Text(), "getippt") << "user change taken";
  form.Combo.SetItemIndex(2);
  EXPECT_EQ(combo->currentText(), "März");
  emit combo->activated(1);
  EXPECT_EQ(form.Combo.Text(), "Februar");
  check->click();
  EXPECT_TRUE(form.Check.checked());
  form.Check.SetChecked(false);
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(log, (std::vector<std::string>{"Edit1.change", "Edit1.change", "Edit1.exit",
                                           "Combo.change", "Check.click", "Check.click"}));

  for (int round = 0; round < 2; ++round) {  // the second leaves the model's text as it is
    edit->setText("Łukasz");
    emit edit->textEdited("Łukasz");
    EXPECT_EQ(form.Edit1.Text(), "?ukasz") << round;
    EXPECT_EQ(edit->text().toStdString(), "?ukasz") << round << ": the widget shows what is stored";
  }
  // A paste brings line breaks and tabs along: the field keeps blanks in
  // their place, and shows what it keeps.
  edit->clear();
  QApplication::clipboard()->setText("Huber\r\nGmbH\tWien");
  edit->paste();
  EXPECT_EQ(form.Edit1.Text(), "Huber  GmbH Wien");
  EXPECT_EQ(edit->text().toStdString(), "Huber  GmbH Wien");
  form.Edit1.UserFocus();
  edit->end(false);  // the user types behind the text
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "Ł");
  QApplication::sendEvent(edit, &typed);
  EXPECT_EQ(edit->text().toStdString(), form.Edit1.Text());
  EXPECT_EQ(form.Edit1.Text().back(), '?');

  log.clear();
  form.Edit1.UserFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  EXPECT_EQ(log, std::vector<std::string>{"Ok.click"}) << "no exit handler on Enter";

  window->close();
  EXPECT_FALSE(form.visible()) << "the close box closes the model's form";
  EXPECT_FALSE(window->isVisible());
}

// An exit handler's message box takes the focus and, when it closes, gives
// it back to the field the user clicked; that echo must not run the exit
// handler a second time (one typing error, one message).
TEST(QtRenderTest, ExitHandlerRunsOnceWhenItsMessageMovesTheFocus) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  form.Show();
  QWidget* window = backend.Render(form);
  auto* first = window->findChild<QLineEdit*>("Edit1");
  auto* second = window->findChild<QLineEdit*>("Password");
  int exits = 0;
  form.Edit1.OnExit([&] {
    ++exits;
    emit qApp->focusChanged(nullptr, second);
  });
  form.Edit1.UserFocus();
  emit qApp->focusChanged(first, second);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form.focused(), &form.Password);
}

// Every row of a list has one height, so a long list fills at once (made
// item by item and measured each, a data module's list of 320,000 lines
// held the window for seconds), and the list still scrolls as far as its
// widest line, wherever that line stands and whatever the font: a
// proportional font over a long list, where the line of the most letters
// is not the widest, and the list's font grown after it was filled.
int ListReach(QListView* list) {
  return list->horizontalScrollBar()->maximum() + list->viewport()->width();
}

TEST(QtRenderTest, ListRowsShareOneHeightAndScrollToTheWidestLine) {
  struct Case {
    const char* what;
    Font font;
    std::size_t lines;
    std::size_t at;       // where the widest line stands
    std::size_t grow_to;  // points the font grows to after filling, 0: none
  };
  const Font mono{.name = "Courier New", .size = 8};
  const Font sans{.name = "DejaVu Sans", .size = 8};
  const Case cases[] = {
      {"first", mono, 3000, 0, 0},     {"middle", mono, 3000, 1700, 0},
      {"last", mono, 3000, 3000, 0},   {"proportional font, long list", sans, 3000, 1700, 0},
      {"short list", sans, 40, 12, 0}, {"font grown after filling", mono, 3000, 1700, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QtTestApp qt;
    QtBackend backend;
    Application app(backend);
    ShowcaseForm form(app);
    // Many letters that take little room, and the widest line of fewer.
    std::vector<std::string> items(c.lines, std::string(200, 'i'));
    const std::string widest(120, 'W');
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(c.at), widest);
    form.List.SetFont(c.font);
    form.List.SetItems(items);
    form.Show();
    QWidget* window = backend.Render(form);
    auto* list = window->findChild<QListView*>("ListBox1");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->uniformItemSizes());
    ASSERT_EQ(list->model()->rowCount(), static_cast<int>(c.lines) + 1);
    if (c.grow_to > 0) {
      form.List.SetFont({.name = c.font.name, .size = static_cast<int>(c.grow_to)});
      backend.Render(form);
      QCoreApplication::processEvents();
    }
    const auto width = [&](const std::string& line) {
      return list->fontMetrics().horizontalAdvance(QString::fromStdString(line));
    };
    EXPECT_GE(ListReach(list), width(widest));
    EXPECT_GE(ListReach(list), width(items.front() == widest ? items.back() : items.front()));
  }
}

// A list without a choice that gets the focus chooses nothing (Qt makes
// its first row current); the user's click on that row chooses it.
TEST(QtRenderTest, FocusAloneChoosesNoListItem) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  std::vector<int> chosen;
  form.List.OnClick([&] { chosen.push_back(form.List.item_index()); });
  form.Show();
  QWidget* window = backend.Render(form);
  auto* list = window->findChild<QListView*>("ListBox1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(form.List.item_index(), -1);
  QFocusEvent focus_in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(list, &focus_in);
  EXPECT_EQ(form.List.item_index(), -1);
  EXPECT_TRUE(chosen.empty());

  list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(form.List.item_index(), 0);
  EXPECT_EQ(chosen, std::vector<int>{0});
}

// A double click on a row of a list chooses it and runs the list's
// double-click handler once (the employer selection opens the employer
// that way).
TEST(QtRenderTest, DoubleClickOnAListRowChoosesItAndRunsTheHandler) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  std::vector<std::string> opened;
  form.List.OnDblClick([&] { opened.push_back(form.List.Selected()); });
  form.Show();
  QWidget* window = backend.Render(form);
  window->show();
  auto* list = window->findChild<QListView*>("ListBox1");
  ASSERT_NE(list, nullptr);
  const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
  const auto mouse = [&](QEvent::Type type) {
    const bool held = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
  };
  mouse(QEvent::MouseButtonPress);
  mouse(QEvent::MouseButtonRelease);
  EXPECT_EQ(form.List.item_index(), 1);
  EXPECT_TRUE(opened.empty());
  mouse(QEvent::MouseButtonDblClick);
  mouse(QEvent::MouseButtonRelease);
  EXPECT_EQ(opened, std::vector<std::string>{"DEMO.ABR"});
}

// A label that acts as a link shows a pointing hand and underlines itself
// while the mouse is over it, in its own colours; a plain label does not.
TEST(QtRenderTest, LinkLabelsShowAHandAndAnUnderlineWhileHovered) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  form.Inner.OnClick([] {});
  QWidget* window = backend.Render(form);
  auto* link = window->findChild<QLabel*>("Label2");
  auto* plain = window->findChild<QLabel*>("Label1");
  ASSERT_NE(link, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(plain->cursor().shape(), Qt::PointingHandCursor);
  const QColor text = link->palette().color(QPalette::WindowText);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(link, &enter);
  EXPECT_TRUE(link->font().underline());
  form.Inner.SetCaption("im Rollbereich!");  // a change while hovered keeps it
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), text);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_FALSE(link->font().underline());
  QApplication::sendEvent(plain, &enter);
  EXPECT_FALSE(plain->font().underline());
}

TEST(QtRenderTest, SpeedButtonsWithoutPictureShowAWordOfTheirHint) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  ShowcaseForm form(app);
  QWidget* window = backend.Render(form);
  std::map<std::string, const QToolButton*> by_hint;
  for (const QToolButton* button : window->findChildren<QToolButton*>()) {
    by_hint[button->toolTip().toStdString()] = button;
  }
  const QToolButton* in_bar = by_hint[form.Speed3.hint()];
  ASSERT_NE(in_bar, nullptr) << "the hint is the tooltip";
  EXPECT_EQ(in_bar->text().toStdString(), "Kalender");
  EXPECT_GE(in_bar->width(), in_bar->fontMetrics().horizontalAdvance("Kalender"))
      << "the bar makes room";
  // A window laid out too narrow for the word.
  Form narrow(app, "NarrowForm", "");
  SpeedButton lone_button(&narrow, "SpeedButton1");
  lone_button.SetBounds(100, 350, 23, 22);
  lone_button.SetHint("Handbuch öffnen");
  const auto* lone = backend.Render(narrow)->findChild<QToolButton*>("SpeedButton1");
  ASSERT_NE(lone, nullptr) << "widgets carry their control's name";
  EXPECT_TRUE(lone->text().startsWith("H")) << lone->text().toStdString();
  EXPECT_LE(lone->fontMetrics().horizontalAdvance(lone->text()), lone_button.width())
      << "a button placed by its window keeps its width and shortens the word";
}

// A tool button's word and icon fit it: an icon beside the word as the style
// lays them out, a word alone with a margin of a few pixels.
bool ShowsWhole(const QToolButton& button) {
  if (button.text().isEmpty()) return true;
  if (!button.icon().isNull()) return button.sizeHint().width() <= button.width();
  return button.fontMetrics().horizontalAdvance(button.text()) + 8 <= button.width();
}

// Each entry names a speed button of a window of the program and an icon
// the installed theme has, so no entry silently falls back to its word.
TEST(QtRenderTest, EveryIconOfTheTableNamesAButtonAndIsInTheTheme) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  shell::Program& program = f.program();
  for (const SpeedButtonIcon& entry : SpeedButtonIcons()) {
    const std::string where = std::string(entry.form) + "." + entry.button;
    EXPECT_TRUE(QIcon::hasThemeIcon(entry.icon)) << where << ": " << entry.icon;
    const Form* form = program.app().FindForm(entry.form);
    ASSERT_NE(form, nullptr) << where;
    const Control* button = form->Find(entry.button);
    ASSERT_NE(button, nullptr) << where;
    EXPECT_EQ(button->kind(), Kind::kSpeedButton) << where;
    const auto* widget = backend.Render(*const_cast<Form*>(form))
                             ->findChild<QToolButton*>(QString::fromStdString(entry.button));
    ASSERT_NE(widget, nullptr) << where;
    if (button->parent()->kind() != Kind::kToolBar && button->width() > 2 * button->height()) {
      // A wide button says its whole word, with the icon only where both fit.
      EXPECT_EQ(widget->text(), SpeedButtonText(*button)) << where;
      EXPECT_TRUE(ShowsWhole(*widget)) << where;
    } else {
      EXPECT_FALSE(widget->icon().isNull()) << where;
    }
    EXPECT_FALSE(widget->toolTip().isEmpty()) << where << ": the word stays as tooltip";
  }
}

// Buttons laid out wide for a word show it rather than a lone icon, so that
// alike buttons can be told apart; icon-sized ones and the tool bar's keep
// their icons.
TEST(QtRenderTest, WideSpeedButtonsShowTheirWord) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  struct Case {
    const char* form;
    const char* button;
    const char* text;
    bool icon;
  };
  const Case cases[] = {
      {"DruckansichtL16_2007Form", "SpeedButton10", "Seite 1 drucken", false},
      {"DruckansichtL16_2007Form", "SpeedButton11", "Seite 2 drucken", false},
      {"DruOptForm", "SpeedButton1", "Handbuch", false},
      {"DruOptForm", "SpeedButton2", "Abbrechen", false},
      {"DruckShowForm", "SpeedButton13", "Drucker", false},
      {"AdresseForm", "SpeedButton3", "Standorte   ", true},  // room for both
      {"DruckShowForm", "SpeedButton11", "", true},           // 40 x 24
      {"PersForm", "SpeedButton10", "", true},                // 44 x 22
      {"Hauptmenue", "SpeedButton19", "", true},              // tool bar
  };
  for (const Case& c : cases) {
    Form* form = f.program().app().FindForm(c.form);
    ASSERT_NE(form, nullptr) << c.form;
    const auto* widget = backend.Render(*form)->findChild<QToolButton*>(c.button);
    ASSERT_NE(widget, nullptr) << c.form << "." << c.button;
    EXPECT_EQ(widget->text().toStdString(), c.text) << c.form << "." << c.button;
    EXPECT_EQ(!widget->icon().isNull(), c.icon) << c.form << "." << c.button;
    EXPECT_TRUE(ShowsWhole(*widget)) << c.form << "." << c.button;
  }
}

// The picture an image control names is shipped and has the control's size,
// so its area shows neither a hole nor a cut picture.
void ExpectShippedPictureFits(const Image& image, int* count) {
  const std::string where = image.form().name() + "." + image.name();
  const QPixmap picture(
      QString::fromStdString(std::string(VODRIX_TEST_SOURCE_DIR) + "/shipped/" + image.picture()));
  ASSERT_FALSE(picture.isNull()) << where << ": " << image.picture();
  EXPECT_EQ(picture.size(), QSize(image.width(), image.height())) << where;
  ++*count;
}

TEST(QtRenderTest, PicturesOfTheWindowsAreShippedAtTheirSize) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  shell::Program& program = f.program();
  int pictures = 0;
  for (const Form* form : program.app().forms()) {
    for (const Control* c : form->controls()) {
      const auto* image = dynamic_cast<const Image*>(c);
      if (image == nullptr || image->picture().empty() || !image->visible()) continue;
      ExpectShippedPictureFits(*image, &pictures);
    }
  }
  // The wizard's pictures take their size with their topic.
  Form& wizard = *program.app().FindForm("StartAssistentForm");
  const std::pair<const char*, const char*> topics[] = {{"Label4", "Image2"},
                                                        {"Label5", "Image3"},
                                                        {"Label6", "Image4"},
                                                        {"Label10", "Image5"},
                                                        {"Label7", "Image6"}};
  for (const auto& [topic, image] : topics) {
    // Chosen by code: the wizard stays hidden, only its pictures' sizes
    // are looked at.
    wizard.Find(topic)->Click();
    ExpectShippedPictureFits(*dynamic_cast<const Image*>(wizard.Find(image)), &pictures);
  }
  // Shown later: the Excel mark by the reports that export, the Navrel
  // banner on a tall main window.
  const std::pair<const char*, const char*> later[] = {{"DruOptForm", "CSVimage"},
                                                       {"Hauptmenue", "NavrelImage"}};
  for (const auto& [form, image] : later) {
    ExpectShippedPictureFits(*dynamic_cast<const Image*>(program.app().FindForm(form)->Find(image)),
                             &pictures);
  }
  EXPECT_EQ(pictures, 13)
      << "main window, login, two overlays, five wizard topics, the report options' header "
         "strip and mark, the Excel mark, the Navrel banner";
}

// An account stored longer than the five characters a field takes by
// typing is shown whole, as it is saved and printed.
TEST(QtRenderTest, AccountOptionsShowALongStoredAccountWhole) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  f.dir().Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=123456789\r\nedit2=12\r\n");
  shell::Program& program = f.program();
  companions::TGrendakOptForm grendak(program.app(), {program.fs(), program.dialogs(), backend});
  grendak.Show();
  QWidget* window = backend.Render(grendak);
  const std::pair<const char*, const char*> shown[] = {{"Edit1", "123456789"}, {"Edit2", "12"}};
  for (const auto& [name, text] : shown) {
    const auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    EXPECT_EQ(edit->text().toStdString(), text) << name;
    EXPECT_EQ(edit->cursorPosition(), 0) << name;
  }
  grendak.Close();
}

// The three help panels open at one place; the one asked for last is the
// one the user sees, whichever was open before.
TEST(QtRenderTest, AccountOptionsShowTheHelpPanelOpenedLast) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  shell::Program& program = f.program();
  companions::TGrendakOptForm grendak(program.app(), {program.fs(), program.dialogs(), backend});
  grendak.Show();
  QWidget* window = backend.Render(grendak);
  const std::pair<const char*, const char*> opened[] = {
      {"Button4", "Panel3"}, {"Button5", "Panel1"}, {"Button3", "Panel2"}, {"Button4", "Panel3"}};
  for (const auto& [button, panel] : opened) {
    grendak.Find(button)->UserClick();
    QWidget* shown = window->findChild<QWidget*>(panel);
    ASSERT_NE(shown, nullptr) << panel;
    EXPECT_TRUE(DrawnOnTop(window, shown)) << panel << " after " << button;
  }
  grendak.Close();
}

TEST(QtDialogsTest, FileFiltersBecomeQtFilters) {
  EXPECT_EQ(QtFileFilter("PDF-Dateien|*.pdf|Alle Dateien|*.*"),
            "PDF-Dateien (*.pdf);;Alle Dateien (*.*)");
  EXPECT_EQ(QtFileFilter("Text|*.txt;*.doc"), "Text (*.txt *.doc)");
  EXPECT_EQ(QtFileFilter("*.pdf"), "*.pdf");
}

}  // namespace
}  // namespace ui::qt
