// The employee window and its side windows are dense: drawn by Qt, no
// caption may run into a neighbour and no box may cut its own text, in
// every state of the window's fold-out panels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "payroll/panels/elda_panel.h"
#include "payroll/window/pers_form.h"
#include "shell/start/program.h"
#include "testing/program_fixture.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_test_app.h"
#include "ui/qt/qt_test_pixels.h"

namespace ui::qt {
namespace {

// Panels and the picture overlays hold controls; their children are
// compared among themselves, not with the panel's neighbours.
bool IsContainer(const QWidget* w) {
  return !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() &&
         qobject_cast<const QComboBox*>(w) == nullptr;
}

QString Shown(const QLabel* label) {
  QString text = label->text();
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

// The pixels a caption covers; an empty rectangle for what shows no text.
QRect TextRect(const QWidget* w) {
  QRect r = w->geometry();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap()) return r;
    if (Shown(label).isEmpty()) return QRect();
    const int width = label->fontMetrics().horizontalAdvance(Shown(label)) +
                      2 * (label->frameWidth() + label->margin());
    if (label->alignment() & Qt::AlignRight) r.setLeft(r.right() - width + 1);
    if (label->alignment() & Qt::AlignHCenter) r.translate((r.width() - width) / 2, 0);
    r.setWidth(width);
    return r;
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
    r.setWidth(std::min(r.width(), box->sizeHint().width()));
  }
  return r;
}

std::string Describe(const QWidget* w) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) text = edit->toolTip();
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) text = combo->toolTip();
  return std::string(w->metaObject()->className()) + " '" + text.toStdString() + "'";
}

// Every caption keeps a pixel or more from its visible neighbours.
void ExpectCaptionsClear(QWidget* window, const std::string& where) {
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (const QWidget* a : all) {
    if (!a->isVisibleTo(window) || IsContainer(a)) continue;
    if (qobject_cast<const QLabel*>(a) == nullptr && qobject_cast<const QCheckBox*>(a) == nullptr) {
      continue;
    }
    const QRect caption = TextRect(a);
    if (caption.isEmpty()) continue;
    for (const QWidget* b : all) {
      if (b == a || b->parentWidget() != a->parentWidget() || !b->isVisibleTo(window) ||
          IsContainer(b)) {
        continue;
      }
      const bool captioned = qobject_cast<const QLabel*>(b) || qobject_cast<const QCheckBox*>(b);
      const bool input = qobject_cast<const QLineEdit*>(b) || qobject_cast<const QComboBox*>(b) ||
                         qobject_cast<const QAbstractButton*>(b);
      if (!captioned && !input) continue;
      const QRect other = captioned ? TextRect(b) : b->geometry();
      EXPECT_FALSE(caption.adjusted(-1, 0, 1, 0).intersects(other))
          << where << ": " << Describe(a) << " runs into " << Describe(b);
    }
  }
}

// Check boxes show their caption whole or not at all, tool buttons leave a
// margin around their word, editable combo boxes show their whole text.
void ExpectTextsWhole(QWidget* window, const std::string& where) {
  const int indicator_only = QCheckBox().sizeHint().width();
  for (const QCheckBox* box : window->findChildren<QCheckBox*>()) {
    if (!box->isVisibleTo(window) || box->text().isEmpty()) continue;
    EXPECT_TRUE(box->width() >= box->sizeHint().width() || box->width() <= indicator_only)
        << where << ": " << box->text().toStdString();
  }
  for (const QToolButton* button : window->findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(window) || button->text().isEmpty()) continue;
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
        << where << ": " << button->text().toStdString();
  }
  for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
    if (!combo->isVisibleTo(window) || !combo->isEditable()) continue;
    const QLineEdit* edit = combo->lineEdit();
    EXPECT_GE(edit->contentsRect().width() - 4,
              edit->fontMetrics().horizontalAdvance(combo->currentText()))
        << where << ": " << combo->currentText().toStdString();
  }
}

void ExpectTidy(QtBackend& backend, Form& form, const std::string& where) {
  QWidget* window = backend.Render(form);
  ExpectCaptionsClear(window, where);
  ExpectTextsWhole(window, where);
}

