#include "ui/qt/qt_front_end.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ui::qt {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

std::vector<HeldMessage>* g_held = nullptr;

// While the application starts: Qt's fatal "no platform plugin could be
// initialized" means the display did not answer; every other message waits.
void StartMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", DisplayUnreachableMessage().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (g_held != nullptr) g_held->push_back({type, text});
}

}  // namespace

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::string DisplayUnreachableMessage() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
  }
  return "Keine grafische Anzeige erreichbar: Das Programm braucht eine Anzeige, aber die "
         "genannte Anzeige antwortet nicht (" +
         named + ").";
}

QtApplicationScope::QtApplicationScope(int& argc, char** argv, FontConfiguration fonts) {
  // Reading the font configuration (dozens of files and caches) is most
  // of the first text's cost. Fontconfig's own initialisation is safe on
  // any thread and the application's making touches no font, so it runs
  // beside it; Qt's font database, which uses it, stays on this thread.
  font_configuration_ = std::thread([] { (void)FcInit(); });
  std::vector<HeldMessage> held;
  g_held = &held;
  const QtMessageHandler previous = qInstallMessageHandler(StartMessages);
  app_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  g_held = nullptr;
  for (const HeldMessage& m : held) {
    const QMessageLogContext context;
    qt_message_output(m.type, context, m.text);
  }
  if (fonts == FontConfiguration::kReadyOnReturn) AwaitFontConfiguration();
}

QtApplicationScope::~QtApplicationScope() { AwaitFontConfiguration(); }

void QtApplicationScope::AwaitFontConfiguration() {
  if (font_configuration_.joinable()) font_configuration_.join();
}

QtFrontEnd::QtFrontEnd(int& argc, char** argv, std::vector<std::string> start_icons)
    : app_(argc, argv, QtApplicationScope::FontConfiguration::kAwaitedLater),
      backend_(std::make_unique<QtBackend>()),
      printer_(std::make_unique<QtPrinter>()),
      dialogs_(std::make_unique<QtDialogs>(*printer_, [this] { backend_->WaitForWarmUp(); })) {
  // The program's own start (its lock, settings and windows' models) runs
  // while the font configuration is still read; Qt's first font waits.
  backend_->AwaitBeforeFirstFont([this] { app_.AwaitFontConfiguration(); });
  if (!start_icons.empty()) backend_->StartWarmUp(std::move(start_icons));
}

QtFrontEnd::~QtFrontEnd() = default;

}  // namespace ui::qt
