// The font dialog of the Qt host: face, size, bold, italic and, when the caller asks
// for effects, underline, strike-through and a colour, which Qt's own dialog lacks.
#pragma once
#include "forms/uihost.h"
#include <QDialog>

class QFontComboBox;
class QDoubleSpinBox;
class QCheckBox;
class QPushButton;

namespace forms {

class FontColourDialog : public QDialog {
public:
    FontColourDialog(const FontChoice& initial, int flags, QWidget* parent);
    FontChoice choice() const;
    // Qt's own title of its font dialog, in the interface language.
    static QString title();

private:
    void showColour();
    QFontComboBox* face_;
    QDoubleSpinBox* size_;
    QCheckBox *bold_, *italic_, *underline_, *strike_;
    QPushButton* colourButton_;
    uint32_t colour_;
};

}  // namespace forms
