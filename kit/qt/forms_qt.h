// What the Qt front end keeps behind the component layer's classes: one
// widget per concept, and the form's share of painting and moving.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "forms.h"

namespace zantu::kit {

struct PixelStore {
  QImage image;  // Format_RGB32, rows without padding
};

// The value of QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS ("1.5",
// "DP-1=1.25;HDMI-1=2") with each factor rounded to a whole one as the
// application rounds the screen's scale; what is no factor stays as it is.
QByteArray WholeScaleFactors(const QByteArray& factors);

// A picture built into the program, read as the format named ("bmp", "png");
// a null image if it is missing or not of that format.
QImage ReadBuiltInPicture(const QString& path, const char* format);

struct Application::Impl {
  std::unique_ptr<QApplication> app;
  QString title;
};

// The form's window: its face is whatever the form draws in OnPaint.
class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& form);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The controls that can take the focus now, in tab order. Tab follows
  // the form's order, not Qt's focus chain, whose order setTabOrder cannot
  // always change (Qt 6.4 leaves it as it is when the later control was
  // created first).
  std::vector<QWidget*> FocusableControls() const;

  Form& form_;
};

struct Form::Impl {
  std::unique_ptr<FormWidget> widget;
  // Set while the widget paints, so that Draw paints through it, and the
  // part of the face that needs painting.
  QPainter* painter = nullptr;
  QRect paint_rect;
  // The window follows the pointer by itself when no window manager moves it.
  QPoint press_global;
  std::optional<QPoint> follow_offset;
};

struct Control::Impl {
  QWidget* widget = nullptr;
};

}  // namespace zantu::kit
