// The yardstick of the start-up benchmark: a Qt program that shows one
// empty main window of the payroll program's size (maximised on the
// offscreen screen), titled by its first argument, and waits.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Leer"));
  window.showMaximized();
  return app.exec();
}
