/*
 * Runs the main window's data-protection deletion panel. DeleteUpTo first counts the current
 * employer's payroll records up to the chosen period without erasing, asks for confirmation and
 * takes the payroll marker. DeleteUnderMarker then checks that the file can be rewritten, writes
 * the protocol entry and only after that erases. Each step returns early on failure, and every
 * store reply's messages are shown through ShowReply.
 */
#include "shell/main_window/data_protection_panel.h"

#include "app/protocol_entry.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol_actions.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/lock_marker.h"

namespace shell {
namespace {

// A store reply's texts: errors for a failure, else information.
template <typename T>
void ShowReply(Program& program, const store::StoreReply<T>& reply) {
  // All messages of one reply are shown as errors or all as information, depending on its status;
  // an empty list shows nothing.
  for (const std::string& message : reply.messages) {
    if (reply.status == store::StoreStatus::kFailed) {
      program.dialogs().Error(message);
    } else {
      program.dialogs().Info(message);
    }
  }
}

}  // namespace

std::string DataDeletionQuestion(int count) {
  return "Sind Sie sicher, dass Sie " + std::to_string(count) +
         " Abrechnungsdaten des ausgewählten Dienstgebers löschen wollen?";
}

DataProtectionPanel::DataProtectionPanel(Program& program, ui::Panel& panel)
    : Label45(&panel, "Label45", "  DSGVO Daten löschen                              "),
      Label44(&panel, "Label44", "Abrechnungsdaten löschen bis zum"),
      DateTimePicker1(&panel, "DateTimePicker1"),
      Button7(&panel, "Button7", "LÖSCHEN"),
      Button8(&panel, "Button8", "Abbrechen"),
      program_(program),
      panel_(panel) {
  Label45.SetBounds(0, 0, 409, 24);
  Label45.SetColor(ui::kClGray);
  Label45.SetFontColor(ui::kClWhite);
  Label44.SetBounds(24, 48, 250, 16);
  DateTimePicker1.SetBounds(24, 72, 186, 24);
  Button7.SetBounds(24, 144, 120, 33);
  Button8.SetBounds(264, 144, 120, 33);
  Button7.OnClick([this] { Button7Click(); });
  Button8.OnClick([this] { panel_.SetVisible(false); });
}

void DataProtectionPanel::Open() {
  // Defaults to 31 December seven years back: with today in 2024, that is 2017-12-31.
  DateTimePicker1.SetDate({program_.clock().Now().year - 7, 12, 31});
  panel_.SetBounds(440, 168, 409, 209);
  panel_.SetVisible(true);
}

void DataProtectionPanel::Button7Click() {
  const ui::Date& chosen = DateTimePicker1.date();
  // The period is year*100+month, so 31 December 2017 becomes 201712 and the day is dropped.
  DeleteUpTo(chosen.year * 100 + chosen.month);
  // The panel hides after every attempt, whether or not anything was deleted.
  panel_.SetVisible(false);
}

void DataProtectionPanel::DeleteUpTo(int period) {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  // The first pass only counts (confirm and erase false), so the user sees the number before
  // anything changes.
  const auto counted = store::DeletePayrollUpTo(fs, base, store::kPayrollExtension, period,
                                                /*confirm=*/false, /*erase=*/false);
  ShowReply(program_, counted);
  // Its messages were already shown as errors by ShowReply.
  if (counted.status == store::StoreStatus::kFailed) return;
  // A file that could not be read was not counted: that is no "nothing
  // found".
  if (!counted.done()) {
    program_.dialogs().Info(
        store::UnavailableText(fs, store::RecordFileName(base, store::kPayrollExtension)));
    return;
  }
  if (counted.value == 0) {
    program_.dialogs().Info(kNothingToDeleteText);
    return;
  }
  if (!program_.dialogs().Confirm(DataDeletionQuestion(counted.value))) return;
  // The marker is taken only after the user confirms, and it is held while DeleteUnderMarker runs.
  auto marker = store::TakeMarkers(fs, base, {store::kMarkerPayroll}, store::kMarkerTextData);
  if (!marker) {
    program_.dialogs().Info(marker.message());
    return;
  }
  DeleteUnderMarker(period);
  // Told now: the marker refuses the next save as another user's work.
  for (const std::string& failure : marker->Release()) {
    program_.dialogs().Info(store::MarkerLeftText(failure, store::kPayrollMarkerTexts));
  }
}

void DataProtectionPanel::DeleteUnderMarker(int period) {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  // Neither is protocolled a deletion that cannot be made (another
  // program saving into the file), nor made one that cannot be
  // protocolled.
  const auto ready = store::ReadyToRewrite(
      fs, {{store::RecordFileName(base, store::kPayrollExtension), store::kPayrollRecordSize}});
  ShowReply(program_, ready);
  if (!ready.done()) return;
  // ProtocolAction also receives kDataNotDeletedText; when it returns false, nothing is erased.
  if (!app::ProtocolAction(program_, store::DataDeletionAction(period), app::kDataNotDeletedText)) {
    return;
  }
  // The second pass, with confirm and erase true, removes the records of the same period.
  const auto deleted = store::DeletePayrollUpTo(fs, base, store::kPayrollExtension, period,
                                                /*confirm=*/true, /*erase=*/true);
  ShowReply(program_, deleted);
}

}  // namespace shell
