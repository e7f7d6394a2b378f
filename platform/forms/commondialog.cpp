// The common dialog over the UI host.
#include "forms/commondialog.h"
#include "core/error.h"
#include "forms/constants.h"

namespace forms {

// Keeps the dialog settings as plain members and leaves showing the dialogs to the UI host. Both
// show methods take the same path: an empty answer goes to cancelled(), which throws or returns
// depending on CancelError, and only a real answer overwrites the stored state.
CommonDialog::CommonDialog(Parent parent, const QString& name, int index) : Control(parent, name, index, 0) {}

void CommonDialog::cancelled() {
    if (cancelError_) throw core::Error(ferr::DialogCancelled, QStringLiteral("Cancel was selected."));
}

void CommonDialog::showFont() {
    auto chosen = uiHost().fontDialog(choice_, flags_);
    if (!chosen) {
        cancelled();
        // Reached only with CancelError off; the earlier choice stays in place, so a caller
        // reading the font afterwards gets the old one.
        return;
    }
    choice_ = *chosen;
}

void CommonDialog::showSave() {
    SaveRequest r;
    r.fileName = fileName_;
    r.filter = filter_;
    r.defaultExt = defaultExt_;
    auto chosen = uiHost().saveDialog(r);
    if (!chosen) {
        cancelled();
        return;
    }
    fileName_ = *chosen;
}

void CommonDialog::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const CommonDialog*>(&other)) {
        flags_ = o->flags_;
        cancelError_ = o->cancelError_;
        choice_ = o->choice_;
        fileName_ = o->fileName_;
        filter_ = o->filter_;
        defaultExt_ = o->defaultExt_;
    }
    Control::copyPropertiesFrom(other);
}

void CommonDialog::resetProperties() {
    Control::resetProperties();
    flags_ = 0;
    cancelError_ = false;
    choice_ = FontChoice();
    fileName_.clear();
    filter_.clear();
    defaultExt_.clear();
}

}  // namespace forms
