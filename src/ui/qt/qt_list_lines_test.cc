#include "ui/qt/qt_list_lines.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/qt/qt_test_app.h"

namespace ui::qt {
namespace {

QFont FontOf(const char* family) {
  QFont font(family);
  font.setPointSize(8);
  return font;
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(ListLinesTest, HoldsEachLineAsItsText) {
  QtTestApp qt;
  ListLines lines;
  lines.SetLines({"Müller", "", "€ 12,00"});
  ASSERT_EQ(lines.rowCount(), 3);
  EXPECT_EQ(lines.data(lines.index(0), Qt::DisplayRole).toString(), QString("Müller"));
  EXPECT_EQ(lines.data(lines.index(1), Qt::DisplayRole).toString(), QString());
  EXPECT_EQ(lines.data(lines.index(2), Qt::DisplayRole).toString(), QString("€ 12,00"));
  lines.SetLines({"neu"});
  ASSERT_EQ(lines.rowCount(), 1);
  EXPECT_EQ(lines.data(lines.index(0), Qt::DisplayRole).toString(), QString("neu"));
}

// The widest row is the one the font draws widest, not the one of the
// most letters nor the one whose letters' widths add up to the most:
// kerning draws "AV" narrower than its letters, "AB" not.
TEST(ListLinesTest, FindsTheRowTheFontDrawsWidest) {
  struct Case {
    const char* what;
    const char* family;
    std::size_t lines;
    std::string filler;
    std::string other;  // stands before the widest line
    std::string widest;
  };
  const Case cases[] = {
      {"short list, proportional", "DejaVu Sans", 40, "x", Repeat("i", 200), Repeat("W", 120)},
      {"long list, proportional", "DejaVu Sans", 3000, "x", Repeat("i", 200), Repeat("W", 120)},
      {"long list, fixed pitch", "Courier New", 3000, Repeat("-", 200), Repeat("W", 200),
       Repeat("i", 201)},
      {"long list, kerned", "Arial", 3000, "x", Repeat("AV", 52), Repeat("AB", 50)},
      {"short list, kerned", "Arial", 40, "x", Repeat("AV", 52), Repeat("AB", 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QtTestApp qt;
    const QFont font = FontOf(c.family);
    const QFontMetrics metrics(font);
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(c.widest)),
              metrics.horizontalAdvance(QString::fromStdString(c.other)));
    std::vector<std::string> items(c.lines, c.filler);
    items[c.lines / 3] = c.other;
    items[c.lines / 2] = c.widest;
    ListLines lines;
    lines.SetLines(ui::TextLines(items));
    EXPECT_EQ(lines.WidestRow(font), static_cast<int>(c.lines / 2));
  }
}

// The widest row found for one font is not kept for another.
TEST(ListLinesTest, EachFontFindsItsOwnWidestRow) {
  QtTestApp qt;
  std::vector<std::string> items(3000, "x");
  items[100] = Repeat("W", 200);
  items[200] = Repeat("i", 201);
  ListLines lines;
  lines.SetLines(ui::TextLines(items));
  EXPECT_EQ(lines.WidestRow(FontOf("Courier New")), 200);
  EXPECT_EQ(lines.WidestRow(FontOf("DejaVu Sans")), 100);
  EXPECT_EQ(lines.WidestRow(FontOf("Courier New")), 200);
}

TEST(ListLinesTest, AnEmptyListHasRowNought) {
  QtTestApp qt;
  ListLines lines;
  EXPECT_EQ(lines.rowCount(), 0);
  EXPECT_EQ(lines.WidestRow(FontOf("DejaVu Sans")), 0);
}

}  // namespace
}  // namespace ui::qt
