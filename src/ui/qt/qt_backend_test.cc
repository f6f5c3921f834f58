#include "ui/qt/qt_backend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressDialog>
#include <QToolButton>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/controls.h"
#include "ui/qt/qt_test_app.h"
#include "ui/qt/qt_test_pixels.h"
#include "ui/waiting.h"

namespace ui::qt {
namespace {

constexpr Color kLightBlue = 0xFFCC99;

// Controls over each other in both layers: labels drawn on the form, below
// every panel, and panels stacked in their order, one of them with a label
// of its own. A widget built at the wrong place among them shows.
class StackForm : public Form {
 public:
  explicit StackForm(Application& app) : Form(app, "StackForm", "Stapel") {
    SetBounds(0, 0, 240, 170);
    SetColor(kClWhite);
    for (Label* label : {&Back, &Front}) {
      label->SetTransparent(false);
      label->SetColor(label == &Back ? kClYellow : kLightBlue);
    }
    Back.SetBounds(10, 10, 90, 20);
    Front.SetBounds(40, 16, 90, 20);
    Low.SetBounds(30, 26, 120, 70);
    Low.SetColor(kClYellow);
    Middle.SetBounds(70, 56, 120, 70);
    Middle.SetColor(kLightBlue);
    InMiddle.SetBounds(4, 4, 80, 18);
    High.SetBounds(110, 86, 120, 70);
    High.SetColor(kClRed);
  }

  Label Back{this, "Back", "hinten"};
  Label Front{this, "Front", "vorne"};
  Panel Low{this, "Low", "unten"};
  Panel Middle{this, "Middle", "Mitte"};
  Label InMiddle{&Middle, "InMiddle", "innen"};
  Panel High{this, "High", "oben"};
};

QWidget* ShownWindow(const char* title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == QString::fromUtf8(title)) return w;
  }
  return nullptr;
}

QImage Picture(QWidget* window) { return window->grab().toImage(); }

// A control hidden when its window is first shown gets its widget when it
// is shown itself, and the window then looks as if it had been built with
// the control visible.
TEST(QtBackendTest, ControlShownLaterLooksAsIfItHadBeenShownAtOnce) {
  QtTestApp qt;
  QImage all_shown;
  {
    QtBackend backend;
    Application app(backend);
    StackForm form(app);
    form.Show();
    all_shown = Picture(ShownWindow("Stapel"));
    form.Close();
  }
  ASSERT_FALSE(all_shown.isNull());
  for (const char* name : {"Back", "Front", "Low", "Middle", "InMiddle", "High"}) {
    QtBackend backend;
    Application app(backend);
    StackForm form(app);
    Control* late = form.Find(name);
    ASSERT_NE(late, nullptr) << name;
    late->SetVisible(false);
    form.Show();
    QWidget* window = ShownWindow("Stapel");
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->findChild<QWidget*>(name), nullptr) << name << ": no widget while hidden";
    late->SetVisible(true);
    EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_TRUE(Picture(window) == all_shown) << name << ": looks otherwise";
    form.Close();
  }
}

// Pictures of a window (and the tests that look at its widgets) have every
// control, hidden ones too, even after a showing that built only the
// visible ones.
TEST(QtBackendTest, RenderingBuildsHiddenControlsToo) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  StackForm form(app);
  form.Middle.SetVisible(false);
  form.Show();
  QWidget* window = backend.Render(form);
  const auto* middle = window->findChild<QLabel*>("Middle");
  ASSERT_NE(middle, nullptr);
  EXPECT_FALSE(middle->isVisibleTo(window));
  EXPECT_NE(window->findChild<QLabel*>("InMiddle"), nullptr);
  form.Middle.SetVisible(true);
  EXPECT_TRUE(middle->isVisibleTo(window));
  form.Close();
}

// A pick list declared before the panels it opens over, as the employee
// window's lists lie before its intro pictures.
class PickListForm : public Form {
 public:
  explicit PickListForm(Application& app) : Form(app, "PickListForm", "Auswahl") {
    SetBounds(0, 0, 240, 170);
    List.SetBounds(20, 20, 150, 100);
    List.SetColor(kClWhite);
    List.SetPopUp(true);
    Entry.SetBounds(4, 4, 140, 16);
    Cover.SetBounds(60, 0, 180, 170);
    Cover.SetColor(kClYellow);
    Picture.SetBounds(0, 0, 180, 170);
    Picture.SetColor(kClRed);
  }
  Panel List{this, "List"};
  Label Entry{&List, "Entry", "B001 Arbeiter"};
  Panel Cover{this, "Cover", "Abrechnung"};
  Panel Picture{&Cover, "Picture"};
};

