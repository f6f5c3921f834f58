#include "ui/qt/tool_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui::qt {
namespace {

const std::vector<std::string> kViewerBar = {
    "Bericht an den Drucker senden",
    "Bericht als PDF speichern, mit Acrobat Reader öffnen und drucken",
    "Bericht mit Web-Browser (HTML) öffnen",
    "Bericht schließen",
    "gescannte Buchungsbelege anzeigen",
};

TEST(ToolLabelTest, PicksAWordThatTellsTheButtonApart) {
  struct Case {
    std::string hint;
    std::vector<std::string> bar;
    std::string label;
  } cases[] = {
      // "Bericht" begins most hints of the bar and tells nothing.
      {kViewerBar[0], kViewerBar, "Drucker"},
      {kViewerBar[1], kViewerBar, "PDF"},
      // Long words are cut at their hyphen, else after eight characters.
      {kViewerBar[2], kViewerBar, "Web"},
      {kViewerBar[4], kViewerBar, "Buchungs."},
      // Without a capitalised word the first remaining word.
      {kViewerBar[3], kViewerBar, "schließen"},
      // Umlauts count as one character each.
      {"Überweisungsliste drucken", {}, "Überweis."},
      // A lone dash is no word; a capital inside a word counts.
      {"mBGM - Monatliche Beitragsgrundlagenmeldung", {}, "mBGM"},
      // When every word begins several hints, the hint's own first word.
      {"Kalender", {"Kalender", "Kalender"}, "Kalender"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolLabel(c.hint, c.bar), c.label) << c.hint;
}

}  // namespace
}  // namespace ui::qt
