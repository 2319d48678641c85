#include <QByteArray>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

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

QByteArray WholeScaleFactors(const QByteArray& factors) {
  QList<QByteArray> parts = factors.split(';');
  for (QByteArray& part : parts) {
    const qsizetype name_end = part.lastIndexOf('=') + 1;
    bool ok = false;
    const double factor = part.mid(name_end).toDouble(&ok);
    if (!ok || !(factor > 0)) continue;  // Qt's to judge
    part = part.left(name_end) + QByteArray::number(std::max(1.0, std::floor(factor + 0.5)));
  }
  return parts.join(';');
}

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // The layout is never re-flowed for the screen; the desktop's scale only
  // magnifies the whole window, by a whole number, so that every pixel of
  // the face becomes a sharp square of device pixels. A fractional scale is
  // rounded to the nearest whole one, a half upwards (1.25 to 1, 1.5 to 2):
  // the window then stays nearest the size the desktop asks for, and at the
  // common 1.5 its small text grows rather than shrinks. Qt rounds the
  // screen's own scale so; the factors a user sets, it would take as they
  // are, and a policy set in the environment would override ours.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    if (qEnvironmentVariableIsSet(name)) qputenv(name, WholeScaleFactors(qgetenv(name)));
  }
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
