// The caption of a push button with an icon, drawn on the icon's side of its room.
#include "button_label_style.h"
#include <QApplication>
#include <QStyleOption>

namespace forms {

void ButtonLabelStyle::ensure() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    QApplication::setStyle(new ButtonLabelStyle);
}

void ButtonLabelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->icon.isNull() || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    label_ = button;
    QProxyStyle::drawControl(element, option, painter, widget);
    label_ = nullptr;
}

void ButtonLabelStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                    bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    // Qt gives the caption the room beyond the icon; it stands against the icon, on the
    // side the button's direction puts it, whatever the painter's direction says.
    if (label_) {
        flags &= ~int(Qt::AlignHorizontal_Mask);
        flags |= Qt::AlignAbsolute | (label_->direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

}  // namespace forms
