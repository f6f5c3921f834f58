/*
 * Maps main commands to the folder, shipped document or web page they open, and runs that opening.
 * OpenTargetFor is a plain lookup by command. RunOpenTarget asks it, dispatches on Kind to the
 * matching opener, and only when that opener reports success appends the target's protocol entry.
 * Only the portal targets carry such an entry.
 */
#include "shell/main_window/open_targets.h"

#include "app/web_addresses.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue_links.h"
#include "store/data_folder/protocol_actions.h"

namespace shell {
namespace {

using C = MainCommand;
using K = OpenTarget::Kind;

// Names are relative to the data directory and may use "\\" between folders. The tests expect them
// launched as the matching path below the data directory.
OpenTarget Document(const char* name) { return {K::kDocument, name, ""}; }
OpenTarget Page(std::string address) { return {K::kWebPage, std::move(address), ""}; }
OpenTarget Portal(std::string address) {
  // Both portal commands, including the one opening another site, write the same entry, built from
  // the kEldaHost root address. The test shows that host follows a setting.
  const std::string entry = store::EldaPortalAction(app::HttpsAddress(app::kEldaHost, "/"));
  return {K::kWebPage, std::move(address), entry};
}

}  // namespace

// Commands absent from this switch open no such target and yield nullopt.
std::optional<OpenTarget> OpenTargetFor(MainCommand command) {
  switch (command) {
    // Folder targets are relative to the data directory as well.
    case C::kEldaFolder:
      return OpenTarget{K::kFolder, "ELDA", ""};
    case C::kForms:
      return OpenTarget{K::kFolder, "Formulare", ""};
    case C::kManual:
      return Document(kManualDocument);
    case C::kNotificationHelp:
      return Document("HTML\\VersichertenMeldungElda.pdf");
    case C::kEldaErrorCodes:
      return Document("EldaFehlerCodes.xls");
    case C::kDataProtectionManual:
      return Document("HTML\\DSGVO_Handbuch.pdf");
    case C::kMbgmManual:
      return Document("HTML\\mBGM.pdf");
    case C::kMappingExamples:
      return Document("HTML\\BEISPIELE_Mapping.pdf");
    case C::kClearingExamples:
      return Document("HTML\\BEISPIELE_Fehlermeldungen.pdf");
    case C::kMappingExcel:
      return Document("MappingTabelleExcel.xls");
    case C::kMappingPdf:
      return Document("HTML\\MappingTabelle.pdf");
    case C::kEldaOnline:
      return Portal(app::HttpsAddress(app::kEldaHost, "/"));
    case C::kWebeku:
      return Portal(app::HttpsAddress(app::kSocialInsuranceHost, "/webeku"));
    case C::kAuthorityForms:
      return Page(app::HttpsAddress(app::kServicePortalHost,
                                    "/Portal.Node/usp/public/formularsuche/start"));
    case C::kSozDok:
      return Page(app::HttpsAddress(app::kSozDokHost, "/"));
    case C::kMbgmSupport:
      return Page(MakerPage("OnlineSupport_mBGM.htm"));
    case C::kSupport:
      return Page(MakerPage("Support.htm"));
    case C::kOrder:
      return Page(MakerPage("Kontakt.htm"));
    case C::kUpdatesOnline:
      return Page(MakerPage("Updates.htm"));
    case C::kHomePage:
      return Page(MakerHomePage());
    default:
      return std::nullopt;
  }
}

bool RunOpenTarget(Program& program, MainCommand command) {
  const auto target = OpenTargetFor(command);
  // False tells the caller the command was not handled here.
  if (!target) return false;
  bool opened = false;
  switch (target->kind) {
    case K::kFolder:
      opened = OpenFolder(program, target->target);
      break;
    case K::kDocument:
      opened = OpenDataDocument(program, target->target);
      break;
    case K::kWebPage:
      opened = OpenWebPage(program, target->target);
      break;
  }
  // A failed opening writes no entry, and targets with an empty entry never write one.
  if (opened && !target->protocol_entry.empty()) ProtocolAction(program, target->protocol_entry);
  // True even when the opener failed, because the command was handled and the failure is left to
  // the launcher.
  return true;
}

}  // namespace shell
