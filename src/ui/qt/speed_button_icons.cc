/*
 * Holds one fixed table that maps a window name and a speed button name to an icon name, and
 * answers lookups by a linear scan of it. Both lookups walk the table in its written order, so the
 * first matching entry decides and names come back in table order. Button names repeat across
 * windows, so a lookup needs both names: SpeedButton1 means media-floppy on Hauptmenue but
 * help-browser on PersForm.
 */
#include "ui/qt/speed_button_icons.h"

#include <algorithm>

namespace ui::qt {
namespace {

// The report buttons look alike on every window.
const std::vector<SpeedButtonIcon> kIcons = {
    {"Hauptmenue", "SpeedButton19", "document-open"},
    {"Hauptmenue", "SpeedButton20", "go-home"},
    {"Hauptmenue", "SpeedButton21", "system-users"},
    {"Hauptmenue", "SpeedButton22", "x-office-document"},
    {"Hauptmenue", "SpeedButton23", "x-office-spreadsheet"},
    {"Hauptmenue", "SpeedButton25", "mail-send-receive"},
    {"Hauptmenue", "SpeedButton26", "x-office-presentation"},
    {"Hauptmenue", "SpeedButton24", "document-print-preview"},
    {"Hauptmenue", "SpeedButton1", "media-floppy"},
    {"Hauptmenue", "SpeedButton27", "x-office-address-book"},
    {"Hauptmenue", "SpeedButton28", "x-office-spreadsheet-template"},
    {"Hauptmenue", "SpeedButton29", "drive-harddisk"},
    {"Hauptmenue", "SpeedButton31", "x-office-calendar"},
    {"Hauptmenue", "SpeedButton32", "accessories-calculator"},
    {"Hauptmenue", "SpeedButton33", "image-x-generic"},
    {"Hauptmenue", "SpeedButton34", "help-browser"},
    {"Hauptmenue", "SpeedButton2", "video-x-generic"},
    {"Hauptmenue", "SpeedButton35", "system-log-out"},

    {"PersForm", "SpeedButton1", "help-browser"},
    {"PersForm", "SpeedButton2", "x-office-calendar"},
    {"PersForm", "SpeedButton3", "accessories-calculator"},
    {"PersForm", "SpeedButton4", "go-jump"},
    {"PersForm", "SpeedButton6", "image-x-generic"},
    {"PersForm", "SpeedButton7", "go-home"},
    {"PersForm", "SpeedButton21", "document-new"},
    {"PersForm", "SpeedButton22", "document-save"},
    {"PersForm", "SpeedButton23", "edit-delete"},
    {"PersForm", "SpeedButton17", "go-first"},
    {"PersForm", "SpeedButton16", "go-previous"},
    {"PersForm", "SpeedButton15", "go-next"},
    {"PersForm", "SpeedButton18", "go-last"},
    {"PersForm", "SpeedButton8", "x-office-document"},
    {"PersForm", "SpeedButton14", "x-office-spreadsheet"},
    {"PersForm", "SpeedButton10", "mail-send-receive"},
    {"PersForm", "SpeedButton11", "x-office-presentation"},
    {"PersForm", "SpeedButton9", "document-print-preview"},
    {"PersForm", "SpeedButton27", "media-floppy"},
    {"PersForm", "SpeedButton12", "x-office-address-book"},
    {"PersForm", "SpeedButton13", "x-office-spreadsheet-template"},
    {"PersForm", "SpeedButton19", "edit-find"},
    {"PersForm", "SpeedButton20", "network-workgroup"},
    {"PersForm", "SpeedButton26", "applications-office"},
    {"PersForm", "SpeedButton33", "video-x-generic"},
    {"PersForm", "SpeedButton5", "system-log-out"},

    {"DruckShowForm", "SpeedButton13", "document-print"},
    {"DruckShowForm", "SpeedButton2", "document-properties"},
    {"DruckShowForm", "SpeedButton11", "document-save-as"},
    {"DruckShowForm", "SpeedButton3", "x-office-document"},
    {"DruckShowForm", "SpeedButton4", "internet-web-browser"},
    {"DruckShowForm", "SpeedButton12", "text-x-generic"},
    {"DruckShowForm", "SpeedButton6", "x-office-spreadsheet"},
    {"DruckShowForm", "SpeedButton5", "process-stop"},
    {"DruckShowForm", "SpeedButton7", "x-office-calendar"},
    {"DruckShowForm", "SpeedButton8", "accessories-calculator"},
    {"DruckShowForm", "SpeedButton9", "help-browser"},
    {"DruckShowForm", "SpeedButton10", "image-x-generic"},

    {"DruckansichtL16_2007Form", "SpeedButton1", "list-add"},
    {"DruckansichtL16_2007Form", "SpeedButton2", "list-remove"},
    {"DruckansichtL16_2007Form", "SpeedButton3", "document-properties"},
    {"DruckansichtL16_2007Form", "SpeedButton4", "process-stop"},
    {"DruckansichtL16_2007Form", "SpeedButton5", "view-fullscreen"},
    {"DruckansichtL16_2007Form", "SpeedButton6", "x-office-calendar"},
    {"DruckansichtL16_2007Form", "SpeedButton7", "accessories-calculator"},
    {"DruckansichtL16_2007Form", "SpeedButton8", "image-x-generic"},
    {"DruckansichtL16_2007Form", "SpeedButton9", "help-browser"},
    {"DruckansichtL16_2007Form", "SpeedButton10", "document-print"},
    {"DruckansichtL16_2007Form", "SpeedButton11", "document-print"},
    {"DruckansichtL16_2007Form", "SpeedButton12", "go-previous"},
    {"DruckansichtL16_2007Form", "SpeedButton13", "go-next"},

    {"DruOptForm", "SpeedButton1", "help-browser"},
    {"DruOptForm", "SpeedButton2", "process-stop"},
    {"DruOptForm", "SpeedButton3", "network-workgroup"},
    {"DruOptForm", "KostenstellenSpeedButton", "applications-office"},
    {"AdresseForm", "SpeedButton1", "help-browser"},
    {"AdresseForm", "SpeedButton2", "process-stop"},
    {"AdresseForm", "SpeedButton3", "network-workgroup"},
    {"DatOpenForm", "SpeedButton1", "process-stop"},
    {"DatOpenForm", "SpeedButton2", "help-browser"},
    {"BuchgBelegForm", "SpeedButton1", "folder-open"},
    {"BuchgBelegForm", "SpeedButton2", "help-browser"},
    {"BuchgBelegForm", "SpeedButton3", "view-refresh"},
    {"BuchgBelegForm", "SpeedButton4", "process-stop"},
    {"PersFormLohnarten", "SpeedButton2", "help-browser"},
    {"PersFormLohnarten", "SpeedButton3", "process-stop"},
    {"TagesLohnsteuerForm", "SpeedButton1", "x-office-calendar"},
    {"TagesLohnsteuerForm", "SpeedButton2", "accessories-calculator"},
    {"TagesLohnsteuerForm", "SpeedButton3", "help-browser"},
    {"UrlaubsAbfindungForm", "SpeedButton1", "x-office-calendar"},
    {"UrlaubsAbfindungForm", "SpeedButton2", "accessories-calculator"},
    {"UrlaubsAbfindungForm", "SpeedButton3", "help-browser"},
};

}  // namespace

// Returns the table itself, built once at namespace scope, so no entry is copied.
const std::vector<SpeedButtonIcon>& SpeedButtonIcons() { return kIcons; }

// Compares each entry until both the window and the button name match. The comparisons are
// std::string against C strings, so they are exact and case-sensitive.
std::string SpeedButtonIconName(const std::string& form, const std::string& button) {
  for (const SpeedButtonIcon& entry : kIcons) {
    // The first match wins: PersForm with SpeedButton22 stops at its entry and yields
    // document-save.
    if (form == entry.form && button == entry.button) return entry.icon;
  }
  // An unknown window or button gives the empty string. No entry in the table has an empty icon,
  // so an empty result only ever means there is no entry.
  return "";
}

// Collects the icons of one window in table order and drops repeats by searching the names
// gathered so far.
std::vector<std::string> SpeedButtonIconNames(const std::string& form) {
  std::vector<std::string> names;
  for (const SpeedButtonIcon& entry : kIcons) {
    // DruckansichtL16_2007Form names document-print for both SpeedButton10 and SpeedButton11, yet
    // it appears once in the result, at the place of the first.
    if (form == entry.form && std::find(names.begin(), names.end(), entry.icon) == names.end()) {
      names.push_back(entry.icon);
    }
  }
  // Empty for a window without entries, including a window name spelled differently, since
  // matching is exact.
  return names;
}

}  // namespace ui::qt
