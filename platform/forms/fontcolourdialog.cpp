// The font dialog with a colour choice.
#include "fontcolourdialog.h"
#include "forms/commondialog.h"
#include "forms/control.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace forms {

namespace {
// Qt's own texts of its font and colour dialogs, which its translation carries into
// the interface language.
QString qtText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
}  // namespace

QString FontColourDialog::title() { return qtText("QFontDialog", "Select Font"); }

FontColourDialog::FontColourDialog(const FontChoice& initial, int flags, QWidget* parent)
    : QDialog(parent), colour_(initial.colour) {
    setWindowTitle(title());
    auto* form = new QFormLayout(this);
    face_ = new QFontComboBox(this);
    // An empty name leaves the box on the face it starts with.
    if (!initial.name.isEmpty()) face_->setCurrentFont(QFont(initial.name));
    size_ = new QDoubleSpinBox(this);
    size_->setRange(1, 400);
    // The range and decimals come before the value, because the spin box fits a value to its
    // limits at the moment it is set. With Qt's default upper limit of 99.99 a size of 120 would
    // be cut down. A size of zero or less counts as not given and shows 8.25, while 0.5 is raised
    // to 1.
    size_->setDecimals(2);
    size_->setValue(initial.size > 0 ? initial.size : 8.25);
    bold_ = new QCheckBox(qtText("QFontDatabase", "Bold"), this);
    bold_->setChecked(initial.bold);
    italic_ = new QCheckBox(qtText("QFontDatabase", "Italic"), this);
    italic_->setChecked(initial.italic);
    underline_ = new QCheckBox(qtText("QFontDialog", "&Underline"), this);
    underline_->setChecked(initial.underline);
    strike_ = new QCheckBox(qtText("QFontDialog", "Stri&keout"), this);
    strike_->setChecked(initial.strikethrough);
    colourButton_ = new QPushButton(qtText("QColorDialog", "Select Color"), this);
    connect(colourButton_, &QPushButton::clicked, this, [this] { showColour(); });
    form->addRow(qtText("QFontDialog", "&Font"), face_);
    form->addRow(qtText("QFontDialog", "&Size"), size_);
    form->addRow(bold_);
    form->addRow(italic_);
    bool effects = flags & cdlCFEffects;
    if (effects) {
        form->addRow(underline_);
        form->addRow(strike_);
        form->addRow(colourButton_);
    } else {
        // These boxes are children of the dialog but stand in no row of the layout, so unhidden
        // they would appear at its top left corner. They keep their initial state, and choice()
        // hands it back unchanged.
        underline_->hide();
        strike_->hide();
        colourButton_->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void FontColourDialog::showColour() {
    QColor c = QColorDialog::getColor(toQColor(colour_), this);
    // A cancelled colour dialog returns an invalid colour, and the old one stays. The value is
    // packed with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
    if (c.isValid()) colour_ = uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// Reads the widgets as they stand, whether the dialog was accepted or cancelled, so the caller has
// to look at the dialog's result first.
FontChoice FontColourDialog::choice() const {
    FontChoice f;
    f.name = face_->currentFont().family();
    f.size = size_->value();
    f.bold = bold_->isChecked();
    f.italic = italic_->isChecked();
    f.underline = underline_->isChecked();
    f.strikethrough = strike_->isChecked();
    f.colour = colour_;
    return f;
}

}  // namespace forms
