// The labels of buttons with icons and of combo boxes, placed and read in their
// widget's direction.
#include "label_style.h"
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace forms {

void LabelStyle::ensure() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    QApplication::setStyle(new LabelStyle);
}

void LabelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == CE_ComboBoxLabel && painter->layoutDirection() != option->direction) {
        painter->save();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->icon.isNull() || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    label_ = button;
    QProxyStyle::drawControl(element, option, painter, widget);
    label_ = nullptr;
}

void LabelStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                              const QString& text, QPalette::ColorRole textRole) const {
    // Qt gives the caption the room beyond the icon; it stands against the icon, on the
    // side the button's direction puts it, whatever the painter's direction says.
    if (label_) {
        flags &= ~int(Qt::AlignHorizontal_Mask);
        flags |= Qt::AlignAbsolute | (label_->direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

}  // namespace forms
