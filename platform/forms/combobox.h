// The combo box: an editable drop-down (style 0) or a drop-down list (style 2), its
// item list addressed from 0, ListIndex (-1 for none) and Text. Click fires when the
// selected item changes (user or code), Change when the edited text changes (user or
// code); setting Text to an item's text selects that item.
#pragma once
#include "forms/control.h"
#include <QStringList>
#include <vector>

namespace forms {

class ComboBox : public Control {
public:
    ComboBox(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("ComboBox"); }

    int style() const { return style_; }
    void setStyle(int s);              // design time: vbComboDropdown or vbComboDropdownList

    void clear();
    void addItem(const QString& item, int index = -1);
    QString list(int index) const;     // "" outside the list
    void setList(int index, const QString& item);
    int listCount() const { return int(items_.size()); }
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);          // -1 clears; error 380 outside the list

    QString text() const override { return text_; }
    // Style 2 takes only an item's text (error 383 otherwise).
    void setText(const QString& t) override;
    void setSelStart(int s);
    void setSelLength(int n);
    void selectAll();

    std::function<void()> DropDown;

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;
    // The height follows the font; what is asked for is ignored.
    void setHeight(int twips) override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void applyDirection() override;
    void applyFont() override;
    void formDirectionChanged() override;

private:
    // Until the program sets its RightToLeft, the box (face and list) reads in its
    // form's direction, as the form's other lists and pop-ups do.
    bool readsRightToLeft() const;
    void pushItems();
    void pushSelection();
    void selectFromWidget(int i);
    void textFromWidget(const QString& t);
    int style_ = 0;
    QStringList items_;
    int listIndex_ = -1;
    QString text_;
    int selStart_ = 0, selLength_ = 0;
    bool pushing_ = false;
};

}  // namespace forms
