#include "ui/qt/qt_front_end.h"

#include <QApplication>
#include <cstdlib>

namespace ui::qt {

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

QtFrontEnd::QtFrontEnd(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)),
      backend_(std::make_unique<QtBackend>()),
      printer_(std::make_unique<QtPrinter>()),
      dialogs_(std::make_unique<QtDialogs>(*printer_)) {}

QtFrontEnd::~QtFrontEnd() = default;

}  // namespace ui::qt
