// Everything a program needs to run with real windows: the Qt application,
// the backend that renders the forms, the dialogs and the printer.
#ifndef VODRIX_UI_QT_QT_FRONT_END_H_
#define VODRIX_UI_QT_QT_FRONT_END_H_

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_printer.h"

class QApplication;

namespace ui::qt {

// Whether Qt can show windows here: a display ($DISPLAY, $WAYLAND_DISPLAY)
// or an explicitly chosen platform ($QT_QPA_PLATFORM).
bool DisplayAvailable();
// The line shown instead of a Qt error when there is no display.
inline constexpr char kNoDisplayMessage[] =
    "Keine grafische Anzeige gefunden: Das Programm braucht eine Anzeige (DISPLAY oder "
    "WAYLAND_DISPLAY ist nicht gesetzt).";
// The line shown when the display the environment names does not answer,
// naming the variables that were tried.
std::string DisplayUnreachableMessage();

// The Qt application alone, for runs that bring their own backend, dialogs
// and printer (the driver's scripted runs).
class QtApplicationScope {
 public:
  // When the font configuration, read beside the application's making,
  // must be complete: on return from the constructor, or only when
  // AwaitFontConfiguration() is called (before Qt first uses a font).
  enum class FontConfiguration { kReadyOnReturn, kAwaitedLater };

  // Creates the Qt application. When Qt can use no display (a stale
  // DISPLAY or WAYLAND_DISPLAY), prints DisplayUnreachableMessage() to
  // standard error and ends the process with exit code 1 instead of Qt's
  // abort. Qt's own messages of the start are held back until it stands.
  QtApplicationScope(int& argc, char** argv,
                     FontConfiguration fonts = FontConfiguration::kReadyOnReturn);
  ~QtApplicationScope();

  // Returns when the font configuration has been read.
  void AwaitFontConfiguration();

 private:
  std::thread font_configuration_;
  std::unique_ptr<QApplication> app_;
};

class QtFrontEnd {
 public:
  // Creates the Qt application; call only when DisplayAvailable(). The
  // theme icons `start_icons`, which the program's first windows and
  // messages show, are looked up beside its start (QtBackend::StartWarmUp).
  QtFrontEnd(int& argc, char** argv, std::vector<std::string> start_icons = {});
  ~QtFrontEnd();

  QtBackend& backend() { return *backend_; }
  QtDialogs& dialogs() { return *dialogs_; }
  QtPrinter& printer() { return *printer_; }

 private:
  QtApplicationScope app_;
  std::unique_ptr<QtBackend> backend_;
  std::unique_ptr<QtPrinter> printer_;
  std::unique_ptr<QtDialogs> dialogs_;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_FRONT_END_H_
