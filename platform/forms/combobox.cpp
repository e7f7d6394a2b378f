// The combo box over QComboBox. The list, the selection and the text live here; the
// widget mirrors them and reports what the user does.
#include "forms/combobox.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

namespace forms {

ComboBox::ComboBox(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasText | HasRightToLeft | HasColours | CanFocus | HasToolTip) {
    defaultForeColor_ = 0x80000008;
    defaultBackColor_ = 0x80000005;
}

// Read by createWidget to choose an editable box or a plain list, so it has to be set before the
// widget is made.
void ComboBox::setStyle(int s) { style_ = s; }

void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    text_.clear();
    pushItems();
}

void ComboBox::addItem(const QString& item, int index) {
    // A negative index, or one equal to the count, appends. An index beyond the count is refused
    // below before the list is touched.
    const int at = index < 0 || index > items_.size() ? int(items_.size()) : index;
    if (index > int(items_.size()))
        throw core::Error(ferr::InvalidProcedureCall);
    items_.insert(at, item);
    // Keeps the same item selected: with item 2 selected, an insertion at 1 or 2 makes it item 3.
    // With no selection, -1 is below every position and stays.
    if (listIndex_ >= at) ++listIndex_;
    pushItems();
}

QString ComboBox::list(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : QString();
}

void ComboBox::setList(int index, const QString& item) {
    if (index < 0) throw core::Error(ferr::InvalidProcedureCall);
    // Any index past the end appends without leaving a gap: index 9 in a list of three adds item
    // 3.
    if (index >= items_.size()) {
        addItem(item);
        return;
    }
    items_[index] = item;
    if (index == listIndex_) text_ = item;
    pushItems();
}

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= items_.size()) throw core::Error(ferr::InvalidPropertyValue);
    if (i == listIndex_) return;
    listIndex_ = i;
    // The text is set directly and not through setText, so a selection made by code fires Click
    // without Change.
    text_ = i >= 0 ? items_[i] : QString();
    pushSelection();
    if (eventsLive()) fireClick();
}


void ComboBox::setText(const QString& t) {
    // The first of several equal items is taken, and case counts.
    int match = int(items_.indexOf(t));
    if (style_ == vbComboDropdownList) {
        // An empty text that matches no item is let through as -1 and clears the selection.
        if (match < 0 && !t.isEmpty())
            throw core::Error(ferr::ReadOnlyProperty, QStringLiteral("'Text' property is read-only"));
        setListIndex(match);
        return;
    }
    // The text may be unchanged while its item is not: "Ann" typed before an item "Ann" was added
    // has index -1, and setting "Ann" again selects the item, without an event.
    if (t == text_) {
        if (match != listIndex_) {
            listIndex_ = match;
            pushSelection();
        }
        return;
    }
    text_ = t;
    listIndex_ = match;
    pushSelection();
    if (eventsLive()) fireChange();
}

void ComboBox::setSelStart(int s) {
    selStart_ = std::clamp(s, 0, int(text_.size()));
    selLength_ = 0;
    if (auto* cb = qobject_cast<QComboBox*>(widget_); cb && cb->lineEdit()) cb->lineEdit()->setCursorPosition(selStart_);
}
void ComboBox::setSelLength(int n) {
    selLength_ = std::clamp(n, 0, int(text_.size()) - selStart_);
    if (auto* cb = qobject_cast<QComboBox*>(widget_); cb && cb->lineEdit())
        cb->lineEdit()->setSelection(selStart_, selLength_);
}
void ComboBox::selectAll() {
    // The start goes first, because setting it drops the selection length to 0.
    setSelStart(0);
    setSelLength(int(text_.size()));
}

void ComboBox::setHeight(int) {
    // The height follows the font; what the program asks for is ignored.
    QFontMetrics fm(storedFont().toQFont());
    // Pixels, then twips: a font 16 high gives 24, one 12 high gives 20 and is raised to 21.
    Control::setHeight(toTwips(std::max(21, fm.height() + 8)));
}

