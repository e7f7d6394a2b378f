// The scripted host for tests.
#include "forms/scriptedui.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "dispatch.h"
#include <QPrinter>
#include <cstdio>
#include <cstdlib>

namespace forms {

// Answers dialogs from a queue that the test fills beforehand, instead of showing them. The expect
// methods append to expected_; each dialog call first records what it was asked to show in shown_,
// then has take() remove the front entry and compare kind and prompt. Dialogs must therefore come
// in exactly the order they were queued. A mismatch goes to fail(), and if that returns, the
// caller gets the answer of a dismissed dialog. A test ends with verifyAllUsed() to catch entries
// that no dialog used up.
QString kindName(ScriptedUiHost::Kind k) {
    switch (k) {
    case ScriptedUiHost::Kind::MsgBox: return QStringLiteral("message box");
    case ScriptedUiHost::Kind::InputBox: return QStringLiteral("input box");
    case ScriptedUiHost::Kind::FontDialog: return QStringLiteral("font dialog");
    case ScriptedUiHost::Kind::SaveDialog: return QStringLiteral("save dialog");
    case ScriptedUiHost::Kind::Popup: return QStringLiteral("popup menu");
    case ScriptedUiHost::Kind::ModalForm: return QStringLiteral("modal form");
    case ScriptedUiHost::Kind::Preview: return QStringLiteral("print preview");
    }
    return {};
}

ScriptedUiHost::ScriptedUiHost() = default;
ScriptedUiHost::~ScriptedUiHost() = default;

// Without a prompt the entry matches a message box with any text; the overload below requires the
// exact text.
void ScriptedUiHost::expectMsgBox(int answer) {
    Expected e{Kind::MsgBox, std::nullopt, answer, {}, {}, {}, {}, {}, {}};
    expected_.push_back(std::move(e));
}
void ScriptedUiHost::expectMsgBox(const QString& prompt, int answer) {
    Expected e{Kind::MsgBox, prompt, answer, {}, {}, {}, {}, {}, {}};
    expected_.push_back(std::move(e));
}
void ScriptedUiHost::expectInputBox(const QString& answer) {
    Expected e{Kind::InputBox, std::nullopt, 0, answer, {}, {}, {}, {}, {}};
    expected_.push_back(std::move(e));
}
// An empty optional stands for a cancelled dialog, here and for the save dialog.
void ScriptedUiHost::expectFontDialog(std::optional<FontChoice> answer) {
    Expected e{Kind::FontDialog, std::nullopt, 0, {}, answer, {}, {}, {}, {}};
    expected_.push_back(std::move(e));
}
void ScriptedUiHost::expectSaveDialog(std::optional<QString> path) {
    Expected e{Kind::SaveDialog, std::nullopt, 0, {}, {}, path, {}, {}, {}};
    expected_.push_back(std::move(e));
}
// The item's name travels in the text field that also carries input box answers. An empty name
// means the menu is closed without a choice.
void ScriptedUiHost::expectPopup(const QString& menuName, const QString& itemToClick) {
    Expected e{Kind::Popup, menuName, 0, itemToClick, {}, {}, {}, {}, {}};
    expected_.push_back(std::move(e));
}
void ScriptedUiHost::expectModal(const QString& formName, std::function<void(Form&)> script) {
    Expected e{Kind::ModalForm, formName, 0, {}, {}, {}, std::move(script), {}, {}};
    expected_.push_back(std::move(e));
}

void ScriptedUiHost::expectPreview(std::optional<QString> title, const QString& pdfPath, std::function<void()> script) {
    Expected e{Kind::Preview, std::move(title), 0, {}, {}, {}, {}, pdfPath, std::move(script)};
    expected_.push_back(std::move(e));
}

// The prompt field holds whatever identifies the dialog: the text of a box, the initial font or
// file name, the name of a menu or modal form, the title of a preview.
QStringList ScriptedUiHost::shownTexts() const {
    QStringList out;
    for (const auto& s : shown_) out << s.prompt;
    return out;
}

const ScriptedUiHost::Shown& ScriptedUiHost::last() const {
    static const Shown none{Kind::MsgBox, {}, 0, {}, {}, {}};
    return shown_.empty() ? none : shown_.back();
}

// The queue is emptied after reporting, so a second call returns true. Without an onFailure
// handler the first leftover entry already aborts.
bool ScriptedUiHost::verifyAllUsed() {
    if (expected_.empty()) return true;
    for (const auto& e : expected_)
        fail(QStringLiteral("expected %1 %2 was never shown").arg(kindName(e.kind), e.prompt.value_or(QString())));
    expected_.clear();
    return false;
}

void ScriptedUiHost::clear() {
    expected_.clear();
    shown_.clear();
    beeps_ = 0;
}

// Returns only when a handler is set, so callers must still have a sensible result to give back
// afterwards.
void ScriptedUiHost::fail(const QString& message) {
    if (onFailure) {
        onFailure(message);
        return;
    }
    std::fprintf(stderr, "scripted UI: %s\n", message.toLocal8Bit().constData());
    std::abort();
}

// The entry is removed before it is checked, so a mismatch uses it up. With a message box and an
// input box queued, an input box shown first fails against the message box entry, and the next
// input box then matches.
std::optional<ScriptedUiHost::Expected> ScriptedUiHost::take(Kind kind, const QString& what) {
    if (expected_.empty()) {
        fail(QStringLiteral("unexpected %1: %2").arg(kindName(kind), what));
        return std::nullopt;
    }
    Expected e = std::move(expected_.front());
    expected_.pop_front();
    if (e.kind != kind) {
        fail(QStringLiteral("expected %1 but a %2 was shown: %3").arg(kindName(e.kind), kindName(kind), what));
        return std::nullopt;
    }
    if (e.prompt && *e.prompt != what) {
        fail(QStringLiteral("expected %1 \"%2\" but \"%3\" was shown").arg(kindName(kind), *e.prompt, what));
        return std::nullopt;
    }
    return e;
}

int ScriptedUiHost::msgBox(const QString& prompt, int buttons, const QString& title) {
    shown_.push_back({Kind::MsgBox, prompt, buttons, title, {}, {}});
    auto e = take(Kind::MsgBox, prompt);
    if (e) return e->answer;
    // Answer as a dismissed box would.
    int kind = buttons & 0x7;
    // The mask drops the icon and default button bits: buttons 36 gives kind 4 and answer 7 (No),
    // 64 gives kind 0 and answer 1 (OK), 3 gives answer 2 (Cancel).
    return kind == 4 ? 7 : kind == 0 ? 1 : 2;
}

QString ScriptedUiHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    shown_.push_back({Kind::InputBox, prompt, 0, title, defaultText, {}});
    auto e = take(Kind::InputBox, prompt);
    return e ? e->text : QString();
}

