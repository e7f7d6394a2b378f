// The host for tests: every box, dialog, popup menu and modal form must have been
// expected, in order, with its answer; each one shown is recorded with its texts,
// flags and title. Anything unexpected is reported through onFailure (by default a
// message and an abort, so it cannot pass unnoticed; a test suite puts its own).
// Install with ScopedUiHost or setUiHost.
#pragma once
#include "forms/uihost.h"
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace forms {

class ScriptedUiHost : public UiHost {
public:
    enum class Kind { MsgBox, InputBox, FontDialog, SaveDialog, Popup, ModalForm, Preview };

    // What was shown.
    struct Shown {
        Kind kind;
        QString prompt;        // message or input prompt; form or menu name
        int flags = 0;         // message-box buttons and flags; font-dialog flags
        QString title;         // as shown (the program's title when none was given)
        QString defaultText;   // input box default; save dialog preset name
        SaveRequest save;      // save dialogs only
    };

    ScriptedUiHost();
    ~ScriptedUiHost() override;

    // Expectations, consumed in order. A prompt given must match exactly.
    void expectMsgBox(int answer);
    void expectMsgBox(const QString& prompt, int answer);
    void expectInputBox(const QString& answer);
    void expectFontDialog(std::optional<FontChoice> answer);
    void expectSaveDialog(std::optional<QString> path);
    // The popup of this menu; the item (a name, or empty for none) is clicked.
    void expectPopup(const QString& menuName, const QString& itemToClick = QString());
    // A modal show of the form of this name: the script runs while the form is shown
    // and must hide or unload it (else that is a failure and the form is hidden).
    void expectModal(const QString& formName, std::function<void(Form&)> script);
    // A print preview (title recorded as the prompt; a title given must match). With a
    // path, its pages are written there as a PDF before it closes; the script, when
    // given, runs while the preview is open.
    void expectPreview(std::optional<QString> title = std::nullopt, const QString& pdfPath = QString(),
                       std::function<void()> script = {});

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList shownTexts() const;
    const Shown& last() const;
    int beeps() const { return beeps_; }
    // Reports expectations that were never used; returns true when none were left.
    bool verifyAllUsed();
    void clear();

    std::function<void(const QString&)> onFailure;

    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<FontChoice> fontDialog(const FontChoice& initial, int flags) override;
    std::optional<QString> saveDialog(const SaveRequest& request) override;
    void beep() override;
    void popupMenu(Form& form, Menu& menu) override;
    void runModal(Form& form) override;
    void printPreview(const PreviewRequest& request) override;

private:
    struct Expected {
        Kind kind;
        std::optional<QString> prompt;
        int answer = 0;
        QString text;
        std::optional<FontChoice> font;
        std::optional<QString> path;
        std::function<void(Form&)> script;
        QString pdfPath;
        std::function<void()> action;
    };
    std::optional<Expected> take(Kind kind, const QString& what);
    void fail(const QString& message);
    std::deque<Expected> expected_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
};

// Installs a host for the length of a scope and puts the previous one back.
class ScopedUiHost {
public:
    explicit ScopedUiHost(UiHost& host);
    ~ScopedUiHost();
    ScopedUiHost(const ScopedUiHost&) = delete;
    ScopedUiHost& operator=(const ScopedUiHost&) = delete;

private:
    UiHost* previous_;
};

QString kindName(ScriptedUiHost::Kind k);

}  // namespace forms