void ComboBox::pushItems() {
    auto* cb = qobject_cast<QComboBox*>(widget_);
    if (!cb) return;
    // Refilling the widget changes its edit text and may select its first item. The flag keeps
    // those signals from being taken for the user's typing, and pushSelection then restores the
    // real selection.
    pushing_ = true;
    cb->clear();
    cb->addItems(items_);
    pushing_ = false;
    pushSelection();
}

void ComboBox::pushSelection() {
    auto* cb = qobject_cast<QComboBox*>(widget_);
    if (!cb) return;
    pushing_ = true;
    cb->setCurrentIndex(listIndex_);
    // Comes after the index, which overwrites the edit text; typed text that matches no item would
    // otherwise be lost.
    if (cb->isEditable()) cb->setEditText(text_);
    pushing_ = false;
}

void ComboBox::selectFromWidget(int i) {
    if (pushing_ || i < 0 || i >= items_.size()) return;
    // In an editable box the pick normally reaches textFromWidget first, which stores the text and
    // fires Change. The text is then equal here, and Change does not fire twice.
    bool textChanged = text_ != items_[i];
    listIndex_ = i;
    text_ = items_[i];
    userEvent(form(), [this, textChanged] {
        if (textChanged && style_ != vbComboDropdownList) fireChange();
        fireClick();
    });
}

void ComboBox::textFromWidget(const QString& t) {
    if (pushing_ || t == text_) return;
    text_ = t;
    // With items "Ann" and "Bob", the text "Bo" gives -1 and "Bob" gives 1. Reaching an item by
    // typing fires Change but no Click.
    listIndex_ = int(items_.indexOf(t));
    userEvent(form(), [this] { fireChange(); });
}

QWidget* ComboBox::createWidget(QWidget* parentWidget) {
    auto* cb = new QComboBox(parentWidget);
    cb->setEditable(style_ != vbComboDropdownList);
    // Otherwise Enter would add the typed text to the widget's list, which would no longer match
    // items_.
    cb->setInsertPolicy(QComboBox::NoInsert);
    // Qt sends activated for the user's choice and not for setCurrentIndex, even when the item
    // chosen is the current one; Click then fires again.
    QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), cb, [this](int i) { selectFromWidget(i); });
    if (cb->isEditable())
        QObject::connect(cb, &QComboBox::editTextChanged, cb, [this](const QString& t) { textFromWidget(t); });
    return cb;
}

void ComboBox::applyProperties() {
    setHeight(0);
    Control::applyProperties();
    pushItems();
}

bool ComboBox::readsRightToLeft() const { return rightToLeftSet() ? rightToLeft() : form().rightToLeft(); }

void ComboBox::applyDirection() {
    auto* cb = qobject_cast<QComboBox*>(widget_);
    if (!cb) return;
    const bool rtl = readsRightToLeft();
    cb->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute stops Qt from mirroring the side a second time in a right-to-left box. A
    // drop-down list has no line edit.
    if (cb->lineEdit())
        cb->lineEdit()->setAlignment(rtl ? (Qt::AlignRight | Qt::AlignAbsolute) : (Qt::AlignLeft | Qt::AlignAbsolute));
}

void ComboBox::formDirectionChanged() {
    if (widget_) applyDirection();
}

void ComboBox::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const ComboBox*>(&other)) {
        style_ = o->style_;
        items_ = o->items_;
        listIndex_ = o->listIndex_;
        text_ = o->text_;
    }
    Control::copyPropertiesFrom(other);
}

void ComboBox::resetProperties() {
    Control::resetProperties();
    style_ = 0;
    items_.clear();
    listIndex_ = -1;
    text_.clear();
    selStart_ = selLength_ = 0;
    // The argument is ignored; the call works the height out again from the stored font.
    setHeight(0);
}

void ComboBox::applyFont() {
    Control::applyFont();
    setHeight(0);
}

}  // namespace forms
