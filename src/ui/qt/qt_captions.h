// How captions find room in the Qt front end: the font a control's text is
// drawn in, labels that grow to their caption, and speed buttons without a
// picture that show a word in its place.
#ifndef VODRIX_UI_QT_QT_CAPTIONS_H_
#define VODRIX_UI_QT_QT_CAPTIONS_H_

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QToolButton;

namespace ui {
class Control;
class Label;
class SpeedButton;
}  // namespace ui

namespace ui::qt {

// The control's font as Qt draws it (8 points when none is given).
QFont FontOf(const Control& control);

// What a speed button shows: its caption, else a word of its hint that
// tells it apart from the other speed buttons of its parent.
QString SpeedButtonText(const Control& button);

// The width of a tool-bar button: its own, or more when its text needs it.
int ToolWidth(const Control& button);

// Shows the button's picture when its file exists, else its icon of the
// theme (with its word beside it where the button has room; the hint, else
// the word, as tooltip), else its caption, else the word of its hint with
// the whole hint as tooltip. A button outside a tool bar that is more than
// twice as wide as high always shows its word, the icon beside it only
// where both fit. Outside a tool bar the button keeps its width, and a
// word too wide for it keeps as many letters as fit and a dot.
void SyncSpeedButton(QToolButton* widget, const SpeedButton& button);

// Places the label at `bounds`, grown where its caption (trailing blanks
// aside; for a wrapping label its lines) needs more, as auto-sized labels
// size to their caption: a right-aligned label grows to the left, a
// centred one to both sides. Never shrinks it, so a colour laid out wider
// still fills its bar. A label that grows to the right stops short of
// `right_limit` (the next control beside it) and shows its caption cut
// with "…", the whole caption as tooltip. Call after the label's text and
// font are set.
void FitLabel(QLabel* widget, const Label& label, QRect bounds, int right_limit);

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_CAPTIONS_H_
