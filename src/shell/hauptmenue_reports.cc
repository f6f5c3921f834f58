// The report entries of the main window.
#include "reports/dru_opt_form.h"
#include "shell/hauptmenue.h"
#include "shell/program.h"

namespace shell {

void THauptmenue::ShowReportOptionsWindow() { program_.windows().DruOptForm->Show(); }

void THauptmenue::Lohnzettel1Click() { ShowReportOptionsWindow(); }
void THauptmenue::berweisungslisteLohnzettel1Click() { ShowReportOptionsWindow(); }
void THauptmenue::Beitragsnachweisung1Click() { ShowReportOptionsWindow(); }
void THauptmenue::D1Click() { ShowReportOptionsWindow(); }
void THauptmenue::JahreslohnzettelmitFormularL16ab20071Click() { ShowReportOptionsWindow(); }
void THauptmenue::Lohnzettel2Click() { ShowReportOptionsWindow(); }
void THauptmenue::KommunalsteuerJahresbericht1Click() { ShowReportOptionsWindow(); }
void THauptmenue::Betriebssummenblatt1Click() { ShowReportOptionsWindow(); }
void THauptmenue::Lohnkonten1Click() { ShowReportOptionsWindow(); }
void THauptmenue::LohnkontenDetails1Click() { ShowReportOptionsWindow(); }
void THauptmenue::ArbeitsundLohnbesttigung1Click() { ShowReportOptionsWindow(); }
void THauptmenue::MitarbeiterLohnGehaltsliste1Click() { ShowReportOptionsWindow(); }
void THauptmenue::UrlaubsundZeitkonto1Click() { ShowReportOptionsWindow(); }
void THauptmenue::MitarbeiterZeiten1Click() { ShowReportOptionsWindow(); }
void THauptmenue::MitarbeiterAdressen1Click() { ShowReportOptionsWindow(); }
void THauptmenue::MitarbeiterGeburtstagsliste1Click() { ShowReportOptionsWindow(); }
void THauptmenue::PersonalListe1Click() { ShowReportOptionsWindow(); }

}  // namespace shell
