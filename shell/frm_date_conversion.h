// frmDateConversion: a small tool that converts a typed date from the Hijri calendar to
// the Gregorian one or back and shows it in the short or the long date form. It reads
// and writes no data.
#pragma once
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/statusbar.h"
#include "forms/textbox.h"
#include <QString>

class frmDateConversion : public forms::Form {
public:
    frmDateConversion();

    // The named format of the result: "Short Date" or "Long Date".
    QString DateFormat;

    forms::CommandButton cmdHijri{this, "cmdHijri"};
    forms::ComboBox ComboDateFormats{this, "ComboDateFormats"};
    forms::CommandButton cmdGregorian{this, "cmdGregorian"};
    forms::Frame Frame1{this, "Frame1"};
    forms::Label Label1{Frame1, "Label1"};
    forms::TextBox Text1{Frame1, "Text1"};
    forms::Label Label2{Frame1, "Label2"};
    forms::StatusBar StatusBar1{this, "StatusBar1"};

    // The date text read in the source calendar and written in the target one (0
    // Gregorian, 1 Hijri) with the named format. Raises error 13 when the text is no
    // date of the source calendar or the day cannot be written in the target one.
    QString ConvertDateString(const QString& text, short source, short target, const QString& format);

    void Form_Load() override;
    void cmdGregorian_Click();
    void cmdHijri_Click();
    void ComboDateFormats_Click();
    void ComboDateFormats_Change();

protected:
    void design() override;

private:
    void convert(short source, short target);
    void showBadDate();
};
