// The date-range dialog: From and To pickers preset to the current year. A caller creates
// an instance, shows it modally, and reads DateSelected, then DateFrom and DateTo.
#pragma once
#include "core/datetime.h"
#include "core/variant.h"
#include "forms/commandbutton.h"
#include "forms/dtpicker.h"
#include "forms/form.h"
#include "forms/label.h"

class frmSelectDates : public forms::Form {
public:
    frmSelectDates();

    // Read by the caller once the modal show returns: DateFrom and DateTo only when
    // DateSelected is true. Closing the window leaves DateSelected false, as Cancel does.
    bool DateSelected = false;
    core::Variant DateFrom;
    core::DateTime DateTo;

    forms::Label fromLabel{this, "fromLabel"};
    forms::Label toLabel{this, "toLabel"};
    forms::CommandButton cmdOK{this, "cmdOK"};
    forms::CommandButton cmdCancel{this, "cmdCancel"};
    forms::DTPicker DateFromx{this, "DateFromx"};
    forms::DTPicker DateTox{this, "DateTox"};

    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    void placeDateRow();
};
