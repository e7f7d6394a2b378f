// Text boxes bound to the fields of one recordset: each attached box shows its field
// in the current row (Null as "", dates as general-date text, Booleans as True/False)
// and follows every move, re-read and stored change of the recordset, its Change
// event firing as the text changes. What the user changed in a box goes back into the
// field, converted to the field's kind, when the box loses the focus or the form asks
// for it before it saves; a text the field cannot take (a name in a number field)
// never reaches the row.
#pragma once
#include "data/recordset.h"
#include "forms/textbox.h"
#include <functional>
#include <vector>

namespace grid {

class BoundText : private db::RecordsetListener {
public:
    BoundText() = default;
    ~BoundText() override;
    BoundText(const BoundText&) = delete;
    BoundText& operator=(const BoundText&) = delete;

    // The recordset the boxes are bound to; boxes already attached show it at once.
    // Call it again after the recordset object was opened anew.
    void setRecordset(db::Recordset* rs);

    // Binds the box to the field (its DataField) and shows the current value.
    void attach(forms::TextBox& box, const QString& field);
    // Leaves the box and its text as they are, no longer bound.
    void detach(forms::TextBox& box);

    // Writes the changed boxes into the current row. A text the field cannot take
    // keeps the field as it was, or, when strict, raises the field's error; other errors
    // of the recordset (a refused change) always propagate.
    void writeBack(bool strict = false);
    void writeBack(forms::TextBox& box, bool strict = false);
    // Shows the current row again in every box.
    void refresh();

private:
    struct Binding {
        forms::TextBox* box;
        QString field;
        QString shown;                     // the text the binding last put there
        std::function<void()> lostFocus;   // the box's own handler, chained
    };
    void rowsChanged(db::Recordset&) override { refresh(); }
    void currentChanged(db::Recordset&) override { refresh(); }
    void valueChanged(db::Recordset&, int viewRow, int field) override;
    void recordsetGone(db::Recordset&) override { rs_ = nullptr; }   // the boxes keep their texts
    void show(Binding& b);
    Binding* find(const forms::TextBox& box);

    db::Recordset* rs_ = nullptr;
    std::vector<Binding> bindings_;
    bool writing_ = false;
};

}  // namespace grid
