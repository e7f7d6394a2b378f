// The labels of buttons with icons and of combo boxes and their lists, placed and read
// in their widget's direction.
#include "label_style.h"
#include <QApplication>
#include <QComboBox>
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
    // A combo box's labels read in the combo's direction: its own text's option carries
    // it, while the items of the list that drops down from it are given the application's.
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && combo && item && item->direction != combo->layoutDirection()) {
        QStyleOptionMenuItem inComboDirection = *item;
        inComboDirection.direction = combo->layoutDirection();
        drawControl(element, &inComboDirection, painter, widget);
        return;
    }
    if ((element == CE_ComboBoxLabel || (element == CE_MenuItem && combo)) &&
        painter->layoutDirection() != option->direction) {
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
