/*
 * Decides what leaving the old-style group box does. The typed text is kept only if it is one of
 * the accepted codes; otherwise it becomes "A1". The resulting code is then searched in three more
 * lists, which set the worker tick, the marginal tick and the levy question independently. Every
 * search compares exactly, case included, over constant arrays.
 */
#include "calc/insurance/contribution_groups.h"

#include <algorithm>
#include <array>

namespace calc {
namespace {

// Codes the box accepts, the separator "-" among them; any other text, including a code in another
// case, falls back to "A1".
constexpr std::array<std::string_view, 164> kAccepted = {
    "-",    "A1",   "A1a",  "H1",   "H1a",  "J1",   "J1a",  "A2",   "A13",  "L2r",   "A2u",  "J3u",
    "A4u",  "A3u",  "L3ru", "L4ru", "A1l",  "H1l",  "J1l",  "A2l",  "A13l", "A2lu",  "A4lu", "D1",
    "X1",   "Y1",   "D1e",  "X1e",  "Y1e",  "D1p",  "D3pu", "X1p",  "Y1p",  "NKand", "D2",   "D2p",
    "M2r",  "D2u",  "D4u",  "D2eu", "D4eu", "D2pu", "D4pu", "M4ru", "M1r",  "Y1r",   "M2ru", "L1r",
    "J1r",  "L2ru", "N21r", "R21r", "S21r", "N14",  "N24",  "L14",  "M24",  "N22r",  "N22u", "N23u",
    "N14u", "N24u", "N72",  "N74",  "L14u", "M24u", "A8y",  "A7y",  "A4y",  "A3y",   "A8v",  "A7v",
    "A4v",  "A3v",  "D8b",  "D7b",  "D4b",  "D3b",  "D7w",  "D8w",  "D8l",  "D7l",   "D4l",  "D3l",
    "N12o", "N13o", "K22",  "K23u", "G22p", "G23u", "A11",  "A12u", "A12",  "A13u",  "A11l", "A22u",
    "A12l", "A23u", "D2x",  "D4xu", "A2au", "A2a",  "A4au", "A1p",  "J1p",  "A2pu",  "A2p",  "A4pu",
    "A1t",  "J1t",  "A2tu", "A2t",  "A4tu", "A2o",  "A4z",  "A6p",  "A7pu", "Q15",   "Q15u", "D1t",
    "Y1t",  "D2tu", "D2t",  "D4tu", "D2k",  "D2o",  "D3c",  "D3u",  "D4z",  "D6",    "D7u",  "D7",
    "Q25",  "Q25u", "G12p", "G13u", "N13x", "N22p", "N13u", "N23c", "P11p", "P12u",  "P12p", "P13u",
    "T22",  "T23u", "Z22",  "Z23u", "A3lu", "N23a", "A3z",  "A3x",  "D3z",  "D3x",   "D3j",  "N14k",
    "N14o", "N24k", "N24o", "L14k", "L14o", "M24k", "M24o", "D3w"};

// Codes that tick the worker box. "A1" is among them, so a rejected text also comes out as a
// worker.
constexpr std::array<std::string_view, 37> kWorker = {
    "A1",  "A1a",  "H1",   "H1a", "J1",  "J1a", "A2",  "A13",  "L2r",  "A2u",  "J3u", "A4lu", "A4u",
    "A3u", "L4ru", "L3ru", "A1l", "H1l", "J1l", "A2l", "A13l", "A2lu", "A8y",  "A7y", "A4y",  "A3y",
    "A8v", "A7v",  "A4v",  "A3v", "A3z", "A3x", "N14", "N14u", "L14",  "A3lu", "L14u"};

// Marginal codes. Some of them, such as N14, are also workers.
constexpr std::array<std::string_view, 10> kMarginal = {"N14",  "N14u", "L14", "L14u", "N24",
                                                        "N24u", "N72",  "N74", "M24",  "M24u"};

// Levy-exempt codes, which set the question. Several are also worker or marginal codes.
constexpr std::array<std::string_view, 39> kLevyExempt = {
    "N14", "N14u", "N24", "N24u", "L14", "M24",  "L14u", "M24u", "N12o", "N13o",
    "A8y", "A7y",  "A4y", "A3y",  "A8v", "A7v",  "A4v",  "A3v",  "D8b",  "D7b",
    "D4b", "D3b",  "D8w", "D8l",  "D7l", "D4l",  "D3l",  "D7w",  "D3w",  "A2o",
    "A6p", "A7pu", "D2k", "D2o",  "D2x", "D4xu", "D3c",  "D6",   "D7u"};

// The template on the size lets one helper search arrays of any length.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view group) {
  return std::find(list.begin(), list.end(), group) != list.end();
}

}  // namespace

OldGroupExit LeaveOldContributionGroup(std::string_view text) {
  OldGroupExit out;
  // The later checks read out.group, not the text, so a replaced text is judged as "A1".
  out.group = Contains(kAccepted, text) ? std::string(text) : "A1";
  out.worker = Contains(kWorker, out.group);
  out.marginal = Contains(kMarginal, out.group);
  if (Contains(kLevyExempt, out.group)) out.question = kLevyExemptQuestion;
  return out;
}

}  // namespace calc
