// The line: a widget spanning the two points that paints the line between them and
// lets the mouse through.
#include "forms/line.h"
#include <QPainter>

namespace forms {

namespace {
// Reads the points and colour from its Line at every paint, so a new colour needs only a repaint.
class LineFace : public QWidget {
public:
    LineFace(QWidget* parent, Line& line) : QWidget(parent), line_(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(toQColor(line_.borderColor()), 1));
        // The points are in the container's coordinates but the painter works in the widget's own:
        // with the widget starting at pixel 9, a point at 10 is drawn at 1.
        QPoint origin = geometry().topLeft();
        p.drawLine(QPoint(toPixels(line_.x1()), toPixels(line_.y1())) - origin,
                   QPoint(toPixels(line_.x2()), toPixels(line_.y2())) - origin);
    }

private:
    Line& line_;
};
}  // namespace

Line::Line(Parent parent, const QString& name, int index) : Control(parent, name, index, 0) {}

void Line::setPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    if (widget_) applyGeometry();
}

void Line::setBorderColor(uint32_t bgr) {
    borderColor_ = bgr;
    if (widget_) widget_->update();
}

QWidget* Line::createWidget(QWidget* parentWidget) { return new LineFace(parentWidget, *this); }

void Line::applyGeometry() {
    if (!widget_) return;
    const int pad = 1;   // the line's width, on either side of its points
    // Min and max let the points come in either order. A level line with both ends at pixel 20
    // gets rows 19 to 21.
    QRect r(QPoint(toPixels(std::min(x1_, x2_)) - pad, toPixels(std::min(y1_, y2_)) - pad),
            QPoint(toPixels(std::max(x1_, x2_)) + pad, toPixels(std::max(y1_, y2_)) + pad));
    widget_->setGeometry(r);
    // Swapping y1 and y2 turns the slope but leaves the rectangle unchanged, and setGeometry alone
    // would then repaint nothing.
    widget_->update();
}

void Line::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const Line*>(&other)) {
        x1_ = o->x1_; y1_ = o->y1_; x2_ = o->x2_; y2_ = o->y2_;
        borderColor_ = o->borderColor_;
    }
    Control::copyPropertiesFrom(other);
}

void Line::resetProperties() {
    Control::resetProperties();
    x1_ = y1_ = x2_ = y2_ = 0;
    borderColor_ = 0x80000008;
}

}  // namespace forms
