/*
 * Derives the main window's date- and year-dependent notices and its edition from plain numbers,
 * without touching any window. The window and the tests can therefore call these functions
 * directly with any date.
 */
#include "shell/main_window/hauptmenue_notices.h"

#include "app/web_addresses.h"

namespace shell {
namespace {

// The year of the program that carries the newest tables; the build of
// the year before is the previous-year program.
constexpr int kCurrentTaxYear = 2020;

}  // namespace

MonthNotices MonthNoticesFor(const platform::DateTime& today, int tax_year) {
  MonthNotices notices;
  const int month = today.month;
  // December counts from the tax year on, January only from the following year. For tax year 2020,
  // 31.12.2020 and 15.1.2021 ask, 15.1.2020 does not, and 31.12.2019 does not either.
  notices.ask_update =
      (month == 12 && today.year >= tax_year) || (month == 1 && today.year > tax_year);
  notices.check_corrections = month >= 2 && month <= 4;
  // Yellow covers February to April through check_corrections, plus January, May and September on
  // their own.
  notices.panel_yellow = notices.check_corrections || month == 1 || month == 5 || month == 9;
  return notices;
}

std::string UpdateQuestionText(int tax_year) {
  return "HINWEIS: Aufgrund gesetzlicher Bestimmungen haben sich die "
         "Berechnungsgrundlagen und Datenformate für das Abrechnungs-Jahr " +
         std::to_string(tax_year + 1) +
         " geändert. Wollen Sie sich jetzt über ein Update informieren?";
}

std::string UpdateInfoText() {
  return std::string(
             "Hinweis: Internetverbindung erforderlich! Wenn die nachfolgende "
             "Seite nicht geöffnet wird, informieren Sie sich über ein Update "
             "unter ") +
         app::HostOf(app::kMakerHost) + " oder per e-Mail: " + app::MakerMailAddress();
}

MainWindowEdition MainWindowEditionFor(int tax_year) {
  const std::string year = std::to_string(tax_year);
  // From kCurrentTaxYear on, the title gains " - Lst" and the update page gets "07" after the
  // year. So 2020 yields a page name ending in "202007.htm", while 2019 ends in "2019.htm" and
  // hides the current-year frame.
  if (tax_year >= kCurrentTaxYear) {
    return {"tarvello Lohnverrechnung - Version " + year + " - Lst",
            "Updates_Vodrix_" + year + "07.htm", true};
  }
  return {"tarvello Lohnverrechnung - Version " + year, "Updates_Vodrix_" + year + ".htm", false};
}

}  // namespace shell
