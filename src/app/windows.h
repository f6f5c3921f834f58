// The current instance of every window of the payroll program, under the
// windows' own names. Windows created anew at each opening replace their
// entry; earlier instances stay alive (kept by the program) until the
// program ends. The window classes are only declared here, so a window
// reaches another through this registry without building against the
// library that holds it.
#ifndef VODRIX_APP_WINDOWS_H_
#define VODRIX_APP_WINDOWS_H_

#include <functional>
#include <utility>

namespace shell {
class THauptmenue;
class TWartenForm;
class TDatenForm;
class TDGAdatenForm;
class TBuchgBelegForm;
class TPasswordDlg;
class TVideosForm;
class TStartAssistentForm;
class TDatOpenForm;
class TAdresseForm;
class TEditElUeForm;
class THilfeForm;
}  // namespace shell

namespace reports {
class TKalenderForm;
class TDZForm;
class TPDFSpeichernUnterForm;
class TPDFvorbereitenForm;
class TsendenAnDruckerForm;
class TDruckansichtL16_2007Form;
class TRueckVerrAV56Form;
class TPDFAuswahlForm;
class TDruckShowForm;
class TDruOptForm;
}  // namespace reports

namespace payroll {
class TUrlaubsAbfindungForm;
class TTagesLohnsteuerForm;
class TPersFormLohnarten;
class TTeilGehaltForm;
class TSonderzahlungForm;
class TPersForm;
}  // namespace payroll

namespace app {

// A window that the start does not build: its maker builds it when it is
// first reached, so a start does not pay for what the user may never open.
template <typename T>
class LazyWindow {
 public:
  void SetMaker(std::function<T*()> maker) { maker_ = std::move(maker); }
  // The window, built now when it was not yet; null without a maker.
  T* get() {
    if (window_ == nullptr && maker_) window_ = maker_();
    return window_;
  }
  T& operator*() { return *get(); }
  T* operator->() { return get(); }
  bool built() const { return window_ != nullptr; }

 private:
  std::function<T*()> maker_;
  T* window_ = nullptr;
};

struct Windows {
  shell::THauptmenue* Hauptmenue = nullptr;
  shell::TWartenForm* WartenForm = nullptr;
  reports::TKalenderForm* KalenderForm = nullptr;
  shell::TDatenForm* DatenForm = nullptr;
  reports::TDZForm* DZForm = nullptr;
  shell::TDGAdatenForm* DGAdatenForm = nullptr;
  payroll::TUrlaubsAbfindungForm* UrlaubsAbfindungForm = nullptr;
  payroll::TTagesLohnsteuerForm* TagesLohnsteuerForm = nullptr;
  shell::TBuchgBelegForm* BuchgBelegForm = nullptr;
  reports::TPDFSpeichernUnterForm* PDFSpeichernUnterForm = nullptr;
  reports::TPDFvorbereitenForm* PDFvorbereitenForm = nullptr;
  reports::TsendenAnDruckerForm* sendenAnDruckerForm = nullptr;
  payroll::TPersFormLohnarten* PersFormLohnarten = nullptr;
  shell::TPasswordDlg* PasswordDlg = nullptr;
  reports::TDruckansichtL16_2007Form* DruckansichtL16_2007Form = nullptr;
  reports::TRueckVerrAV56Form* RueckVerrAV56Form = nullptr;
  payroll::TTeilGehaltForm* TeilGehaltForm = nullptr;
  payroll::TSonderzahlungForm* SonderzahlungForm = nullptr;
  reports::TPDFAuswahlForm* PDFAuswahlForm = nullptr;
  shell::TVideosForm* VideosForm = nullptr;
  shell::TStartAssistentForm* StartAssistentForm = nullptr;
  reports::TDruckShowForm* DruckShowForm = nullptr;
  reports::TDruOptForm* DruOptForm = nullptr;
  LazyWindow<payroll::TPersForm> PersForm;  // reads the employee file when built
  shell::TDatOpenForm* DatOpenForm = nullptr;
  shell::TAdresseForm* AdresseForm = nullptr;
  shell::TEditElUeForm* EditElUeForm = nullptr;
  shell::THilfeForm* HilfeForm = nullptr;
};

}  // namespace app

#endif  // VODRIX_APP_WINDOWS_H_
