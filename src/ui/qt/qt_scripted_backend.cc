/*
 * Extends QtBackend with its timers off Qt's clock. RunUntil steps the application, each step
 * handling Qt's pending events. ShowFailure keeps only the first failure, which the next settle or
 * message processing rethrows as a runtime_error, so it surfaces in the caller. OffscreenScreen
 * points Qt's platform choice at the offscreen platform with a screen of the given size. This must
 * happen before the Qt application is made. SaveWindowPicture saves a rendered form as a PNG with
 * a drawn title strip.
 */
#include "ui/qt/qt_scripted_backend.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ui/form.h"

namespace ui::qt {

QtScriptedBackend::QtScriptedBackend() { SetTimersOnQtClock(false); }

void QtScriptedBackend::Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  ThrowPendingFailure();
}

void QtScriptedBackend::ThrowPendingFailure() {
  if (failure_.empty()) return;
  // Clearing after the move leaves the member surely empty, so the failure is thrown once and a
  // later one is recorded again.
  const std::string failure = std::move(failure_);
  failure_.clear();
  throw std::runtime_error(failure);
}

void QtScriptedBackend::RunUntil(Application& app, const std::function<bool()>& done) {
  RunSteps(app, done, [this] { Settle(); });
}

void QtScriptedBackend::ProcessMessages(Application& app) {
  QtBackend::ProcessMessages(app);
  // A failure raised while messages were processed is thrown to the caller here.
  ThrowPendingFailure();
}

void QtScriptedBackend::FormShown(Form& form, bool modal) {
  SawApplication(form.app());
  QtBackend::FormShown(form, modal);
}

void QtScriptedBackend::ShowFailure(const std::exception& failure) {
  // The first failure counts; what follows from it says nothing new.
  if (failure_.empty()) failure_ = failure.what();
}

OffscreenScreen::OffscreenScreen(int width, int height) {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  // A platform already chosen is left as it is, and no config file is made.
  if (chosen != nullptr && *chosen != '\0') return;
  std::string name = (std::filesystem::temp_directory_path() / "vodrix-screen-XXXXXX").string();
  // mkstemp replaces the trailing XXXXXX in place and creates the file, so the name is unique.
  const int fd = ::mkstemp(name.data());
  // Without a file, Qt's offscreen platform runs with its default screen.
  if (fd < 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return;
  }
  const std::string config =
      "{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"Bild\", "
      "\"x\": 0, \"y\": 0, \"width\": " +
      std::to_string(width) + ", \"height\": " + std::to_string(height) +
      ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
  // On a short write, the plain offscreen platform is chosen, but the file is still removed by the
  // destructor.
  const bool written =
      ::write(fd, config.data(), config.size()) == static_cast<ssize_t>(config.size());
  ::close(fd);
  config_file_ = name;
  ::setenv("QT_QPA_PLATFORM", written ? ("offscreen:configfile=" + name).c_str() : "offscreen", 1);
}

OffscreenScreen::~OffscreenScreen() {
  if (!config_file_.empty()) std::remove(config_file_.c_str());
}

bool SaveWindowPicture(QtBackend& backend, Form& form, const std::string& file) {
  QWidget* window = backend.Render(form);
  const QPixmap content = window->grab();
  constexpr int kTitleHeight = 24;
  // The content gets a one-pixel border on the left, right and bottom and a 24-pixel title strip
  // on top: 400 by 300 content gives a 402 by 325 picture.
  QImage picture(content.width() + 2, content.height() + kTitleHeight + 1, QImage::Format_RGB32);
  picture.fill(QColor(0x60, 0x70, 0x80));
  QPainter painter(&picture);
  painter.fillRect(1, 1, content.width(), kTitleHeight - 1, QColor(0x2b, 0x57, 0x97));
  QFont title("Liberation Sans");
  title.setPixelSize(13);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  // The caption is inset 8 pixels at each side and centred vertically in the strip.
  painter.drawText(QRect(8, 1, content.width() - 16, kTitleHeight - 1),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(form.caption()));
  painter.drawPixmap(1, kTitleHeight, content);
  painter.end();
  // Returns false when the PNG cannot be written.
  return picture.save(QString::fromStdString(file), "PNG");
}

}  // namespace ui::qt
