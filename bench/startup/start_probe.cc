// Loaded into a started program with LD_PRELOAD by the start-up benchmark,
// so the program itself stays as users run it: ends the process as soon
// as the first window whose title starts with $VODRIX_PROBE_TITLE has
// been painted once. The benchmark times the process from its start to
// that end.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

// A program that never shows the window ends on its own after this.
constexpr int kGiveUpMs = 120000;

class EndAfterFirstPaint : public QObject {
 public:
  explicit EndAfterFirstPaint(QString title) : title_(std::move(title)) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !ending_ && object->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(object);
      if (widget->isWindow() && widget->windowTitle().startsWith(title_)) {
        ending_ = true;
        // Queued: the window and its children finish this painting first.
        QMetaObject::invokeMethod(
            qApp, [] { _exit(0); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  QString title_;
  bool ending_ = false;
};

void InstallProbe() {
  const char* title = std::getenv("VODRIX_PROBE_TITLE");
  if (title == nullptr || *title == '\0') return;
  qApp->installEventFilter(new EndAfterFirstPaint(QString::fromUtf8(title)));
  QTimer::singleShot(kGiveUpMs, [] { _exit(3); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
