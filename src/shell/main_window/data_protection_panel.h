// The data-protection deletion of the main window ("DSGVO Daten löschen"):
// a panel with a date picker that deletes the current employer's payroll
// records up to the chosen month, after a question naming their number.
// Employee records, the protocol and every other file stay.
#ifndef VODRIX_SHELL_MAIN_WINDOW_DATA_PROTECTION_PANEL_H_
#define VODRIX_SHELL_MAIN_WINDOW_DATA_PROTECTION_PANEL_H_

#include <string>

#include "ui/controls/controls.h"

namespace shell {

class Program;

inline constexpr char kNothingToDeleteText[] = "Keine zu löschenden Daten gefunden.";

// "Sind Sie sicher, dass Sie " + count + " Abrechnungsdaten des
// ausgewählten Dienstgebers löschen wollen?"
std::string DataDeletionQuestion(int count);

// The controls live on the main window's DSGVO_Panel.
class DataProtectionPanel {
 public:
  DataProtectionPanel(Program& program, ui::Panel& panel);

  // The menu item: proposes 31 December seven years before today's year
  // and shows the panel at its place.
  void Open();

  ui::Label Label45;
  ui::Label Label44;
  ui::DatePicker DateTimePicker1;
  ui::Button Button7;  // "LÖSCHEN"
  ui::Button Button8;  // "Abbrechen"

 private:
  // Counts the records up to the chosen month, asks, and on "Ja" takes the
  // payroll marker, protocols and deletes. A payroll file that cannot be
  // read is named with why, not told as nothing found. The panel hides in
  // every case.
  void Button7Click();
  void DeleteUpTo(int period);
  // Its work under the payroll marker, which DeleteUpTo removes after it
  // on every path, naming one that stays.
  void DeleteUnderMarker(int period);

  Program& program_;
  ui::Panel& panel_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_DATA_PROTECTION_PANEL_H_