TEST(QtEmployeeWindowsTest, CaptionsStayClearInEveryPanelState) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  shell::Program& program = f.program();
  for (const char* side : {"PersFormLohnarten", "UrlaubsAbfindungForm", "TagesLohnsteuerForm",
                           "TeilGehaltForm", "SonderzahlungForm"}) {
    for (Form* form : program.app().forms()) {
      if (form->name() == side) ExpectTidy(backend, *form, side);
    }
  }
  payroll::TPersForm& w = *program.windows().PersForm;
  const auto click = [&w](const char* name) { return [&w, name] { w.Ctl(name).UserClick(); }; };
  const auto show = [&w](const char* panel) {
    return [&w, panel] { w.Ctl(panel).SetVisible(true); };
  };
  const std::vector<std::pair<std::string, std::function<void()>>> states = {
      {"shown", [&w] { w.Show(); }},
      {"overlays gone",
       [&w] {
         w.SlideAwayIntroPanel1();
         w.SlideAwayIntroPanel2();
       }},
      {"special cases", click("Label232")},
      {"mBGM details", click("Label220")},
      {"surcharges", click("Label252")},
      {"supplements", click("Label240")},
      {"employment groups", click("Label294")},
      {"more fields", click("SpeedButton37")},
      {"commuter euro", click("Label195")},
      {"annual sixth aid", show("JahresSechstelPanel")},
      {"night premium", show("FreibetragNachtzuschlagPanel")},
      {"notification", [&w] { w.elda_panel().BitBtn1Click(); }},
  };
  for (const auto& [state, action] : states) {
    action();
    ExpectTidy(backend, w, state);
  }
  w.Close();
}

// The pick lists open over the intro pictures of a new employee, which
// still cover the pay-period side: each list lies above all of them.
TEST(QtEmployeeWindowsTest, PickListsLieAboveThePictures) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  payroll::TPersForm& w = *f.program().windows().PersForm;
  w.Show();
  const struct {
    const char* opener;
    const char* list;
  } lists[] = {{"mBSGRedit", "HBgrPanel"},
               {"Label240", "ErgaenzHilfePanel"},
               {"Label252", "ZuAbschlaegePanel"}};
  for (const auto& l : lists) {
    if (w.Ctl(l.opener).TakesFocus()) {
      w.Ctl(l.opener).UserFocus();
    } else {
      w.Ctl(l.opener).UserClick();
    }
    ASSERT_TRUE(w.Ctl(l.list).visible()) << l.list;
    QWidget* window = backend.Render(w);
    auto* list = window->findChild<QWidget*>(QString::fromUtf8(l.list));
    ASSERT_NE(list, nullptr) << l.list;
    EXPECT_TRUE(DrawnOnTop(window, list)) << l.list << " lies below another control";
    w.Ctl(l.list).SetVisible(false);
  }
  w.Close();
}

// The pixels a line edit has for its text, as QLineEdit draws it: the
// style's contents area less the text margins and its own margin of 2.
int TextRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

// Typical values show whole in their fields: a 20-character IBAN, large
// amounts, the levies' "0,00", a long employer name, and the information
// line of a loaded pay period keeps clear of its neighbours.
TEST(QtEmployeeWindowsTest, TypicalValuesShowWholeInTheirFields) {
  QtTestApp qt;
  QtBackend backend;
  testing_support::ProgramFixture f;
  f.UseBackend(&backend);
  shell::Program& program = f.program();
  struct Value {
    const char* form;
    const char* edit;
    const char* text;
  };
  const Value values[] = {
      {"PersForm", "BankKtoNrEdit", "AT611904300234573201"},
      {"PersForm", "GehaltEdit", "10.000,00"},
      {"PersForm", "BruttoGesamtEdit", "10.000,00"},
      {"PersForm", "LohnsteuerBetragEdit", "10.000,00"},
      {"PersForm", "NettoBetragEdit", "10.000,00"},
      {"PersForm", "AuszahlungsbetragEdit", "10.000,00"},
      {"PersForm", "DN_KU_Edit", "0,00"},
      {"PersForm", "DN_WF_Edit", "0,00"},
      {"PersForm", "DN_LK_Edit", "0,00"},
      {"PersForm", "DN_SW_Edit", "0,00"},
      {"PersForm", "DN_LK_SZ_Edit", "0,00"},
      {"PersForm", "DN_SW_SZ_Edit", "0,00"},
      {"AdresseForm", "NameEdit", "Muster Bau- und Handelsgesellschaft m.b.H. & Co KG"},
  };
  payroll::TPersForm& w = *program.windows().PersForm;
  w.Show();
  w.SlideAwayIntroPanel1();
  w.SlideAwayIntroPanel2();
  w.Lbl("AbrechnInfoLabel")
      .SetCaption("B002 VG: 1 von Tag 0 bis 0 %LFD  39,35 %SZ  27,65 AbZu 000000000000");
  for (const Value& v : values) {
    Form* form = program.app().FindForm(v.form);
    ASSERT_NE(form, nullptr) << v.form;
    static_cast<Edit*>(form->Find(v.edit))->SetText(v.text);
    const auto* edit = backend.Render(*form)->findChild<QLineEdit*>(QString::fromUtf8(v.edit));
    ASSERT_NE(edit, nullptr) << v.edit;
    EXPECT_EQ(edit->cursorPosition(), 0) << v.edit << ": shown from its start";
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), TextRoom(edit))
        << v.form << "." << v.edit << ": " << v.text;
  }
  ExpectTidy(backend, w, "typical values");
  w.Close();
}

}  // namespace
}  // namespace ui::qt