std::optional<FontChoice> ScriptedUiHost::fontDialog(const FontChoice& initial, int flags) {
    shown_.push_back({Kind::FontDialog, initial.name, flags, {}, {}, {}});
    auto e = take(Kind::FontDialog, initial.name);
    // The stored answer is itself optional, so a scripted cancel and a failed match look the same
    // to the caller.
    return e ? e->font : std::nullopt;
}

std::optional<QString> ScriptedUiHost::saveDialog(const SaveRequest& request) {
    shown_.push_back({Kind::SaveDialog, request.fileName, 0, QString(), request.fileName, request});
    auto e = take(Kind::SaveDialog, request.fileName);
    return e ? e->path : std::nullopt;
}

void ScriptedUiHost::beep() { ++beeps_; }

void ScriptedUiHost::popupMenu(Form&, Menu& menu) {
    shown_.push_back({Kind::Popup, menu.name(), 0, {}, {}, {}});
    auto e = take(Kind::Popup, menu.name());
    if (!e || e->text.isEmpty()) return;
    // Only the menu's direct items are searched, not those of nested submenus. The click handler
    // runs to its end before popupMenu returns.
    for (Menu* item : menu.items())
        if (item->name().compare(e->text, Qt::CaseInsensitive) == 0) {
            if (!item->visible() || !item->enabled())
                fail(QStringLiteral("popup item %1 cannot be chosen (hidden or disabled)").arg(e->text));
            else
                item->fireClick();
            return;
        }
    fail(QStringLiteral("popup menu %1 has no item %2").arg(menu.name(), e->text));
}

void ScriptedUiHost::runModal(Form& form) {
    shown_.push_back({Kind::ModalForm, form.name(), 0, form.caption(), {}, {}});
    auto e = take(Kind::ModalForm, form.name());
    Form* shown = &form;
    if (e && e->script) e->script(form);
    // The script may have destroyed the form, so only its address is used until formAlive()
    // confirms it.
    if (!formAlive(shown)) return;
    if (form.isLoaded() && form.isVisible()) {
        // Without a matching entry take() has already reported the failure, so the form is just
        // hidden and not reported twice.
        if (e) fail(QStringLiteral("modal form %1 was left open by its script").arg(form.name()));
        form.hide();
    }
}

void ScriptedUiHost::printPreview(const PreviewRequest& request) {
    shown_.push_back({Kind::Preview, request.title, 0, request.title, {}, {}});
    auto e = take(Kind::Preview, request.title);
    if (!e) return;
    if (!e->pdfPath.isEmpty() && request.paint) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(e->pdfPath);
        request.paint(printer);
    }
    // The printer went out of scope above, so the PDF is finished by the time the script runs and
    // can be read there.
    if (e->action) e->action();
}

// The previous host is kept by pointer and put back on destruction, so nested scopes must end in
// reverse order and both hosts must outlive the scope.
ScopedUiHost::ScopedUiHost(UiHost& host) : previous_(&uiHost()) { setUiHost(&host); }
ScopedUiHost::~ScopedUiHost() { setUiHost(previous_); }

}  // namespace forms
