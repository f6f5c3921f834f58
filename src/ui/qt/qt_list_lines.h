// A list's lines as Qt draws them: one buffer, each line made into text
// only when it comes into view, and every row as high and as wide as the
// widest line. Made into an item each and measured each, a data module's
// list of 320,000 lines held the window for seconds.
#ifndef VODRIX_UI_QT_QT_LIST_LINES_H_
#define VODRIX_UI_QT_QT_LIST_LINES_H_

#include <QAbstractListModel>
#include <QFont>
#include <QString>
#include <QStyledItemDelegate>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/text_lines.h"

namespace ui::qt {

class ListLines final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetLines(const TextLines& lines);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The row whose line `font` draws widest (0 for an empty list), found
  // by its letters' widths, with only the lines that may be the widest
  // measured whole.
  int WidestRow(const QFont& font) const;

 private:
  TextLines lines_;
  mutable QString widest_font_;
  mutable int widest_row_ = 0;
};

// Qt takes one row's size for all rows of a list of uniform items: the
// last row's. This gives it the widest row's, so the list scrolls as far
// as its widest line wherever that stands.
class UniformRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_LIST_LINES_H_
