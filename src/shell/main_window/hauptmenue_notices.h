// What the main window tells at its first showing: its title by the
// program's year, and the notices about updates by the date of the run
// (the question about the next year's update, the yellow notice panel and
// the reminder to check for corrections).
#ifndef VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_NOTICES_H_
#define VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_NOTICES_H_

#include <string>

#include "platform/clock.h"

namespace shell {

inline constexpr char kCheckCorrectionsText[] =
    "Prüfen Sie bitte Ihre Software auf laufende Aktualisierungen und Korrekturen!";

struct MonthNotices {
  // The question about the update for tax year + 1: December of the tax
  // year or later, January of a later year.
  bool ask_update = false;
  // The notice panel turns yellow: January, February, March, April, May
  // and September of any year.
  bool panel_yellow = false;
  // kCheckCorrectionsText: February, March and April of any year.
  bool check_corrections = false;

  bool operator==(const MonthNotices&) const = default;
};

MonthNotices MonthNoticesFor(const platform::DateTime& today, int tax_year);

// "HINWEIS: Aufgrund gesetzlicher Bestimmungen ..." naming tax_year + 1.
std::string UpdateQuestionText(int tax_year);
// The information shown on "Ja" to the update question, with the maker's
// web and mail addresses.
std::string UpdateInfoText();

// What differs in the main window between the current and the previous
// year's program.
struct MainWindowEdition {
  std::string title;         // the window title set at first showing
  std::string update_page;   // the maker's page of corrections (panel click)
  bool current_year = true;  // shows Label53 and the shapes, hides the bevels
};
MainWindowEdition MainWindowEditionFor(int tax_year);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_NOTICES_H_
