#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QtGlobal>

#include "accessible_qt.h"
#include "forms_qt.h"

namespace zantu::kit {
namespace {

// The application's style, but a drop-down list drops a plain list of so
// many rows under itself, whatever the style would rather show (some styles
// pop up a menu instead, which ignores the number of rows). Set for the whole
// application, so that no second instance of the style is made for the list.
class ListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // The window is drawn pixel for pixel; nothing is rescaled for the screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  impl_->app = std::make_unique<QApplication>(argc, argv);
  InstallAccessibility();
  // Lets the desktop match the window to the installed menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZANTU_APP_ID));
  QApplication::setStyle(new ListPopupStyle);
  QApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(ReadBuiltInPicture(QStringLiteral(":/zantu/icon.png"), "png"))));
  instance_ = this;
}

Application::~Application() {
  if (instance_ == this) instance_ = nullptr;
}

void Application::SetTitle(std::string_view title_utf8) {
  impl_->title = QString::fromUtf8(title_utf8.data(), static_cast<qsizetype>(title_utf8.size()));
  QApplication::setApplicationDisplayName(impl_->title);
}

int Application::Run(Form& main_form) {
  main_form.impl().widget->show();
  const int result = QApplication::exec();
  main_form.Destroy();
  return result;
}

void Application::Terminate() {
  QCoreApplication::quit();
}

void Application::ShowException(const std::exception& error) {
  QMessageBox::critical(QApplication::activeWindow(), impl_->title,
                        QString::fromUtf8(error.what()));
}

}  // namespace zantu::kit
