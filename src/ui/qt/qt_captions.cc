#include "ui/qt/qt_captions.h"

#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/controls/controls.h"
#include "ui/qt/speed_button_icons.h"
#include "ui/qt/tool_label.h"

namespace ui::qt {
namespace {

// A word too wide for its button keeps as many letters as fit, and a dot.
QString Abbreviated(QString word, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(word) <= room) return word;
  if (word.endsWith('.')) word.chop(1);
  for (qsizetype letters = word.size() - 1; letters > 1; --letters) {
    const QString shorter = word.left(letters) + '.';
    if (metrics.horizontalAdvance(shorter) <= room) return shorter;
  }
  return word.left(1);
}

// The room a single-line caption needs; trailing blanks show nothing, so
// they take none.
QSize CaptionSize(const QLabel* label) {
  QString text = label->text();
  while (text.endsWith(' ')) text.chop(1);
  const int frame = 2 * (label->frameWidth() + label->margin());
  return label->fontMetrics().size(0, text) + QSize(frame, frame);
}

// The button's icon of the theme, or a null icon.
QIcon ThemeIcon(const Control& button) {
  const std::string name = SpeedButtonIconName(button.form().name(), button.name());
  return name.empty() ? QIcon() : QIcon::fromTheme(QString::fromStdString(name));
}

// Icons of 16 pixels fit the low buttons, 22 the tool bar's.
int IconSide(const Control& button) { return button.height() >= 28 ? 22 : 16; }

}  // namespace

QFont FontOf(const Control& c) {
  QFont font(QString::fromStdString(c.font().name));
  font.setPointSize(c.font().size > 0 ? c.font().size : 8);
  font.setBold(c.font().bold);
  font.setItalic(c.font().italic);
  font.setUnderline(c.font().underline);
  return font;
}

QString SpeedButtonText(const Control& c) {
  if (!c.caption().empty()) return QString::fromStdString(c.caption());
  std::vector<std::string> bar;
  for (const Control* sibling : c.parent()->children()) {
    if (sibling->kind() == Kind::kSpeedButton) bar.push_back(sibling->hint());
  }
  return QString::fromStdString(ToolLabel(c.hint(), bar));
}

int ToolWidth(const Control& c) {
  if (!ThemeIcon(c).isNull()) return std::max(c.width(), IconSide(c) + 10);
  const QFontMetrics metrics(FontOf(c));
  return std::max(c.width(), metrics.horizontalAdvance(SpeedButtonText(c)) + 12);
}

void SyncSpeedButton(QToolButton* widget, const SpeedButton& button) {
  const QString glyph = QString::fromStdString(button.glyph());
  if (!glyph.isEmpty() && QFile::exists(glyph)) {
    widget->setIcon(QIcon(glyph));
    widget->setText(QString());
    return;
  }
  const QString word = SpeedButtonText(button);
  const QIcon icon = ThemeIcon(button);
  const bool in_bar = button.parent()->kind() == Kind::kToolBar;
  // A button more than twice as wide as high was laid out for a word: a
  // lone icon there reads as a hole and leaves alike buttons ("Seite 1
  // drucken", "Seite 2 drucken") unknown apart.
  const bool wide = !in_bar && button.width() > 2 * button.height();
  if (!icon.isNull()) {
    // The word stays beside the icon where the button has room for both
    // (as the style draws them), and always as tooltip.
    const int side = IconSide(button);
    widget->setToolTip(button.hint().empty() ? word : QString::fromStdString(button.hint()));
    widget->setIcon(icon);
    widget->setIconSize(QSize(side, side));
    widget->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    widget->setText(word);
    const bool room = !in_bar && widget->sizeHint().width() <= button.width();
    if (room) return;
    if (!wide) {
      widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
      widget->setText(QString());
      return;
    }
    // Too narrow for both: the word alone.
    widget->setIcon(QIcon());
    widget->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  if (!button.caption().empty() || in_bar) {
    widget->setText(word);
  } else {
    widget->setText(Abbreviated(word, QFontMetrics(FontOf(button)), button.width() - 6));
  }
  // A word of the hint stands in for a picture; the hint says what it does.
  if (button.caption().empty()) widget->setToolTip(QString::fromStdString(button.hint()));
}

void FitLabel(QLabel* widget, const Label& label, QRect bounds, int right_limit) {
  QSize needed = label.word_wrap() ? QSize(bounds.width(), widget->heightForWidth(bounds.width()))
                                   : CaptionSize(widget);
  const int room = right_limit - 2 - bounds.left();
  if (!label.word_wrap() && label.alignment() == Alignment::kLeft && needed.width() > room &&
      room >= bounds.width()) {
    const int frame = 2 * (widget->frameWidth() + widget->margin());
    const QString whole = widget->text();
    widget->setText(widget->fontMetrics().elidedText(whole, Qt::ElideRight, room - frame));
    widget->setToolTip(whole);
    needed.setWidth(room);
  }
  if (needed.width() > bounds.width()) {
    const int growth = needed.width() - bounds.width();
    if (label.alignment() == Alignment::kRight) bounds.translate(-growth, 0);
    if (label.alignment() == Alignment::kCenter) bounds.translate(-growth / 2, 0);
    bounds.setWidth(needed.width());
  }
  bounds.setHeight(std::max(bounds.height(), needed.height()));
  widget->setGeometry(bounds);
}

}  // namespace ui::qt
