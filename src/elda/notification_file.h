// The insured-person notification file ".VR": the lead record, one
// notification record of the kind chosen ("M3", "M4", "M6", "M8", "M9",
// "S3", "S4") and the trailer, each 619 characters, built from the texts
// of the notification panel and the employee window.
#ifndef VODRIX_ELDA_NOTIFICATION_FILE_H_
#define VODRIX_ELDA_NOTIFICATION_FILE_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "elda/elda_frame.h"
#include "elda/field_table.h"
#include "platform/clock.h"
#include "platform/result.h"

namespace elda {

inline constexpr int kNotificationRecordLength = 619;

inline constexpr char kNotificationSvNumberText[] =
    "Geben Sie bitte eine gültige Sozialversicherungsnummer (SV-Nr) ein!";
inline constexpr char kNotificationChooseText[] =
    "A C H T U N G :  wählen Sie bitte einen Dienstnehmer und die \"Art der Meldung\" aus!";
inline constexpr char kNotificationFailedText[] =
    "Bei der Erstellung der Daten ist ein Fehler aufgetreten, starten Sie das Programm bitte "
    "neu!";
inline constexpr char kNotificationOpenFolderQuestion[] =
    "tarvello hat ELDA-Daten erstellt. Wollen Sie den Ordner jetzt öffnen um die Daten mit "
    "\"ELDA Software\" zu übermitteln? Prüfen Sie dann bitte die Meldebestätigung von ELDA!";

// The texts of the employee window and the panel that the notification
// shows, as they stand when the file is made (the panel's greyed fields
// already blank).
struct NotificationInput {
  std::string kind;            // DN_Satzart
  std::string pers_nr;         // PersNrEdit
  std::string fam_name;        // FamNameEdit
  std::string first_name;      // VornameEdit
  std::string sv_nr;           // SVNrEdit as typed
  std::string refu;            // mREFUedit
  std::string refv;            // mREFVedit
  bool marginal = false;       // GeringfCheckBox
  bool free_contract = false;  // freierDNcheckBox
  bool bmvg = false;           // BMVGcheckBox
  std::string adat, nsge, rdat, zuge, ebsv, agrd, sagr, keab, kebi, ueab, uebi, bvab, bven, nsga;
  platform::DateTime now;  // taken once when the file is made
};

// The digits of a social-insurance number text ("1234 150385" gives
// "1234150385"); the file shows no other character of it.
std::string SvNumberDigits(std::string_view sv_nr);

// base + "_P_" + personnel number + "_" + the family name trimmed and cut
// or filled with "_" to five characters + "_" + kind + ".VR". A character
// that cannot stand in a file name (\ / : * ? " < > |, a control
// character) and a "." that would end a part become "_".
std::string NotificationFileName(const std::string& base, const NotificationInput& in);

// The reference of the notification: the family name filled with "-" to
// ten, "-VR-", the personnel number with "0" to four, "-", year, month and
// day, "-", hour, minute and second, the numbers without leading zeros.
std::string NotificationReference(std::string_view fam_name, std::string_view pers_nr,
                                  const platform::DateTime& now);

// The date of birth of the record: the digits of NSGA when they are more
// than four (blank-filled to eight), else DDMM, century and YY from the
// digits of the insurance number ("19" for a year above 30); nothing when
// the number has fewer than ten digits.
std::optional<std::string> NotificationBirthDate(std::string_view nsga, std::string_view sv_nr);

// The file's bytes (Windows-1252, CR LF between the records, none after
// the trailer). Fails with DoesNotFitText for a value too long for its
// field, and with kNotificationFailedText when no date of birth results.
platform::Result<std::string> BuildNotificationFile(const EldaFrame& frame,
                                                    const NotificationInput& in);

}  // namespace elda

#endif  // VODRIX_ELDA_NOTIFICATION_FILE_H_
