#include "ui/qt/qt_list_lines.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "platform/text/cp1252.h"

namespace ui::qt {
namespace {

QString ToQString(std::string_view line) {
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// How much wider than the sum of its letters' widths a line may be drawn
// (kerning mostly narrows a line; rounding adds a pixel).
constexpr double kWiderThanLetters = 1.03;
constexpr double kRoundingPixels = 1;

// The widths of single letters, each asked of the font once.
class LetterWidths {
 public:
  explicit LetterWidths(const QFont& font) : metrics_(font), known_(kCached, -1) {}
  double Of(char32_t cp) {
    if (cp >= kCached) return Measure(cp);
    double& width = known_[cp];
    if (width < 0) width = Measure(cp);
    return width;
  }
  double OfLine(std::string_view line) {
    double width = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < line.size();) {
      width += platform::NextCodePoint(line, i, cp) ? Of(cp) : Of(U'\uFFFD');
    }
    return width;
  }

 private:
  // Every letter a Windows-1252 text can hold lies below this.
  static constexpr char32_t kCached = 0x2200;
  double Measure(char32_t cp) const {
    return metrics_.horizontalAdvance(QString::fromUcs4(&cp, 1));
  }
  QFontMetricsF metrics_;
  std::vector<double> known_;
};

}  // namespace

void ListLines::SetLines(const TextLines& lines) {
  beginResetModel();
  lines_ = lines;
  widest_font_.clear();
  endResetModel();
}

int ListLines::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ListLines::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return ToQString(lines_[static_cast<std::size_t>(index.row())]);
}

int ListLines::WidestRow(const QFont& font) const {
  const QString key = font.key();
  if (key == widest_font_) return widest_row_;
  widest_font_ = key;
  widest_row_ = 0;
  if (lines_.empty()) return widest_row_;
  LetterWidths letters(font);
  std::vector<double> estimates(lines_.size());
  for (std::size_t row = 0; row < lines_.size(); ++row)
    estimates[row] = letters.OfLine(lines_[row]);
  const auto most = std::max_element(estimates.begin(), estimates.end());
  widest_row_ = static_cast<int>(most - estimates.begin());
  // In a fixed-pitch font the sum of the letters is the line's width.
  if (QFontInfo(font).fixedPitch()) return widest_row_;
  // Kerning can narrow a line a good deal, so the line of the widest sum
  // need not be the widest: measure whole, from the widest sum down, every
  // line that could still be wider than the widest measured so far (no
  // font narrows a line to half its letters' widths).
  std::vector<std::pair<double, std::size_t>> candidates;
  for (std::size_t row = 0; row < lines_.size(); ++row) {
    if (estimates[row] * 2 >= *most) candidates.emplace_back(estimates[row], row);
  }
  std::sort(candidates.begin(), candidates.end(), std::greater<>());
  const QFontMetrics metrics(font);
  std::unordered_set<std::string_view> measured;
  int widest = -1;
  for (const auto& [estimate, row] : candidates) {
    if (widest >= 0 && estimate * kWiderThanLetters + kRoundingPixels <= widest) break;
    const std::string_view line = lines_[row];
    if (!measured.insert(line).second) continue;
    if (const int width = metrics.horizontalAdvance(ToQString(line)); width > widest) {
      widest = width;
      widest_row_ = static_cast<int>(row);
    }
  }
  return widest_row_;
}

QSize UniformRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const auto* lines = static_cast<const ListLines*>(index.model());
  return QStyledItemDelegate::sizeHint(option, lines->index(lines->WidestRow(option.font)));
}

}  // namespace ui::qt