// The pop-up list lies above every sibling, whether it is open at the first
// showing or opened later, and a control built later does not cover it.
TEST(QtBackendTest, PopUpPanelLiesAboveLaterSiblings) {
  QtTestApp qt;
  for (const bool open_at_start : {true, false}) {
    QtBackend backend;
    Application app(backend);
    PickListForm form(app);
    form.List.SetVisible(open_at_start);
    form.Cover.SetVisible(false);
    form.Show();
    form.Cover.SetVisible(true);
    form.List.SetVisible(true);
    QWidget* window = ShownWindow("Auswahl");
    ASSERT_NE(window, nullptr);
    QWidget* list = window->findChild<QWidget*>("List");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(DrawnOnTop(window, list)) << (open_at_start ? "open at start" : "opened later");
    form.Close();
  }
}

// Fields narrower than their texts.
class NarrowForm : public Form {
 public:
  explicit NarrowForm(Application& app) : Form(app, "NarrowForm", "Schmal") {
    SetBounds(0, 0, 240, 120);
    Limited.SetBounds(8, 8, 120, 21);
    Limited.SetMaxLength(5);
    Choice.SetBounds(8, 40, 60, 21);
    Choice.SetItems({"Urlaubsgeld", "Url.& Weihnachtsgeld"});
    Choice.SetHint("Art der Sonderzahlung");
    Pick.SetBounds(8, 72, 60, 21);
    Pick.SetStyle(ComboBox::Style::kDropDownList);
    Pick.SetItems({"02 - Angestelltengesetz", "01 - EFZG"});
  }
  Edit Limited{this, "Limited"};
  ComboBox Choice{this, "Choice"};
  ComboBox Pick{this, "Pick"};
};

void TypeKey(QWidget* w, char key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
  QApplication::sendEvent(w, &press);
}

// A typing limit keeps the user from typing more; a longer text the
// program puts in (a stored value) shows whole and stays whole.
TEST(QtBackendTest, EditShowsAStoredTextLongerThanItsTypingLimit) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  NarrowForm form(app);
  form.Show();
  auto* line = backend.Render(form)->findChild<QLineEdit*>("Limited");
  ASSERT_NE(line, nullptr);
  const struct {
    const char* stored;
    const char* typed;
    const char* after;
  } cases[] = {{"123456789", "0", "123456789"}, {"123", "456", "12345"}, {"12345", "6", "12345"}};
  for (const auto& c : cases) {
    form.Limited.SetText(c.stored);
    EXPECT_EQ(line->text().toStdString(), c.stored);
    line->setFocus();
    line->end(false);
    for (const char* k = c.typed; *k != 0; ++k) TypeKey(line, *k);
    EXPECT_EQ(form.Limited.Text(), c.after) << c.stored << " + " << c.typed;
    EXPECT_EQ(line->text().toStdString(), c.after) << c.stored << " + " << c.typed;
  }
  form.Close();
}

// A combo box narrower than its text shows the text's beginning, whether
// the program or the user put it there, and tells the whole text in its
// tooltip; a text that fits keeps the hint alone.
TEST(QtBackendTest, NarrowComboBoxShowsItsTextFromTheStart) {
  QtTestApp qt;
  QtBackend backend;
  Application app(backend);
  NarrowForm form(app);
  form.Show();
  QWidget* window = backend.Render(form);
  auto* choice = window->findChild<QComboBox*>("Choice");
  auto* pick = window->findChild<QComboBox*>("Pick");
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(pick, nullptr);
  ASSERT_TRUE(choice->isEditable());
  form.Choice.SetText("Urlaubsgeld");
  EXPECT_EQ(choice->lineEdit()->cursorPosition(), 0);
  EXPECT_LE(choice->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 4)
      << "scrolled to the end";
  EXPECT_EQ(choice->toolTip().toStdString(), "Urlaubsgeld\nArt der Sonderzahlung");
  choice->setCurrentIndex(1);
  emit choice->activated(1);
  EXPECT_EQ(form.Choice.Text(), "Url.& Weihnachtsgeld");
  EXPECT_EQ(choice->lineEdit()->cursorPosition(), 0);
  // Chosen while the box has the focus, the text shows its end until the
  // user leaves the box.
  choice->lineEdit()->end(false);
  emit qApp->focusChanged(choice->lineEdit(), window->findChild<QLineEdit*>("Limited"));
  EXPECT_EQ(choice->lineEdit()->cursorPosition(), 0) << "left";
  form.Pick.SetItemIndex(0);
  EXPECT_EQ(pick->toolTip().toStdString(), "02 - Angestelltengesetz");
  form.Choice.SetItems({"Url.", "Weihn."});
  form.Choice.SetText("Url.");
  EXPECT_EQ(choice->toolTip().toStdString(), "Art der Sonderzahlung");
  form.Close();
}

