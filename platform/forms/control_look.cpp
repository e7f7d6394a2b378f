// The look of the controls that the old runtime drew its own way, as one style over the
// application's. A tick box's box and an option button's circle take the runtime's 13
// pixels, so they stand whole in the 13-pixel rows the layouts give the member ticks
// (the application's style asks for 14). A frame sets its caption into its top line and
// runs an etched border, a shadow line inside a light one, along its rectangle's edges,
// the top line at half the caption's height: the layouts place the children of a frame
// just below its caption, where a border drawn under the caption would cross them.
#include "control_look.h"
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace forms {

namespace {

constexpr int RuntimeBoxPixels = 13;
// The caption stands this far in from the frame's side, with the line broken for this
// much on either side of it.
constexpr int CaptionIndent = 6;
constexpr int CaptionGap = 2;

class RuntimeLook : public QProxyStyle {
public:
    RuntimeLook() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return RuntimeBoxPixels;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = box->rect;
        const int captionHeight = box->fontMetrics.height();
        switch (part) {
        case SC_GroupBoxFrame:
            return r.adjusted(0, captionHeight / 2, 0, 0);
        case SC_GroupBoxLabel: {
            if (box->text.isEmpty())
                return {};
            const int width = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * CaptionGap;
            const QRect label(r.left() + CaptionIndent, r.top(), width, captionHeight);
            return visualRect(box->direction, r, label);
        }
        case SC_GroupBoxContents:
            return r.adjusted(2, captionHeight, -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        if ((box->subControls & SC_GroupBoxFrame) && !(box->features & QStyleOptionFrame::Flat)) {
            const QRect f = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
            painter->save();
            if (!label.isEmpty())
                painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(label.left(), f.top(), label.width(), 2)));
            // A stroked rectangle covers one pixel more than its size each way.
            painter->setPen(box->palette.color(QPalette::Light));
            painter->drawRect(f.left() + 1, f.top() + 1, f.width() - 2, f.height() - 2);
            painter->setPen(box->palette.color(QPalette::Dark));
            painter->drawRect(f.left(), f.top(), f.width() - 2, f.height() - 2);
            painter->restore();
        }
        if (!label.isEmpty()) {
            const int mnemonic = styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic
                                                                                 : Qt::TextHideMnemonic;
            drawItemText(painter, label, Qt::AlignCenter | mnemonic, box->palette, box->state & State_Enabled,
                         box->text, QPalette::WindowText);
        }
    }
};

QStyle* runtimeLook()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new RuntimeLook;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void applyRuntimeLook(QWidget* w)
{
    if (w)
        w->setStyle(runtimeLook());
}

}  // namespace forms
