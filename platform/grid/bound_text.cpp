// Text boxes bound to recordset fields; see bound_text.h.
#include "grid/bound_text.h"
#include "grid/cell_text.h"
#include "core/error.h"

namespace grid {

// Keeps text boxes in step with the current row of a recordset. Values flow in through show, which
// remembers the text it put in the box, and flow back through writeBack when a box loses the
// focus, but only if the text has changed since. Handlers run on the way may attach or detach
// boxes, so loops walk a copied list and look each binding up again. Bindings hold the address of
// their box, so a box must be detached before it is destroyed.
BoundText::~BoundText()
{
    while (!bindings_.empty())
        detach(*bindings_.back().box);
    if (rs_)
        rs_->removeListener(this);
}

void BoundText::setRecordset(db::Recordset* rs)
{
    if (rs_)
        rs_->removeListener(this);
    rs_ = rs;
    if (rs_)
        rs_->addListener(this);
    refresh();
}

void BoundText::attach(forms::TextBox& box, const QString& field)
{
    // Attaching twice would otherwise wrap the wrapper, and detach could no longer restore the
    // box's own handler.
    if (find(box))
        detach(box);
    box.setDataField(field);
    bindings_.push_back(Binding{&box, field, QString(), box.LostFocus});
    forms::TextBox* p = &box;
    auto chained = box.LostFocus;
    box.LostFocus = [this, p, chained] {
        if (find(*p))
            writeBack(*p);
        // The box's own handler runs after the write, so it finds the field already updated.
        if (chained)
            chained();
    };
    show(bindings_.back());
}

void BoundText::detach(forms::TextBox& box)
{
    for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
        if (it->box == &box) {
            // Restores the handler as it was at attach; one assigned in between is lost.
            box.LostFocus = it->lostFocus;
            bindings_.erase(it);
            return;
        }
    }
}

BoundText::Binding* BoundText::find(const forms::TextBox& box)
{
    for (auto& b : bindings_)
        if (b.box == &box)
            return &b;
    return nullptr;
}

void BoundText::show(Binding& b)
{
    QString text;
    // A record being added may have no view row yet; the second branch covers it. Without either,
    // the box is emptied.
    if (rs_ && rs_->isOpen() && !b.field.isEmpty() && rs_->currentViewRow() >= 0 && rs_->hasField(b.field))
        text = cellText(rs_->field(b.field).value());
    else if (rs_ && rs_->isOpen() && rs_->editMode() == db::adEditAdd && rs_->hasField(b.field))
        text = cellText(rs_->field(b.field).value());
    b.shown = text;
    // Change handlers may detach and attach boxes; the binding is found again after.
    forms::TextBox* box = b.box;
    box->setText(text);
}

void BoundText::refresh()
{
    // Notices raised by our own write must not overwrite the box being written.
    if (writing_)
        return;
    std::vector<forms::TextBox*> boxes;
    for (auto& b : bindings_)
        boxes.push_back(b.box);
    for (forms::TextBox* box : boxes)
        if (Binding* b = find(*box))
            show(*b);
}

void BoundText::valueChanged(db::Recordset& rs, int viewRow, int field)
{
    if (writing_ || viewRow != rs.currentViewRow())
        return;
    const QString name = rs.field(field).name();
    std::vector<forms::TextBox*> boxes;
    for (auto& b : bindings_)
        if (b.field.compare(name, Qt::CaseInsensitive) == 0)
            boxes.push_back(b.box);
    for (forms::TextBox* box : boxes)
        if (Binding* b = find(*box))
            show(*b);
}

void BoundText::writeBack(bool strict)
{
    std::vector<forms::TextBox*> boxes;
    for (auto& b : bindings_)
        boxes.push_back(b.box);
    for (forms::TextBox* box : boxes)
        writeBack(*box, strict);
}

void BoundText::writeBack(forms::TextBox& box, bool strict)
{
    Binding* b = find(box);
    if (!b || !rs_ || !rs_->isOpen() || !rs_->hasField(b->field))
        return;
    const QString text = box.text();
    if (text == b->shown)
        return;
    if (rs_->currentViewRow() < 0 && rs_->editMode() != db::adEditAdd)
        return;
    db::Field& f = rs_->field(b->field);
    // An emptied box stores null, not an empty string.
    const core::Variant value = text.isEmpty() ? core::Variant::null() : core::Variant(text);
    writing_ = true;
    try {
        f.setValue(value);
        writing_ = false;
    } catch (const core::Error& e) {
        writing_ = false;
        // Unless strict, a value the field can't take is passed over: the text stays in the box
        // and, as shown is unchanged, is tried again next time.
        if (strict || (e.number() != core::err::FieldAssignFailed && e.number() != core::err::TypeMismatch &&
                       e.number() != core::err::Overflow))
            throw;
        return;
    }
    if (Binding* again = find(box))
        again->shown = text;
}

}  // namespace grid