class ToolForm : public Form {
 public:
  explicit ToolForm(Application& app) : Form(app, "Hauptmenue", "Werkzeuge") {
    SetBounds(0, 0, 200, 60);
    Bar.SetBounds(0, 0, 200, 32);
    Open.SetBounds(4, 2, 28, 28);
    Open.SetHint("Dienstgeber auswählen");
  }
  ToolBar Bar{this, "ToolBar1"};
  SpeedButton Open{&Bar, "SpeedButton19"};
};

// The first window built during a warm-up waits for it and shows the same
// theme icon as without one.
TEST(QtBackendTest, WindowBuiltDuringTheWarmUpHasItsIcons) {
  QtTestApp qt;
  QIcon without;
  {
    QtBackend backend;
    Application app(backend);
    ToolForm form(app);
    without = backend.Render(form)->findChild<QToolButton*>("SpeedButton19")->icon();
  }
  QtBackend backend;
  backend.StartWarmUp({"dialog-question", "document-open", "no-such-icon"});
  Application app(backend);
  ToolForm form(app);
  const auto* button = backend.Render(form)->findChild<QToolButton*>("SpeedButton19");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->icon().name(), without.name());
  EXPECT_TRUE(button->icon().pixmap(22).toImage() == without.pixmap(22).toImage());
  backend.WaitForWarmUp();
}

// The wait for the font configuration runs before the first window is
// built, whether plain or not, and once only; starting the warm-up does
// not wait for it.
TEST(QtBackendTest, FontWaitRunsOnceBeforeTheFirstWindow) {
  QtTestApp qt;
  QtBackend backend;
  int waits = 0;
  qsizetype windows_at_wait = -1;
  backend.AwaitBeforeFirstFont([&] {
    ++waits;
    windows_at_wait = QApplication::topLevelWidgets().size();
  });
  backend.StartWarmUp({"document-open"});
  EXPECT_EQ(waits, 0);
  Application app(backend);
  StackForm plain(app);
  ToolForm tools(app);
  const qsizetype windows_before = QApplication::topLevelWidgets().size();
  EXPECT_EQ(waits, 0);
  backend.PrepareForm(plain);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(windows_at_wait, windows_before);
  backend.Render(tools);
  backend.WaitForWarmUp();
  EXPECT_EQ(waits, 1);
}

// Looks at the wait window each time the front end is served while a
// step runs, as the user would see it then.
class WatchingBackend : public QtBackend {
 public:
  void ServeWhileWaiting(Application& app) override {
    QtBackend::ServeWhileWaiting(app);
    if (auto* dialog = qobject_cast<QProgressDialog*>(wait_window())) {
      seen.push_back({dialog->isVisible(), dialog->labelText().toStdString(), dialog->value(),
                      dialog->maximum(), Picture(dialog)});
    }
  }
  struct Seen {
    bool visible;
    std::string text;
    int value;
    int maximum;
    QImage picture;
  };
  std::vector<Seen> seen;
};

// A long step shows a painted wait window with its text and how far it
// is, keeps it painted while it works and closes it when it ends; the
// form's timer does not tick meanwhile.
TEST(QtBackendTest, LongStepShowsAPaintedWaitWindowThatClosesByItself) {
  QtTestApp qt;
  WatchingBackend backend;
  Application app(backend);
  StackForm form(app);
  int ticks = 0;
  Timer timer(&form, "Timer", 10);
  timer.OnTimer([&] { ++ticks; });
  form.Show();
  timer.SetEnabled(true);
  QCoreApplication::processEvents();
  ticks = 0;
  RunWaiting(app, "Die Daten werden gelesen ...", [](WaitProgress& progress) {
    for (int done = 0; done <= 4; ++done) {
      progress.Set(done, 4);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  EXPECT_EQ(backend.wait_window(), nullptr);
  EXPECT_EQ(ticks, 0);
  ASSERT_GE(backend.seen.size(), 5u);
  const WatchingBackend::Seen& last = backend.seen.back();
  EXPECT_TRUE(last.visible);
  EXPECT_EQ(last.text, "Die Daten werden gelesen ...");
  EXPECT_EQ(last.maximum, 100);
  EXPECT_GE(last.value, 75);
  // Painted: more than one colour, text and bar drawn.
  ASSERT_FALSE(last.picture.isNull());
  const QRgb corner = last.picture.pixel(0, 0);
  bool drawn = false;
  for (int y = 0; y < last.picture.height() && !drawn; ++y) {
    for (int x = 0; x < last.picture.width() && !drawn; ++x) {
      drawn = last.picture.pixel(x, y) != corner;
    }
  }
  EXPECT_TRUE(drawn);
  form.Close();
}

}  // namespace
}  // namespace ui::qt
