// The rules of the insured-person notification panel that need no window:
// the field states each notification kind gives, the codes the panel's
// lists give, the exit rules of its date and text fields and today's date
// as the "heute" buttons write it.
#ifndef VODRIX_PAYROLL_PANELS_ELDA_PANEL_RULES_H_
#define VODRIX_PAYROLL_PANELS_ELDA_PANEL_RULES_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/result.h"
#include "ui/controls/control.h"

namespace payroll {

// yellow: an entry is expected; normal: optional; grey: not applicable,
// the notification writer blanks the field.
enum class EldaFieldState { kYellow, kNormal, kGrey };

inline constexpr ui::Color kEldaYellow = 0x0082FFFF;
inline constexpr ui::Color kEldaNormal = 0xFFFFFF;  // the system window colour
inline constexpr ui::Color kEldaGrey = 0xF0F0F0;    // the system button face
ui::Color EldaStateColor(EldaFieldState state);

// The shown fields whose state the kind decides, in the panel's order
// ("ComboBox4" stands for ZUGE, "ComboBox5" for AGRD).
std::span<const std::string_view> EldaStatedFields();
// The state of a stated field before the first kind change.
EldaFieldState EldaFormState(std::string_view field);
// The state the reset of the states gives; nothing where it leaves the
// field as it is.
std::optional<EldaFieldState> EldaDefaultState(std::string_view field);
// The state the rules of `kind` leave after that reset; nothing where they
// leave the field as it is, and for a kind that is none of the seven.
std::optional<EldaFieldState> EldaKindState(std::string_view kind, std::string_view field);

// The kind a picked item of "Art der Meldung" gives: its first two
// characters when it is longer than five; nothing otherwise.
std::optional<std::string> NotificationKindOfItem(std::string_view item);
// The code a picked item of a code list gives: its first two characters
// when it is longer than five, else two blanks.
std::string CodeOfItem(std::string_view item);

// "'<text>' ist kein gültiges Datum".
std::string NotADateText(std::string_view text);

// A date text read as day.month.year (a year of one or two digits lies
// within the 50 years before and after `this_year`, a missing year is
// `this_year`) and written TT.MM.JJJJ. Empty, blank and "0" give an empty
// text. Fails with NotADateText for anything else.
platform::Result<std::string> NormalizeDateText(std::string_view text, int this_year);
// The first step of ADAT's exit rule: a text starting "00" gets "1" as its
// second character (day 00 is the first of the month).
std::string DayZeroToFirst(std::string_view text);
// Every ";" becomes ",", so the text cannot break the ";"-separated store.
std::string SemicolonToComma(std::string_view text);
// TT.MM.JJJJ.
std::string TodayDotted(const platform::DateTime& now);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_ELDA_PANEL_RULES_H_
