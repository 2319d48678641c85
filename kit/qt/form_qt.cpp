#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "forms_qt.h"
#include "round_rect_region.h"

namespace zantu::kit {
namespace {

MouseButton ButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::RightButton:
      return MouseButton::kRight;
    case Qt::MiddleButton:
      return MouseButton::kMiddle;
    default:
      return MouseButton::kLeft;
  }
}

unsigned ShiftOf(const QMouseEvent& event) {
  unsigned shift = kShiftNone;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= kShiftShift;
  if (keys & Qt::AltModifier) shift |= kShiftAlt;
  if (keys & Qt::ControlModifier) shift |= kShiftCtrl;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= kShiftLeft;
  if (buttons & Qt::RightButton) shift |= kShiftRight;
  if (buttons & Qt::MiddleButton) shift |= kShiftMiddle;
  return shift;
}

}  // namespace

FormWidget::FormWidget(Form& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form) {
  // The form's picture covers the whole face; there is nothing to erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Outside the window's region the desktop must show through. The mask
  // cuts the window only where the system shapes windows (X11 without a
  // compositor); under Wayland, XWayland or a compositing X server the
  // window's own pixels there must be transparent, so it has an alpha
  // channel (see paintEvent).
  setAttribute(Qt::WA_TranslucentBackground);
}

void FormWidget::paintEvent(QPaintEvent* event) {
  Form::Impl& impl = form_.impl();
  QPainter painter(this);
  // Qt asks for the inside of the region only, and clips to what it asks
  // for, unless the window is drawn ignoring its region (QWidget::render).
  if (const QRegion region = mask(); !region.isEmpty()) {
    if (const QRegion outside = event->region() - region; !outside.isEmpty()) {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      for (const QRect& part : outside) painter.fillRect(part, Qt::transparent);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.setClipRegion(region);
    }
  }
  impl.painter = &painter;
  impl.paint_rect = event->rect();
  Application::Instance().Dispatch(form_.OnPaint);
  impl.painter = nullptr;
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
  form_.impl().press_global = event->globalPosition().toPoint();
  const QPoint at = event->position().toPoint();
  Application::Instance().Dispatch([&] {
    if (form_.OnMouseDown) form_.OnMouseDown(ButtonOf(*event), ShiftOf(*event), at.x(), at.y());
  });
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
  Form::Impl& impl = form_.impl();
  if (!impl.follow_offset) return;
  if (event->buttons() == Qt::NoButton) {
    impl.follow_offset.reset();
    return;
  }
  move(event->globalPosition().toPoint() - *impl.follow_offset);
}

void FormWidget::mouseReleaseEvent(QMouseEvent*) {
  form_.impl().follow_offset.reset();
}

void FormWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!focusWidget()) form_.FocusFirstControl();
}

bool FormWidget::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> controls = FocusableControls();
  if (controls.empty()) return false;
  const auto count = static_cast<std::ptrdiff_t>(controls.size());
  const auto current = std::find(controls.begin(), controls.end(), focusWidget());
  std::ptrdiff_t at = current == controls.end() ? (next ? -1 : 0) : current - controls.begin();
  at = (at + (next ? 1 : -1) + count) % count;
  controls[at]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

std::vector<QWidget*> FormWidget::FocusableControls() const {
  std::vector<QWidget*> controls;
  for (Control* control : form_.Controls()) {
    if (control->CanFocus()) controls.push_back(control->impl().widget);
  }
  return controls;
}

Form::Form(const FormDef& def) : def_(def), impl_(std::make_unique<Impl>()) {
  impl_->widget = std::make_unique<FormWidget>(*this);
  QWidget& widget = *impl_->widget;
  widget.setObjectName(QString::fromUtf8(def.name));
  widget.setWindowTitle(QString::fromUtf8(def.caption));
  widget.setFixedSize(def.client_width, def.client_height);
  const QString family = QString::fromUtf8(def.font.name);
  QFont::insertSubstitution(family, QString::fromUtf8(kFallbackFontFamily));
  QFont font(family);
  font.setPixelSize(def.font.PixelSize());
  widget.setFont(font);
  if (def.centred) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      widget.move(area.x() + (area.width() - def.client_width) / 2,
                  area.y() + (area.height() - def.client_height) / 2);
    }
  }
}

Form::~Form() = default;

void Form::Repaint() {
  // A window not yet shown paints its face when it is.
  if (impl_->widget->isVisible()) impl_->widget->repaint();
}

void Form::Draw(int x, int y, const Bitmap& bitmap) {
  if (!impl_->painter) return;
  // Only the part to be painted: the painter would clip the rest away, but
  // only after work in proportion to the whole picture.
  const QImage& image = bitmap.Store().image;
  const QRect part = impl_->paint_rect & QRect(x, y, image.width(), image.height());
  impl_->painter->drawImage(part.topLeft(), image, part.translated(-x, -y));
}

void Form::SetRoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height) {
  QRegion region;
  for (const Rect& band : RoundRectRegion(rect, ellipse_width, ellipse_height)) {
    region += QRect(band.left, band.top, band.Width(), band.Height());
  }
  impl_->widget->setMask(region);
  impl_->widget->repaint();
}

void Form::ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  impl_->follow_offset.reset();
}

void Form::BeginMove() {
  FormWidget& widget = *impl_->widget;
  if (QWindow* window = widget.windowHandle(); window && window->startSystemMove()) return;
  impl_->follow_offset = impl_->press_global - widget.pos();
}

}  // namespace zantu::kit
