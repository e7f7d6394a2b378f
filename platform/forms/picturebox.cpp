// The picture box (a container with a border and a picture) and the image.
#include "forms/picturebox.h"
#include "forms/form.h"
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace forms {

namespace {
// The picture box's face: a sunken border, its colour and its picture at the top left.
class PictureFace : public QFrame {
public:
    // The face asks the box for its colour and picture at each paint and keeps no copies, so
    // update() is enough after a change. The box must be alive whenever the face paints.
    PictureFace(QWidget* parent, PictureBox& box) : QFrame(parent), box_(box) {
        host_ = new QWidget(this);
    }
    QWidget* host() const { return host_; }
    // The host covers only the area inside the frame, so child positions count from the inner
    // corner. That area depends on the frame width as well as the size, so this has to run after a
    // change of either.
    void layoutHost() { host_->setGeometry(contentsRect()); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(rect(), toQColor(box_.backColor()));
        QPixmap pic = box_.picture();
        if (!pic.isNull()) p.drawPixmap(contentsRect().topLeft(), pic);
        p.end();
        // The fill covers the border area too, so the frame is drawn after it. The painter is
        // ended first because Qt allows one active painter per widget.
        QFrame::paintEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        layoutHost();
    }

private:
    PictureBox& box_;
    QWidget* host_;
};
}  // namespace

PictureBox::PictureBox(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasRightToLeft | HasColours | CanFocus | HasToolTip | IsContainer) {}

void PictureBox::setPicture(const QPixmap& p) {
    picture_ = p;
    if (widget_) widget_->update();
}

void PictureBox::setBorderStyle(int s) {
    borderStyle_ = s;
    if (widget_) applyProperties();
}

void PictureBox::setAlign(int a) {
    align_ = a;
    formResized();
}

// Twips, never negative: with a border a width of 3000 leaves 2940, and a width of 40 leaves 0.
int PictureBox::innerWidth() const { return std::max(0, width() - (borderStyle_ ? 60 : 0)); }
int PictureBox::innerHeight() const { return std::max(0, height() - (borderStyle_ ? 60 : 0)); }

QWidget* PictureBox::childHost() const {
    if (auto* f = dynamic_cast<PictureFace*>(widget_.data())) return f->host();
    return widget_;
}

// Only a box directly on the form is stretched, and its height is kept: with a scale height of
// 6000 and a height of 450, align 2 puts the top at 5550. Going back to align 0 leaves the box
// where it last was.
void PictureBox::formResized() {
    if (align_ == 0 || container()) return;
    Form& f = form();
    if (align_ == 1) move(0, 0, f.scaleWidth(), height());
    else if (align_ == 2) move(0, f.scaleHeight() - height(), f.scaleWidth(), height());
}

QWidget* PictureBox::createWidget(QWidget* parentWidget) {
    auto* f = new PictureFace(parentWidget, *this);
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

void PictureBox::applyProperties() {
    Control::applyProperties();
    if (auto* f = dynamic_cast<PictureFace*>(widget_.data())) {
        // Two pixels of border on each side, the 60 twips the inner size leaves out.
        f->setFrameStyle(borderStyle_ ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        f->setLineWidth(borderStyle_ ? 2 : 0);
        // A new border width changes the inner area without a resize event, so the host is laid
        // out here too.
        f->layoutHost();
        f->update();
    }
}

void PictureBox::applyColours() {
    Control::applyColours();
    if (widget_) widget_->update();
}

void PictureBox::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const PictureBox*>(&other)) {
        picture_ = o->picture_;
        borderStyle_ = o->borderStyle_;
        align_ = o->align_;
    }
    Control::copyPropertiesFrom(other);
}

void PictureBox::resetProperties() {
    Control::resetProperties();
    picture_ = QPixmap();
    borderStyle_ = 1;
    align_ = 0;
}

Image::Image(Parent parent, const QString& name, int index) : Control(parent, name, index, HasGeometry | HasToolTip) {}

void Image::setPicture(const QPixmap& p) {
    picture_ = p;
    if (widget_) applyProperties();
}

QWidget* Image::createWidget(QWidget* parentWidget) {
    auto* l = new QLabel(parentWidget);
    // AlignAbsolute keeps the picture at the left in a right-to-left layout, where Qt would
    // otherwise mirror AlignLeft.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    return l;
}

void Image::applyProperties() {
    Control::applyProperties();
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setPixmap(picture_);
}

void Image::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const Image*>(&other)) {
        picture_ = o->picture_;
    }
    Control::copyPropertiesFrom(other);
}

void Image::resetProperties() {
    Control::resetProperties();
    picture_ = QPixmap();
}

}  // namespace forms
