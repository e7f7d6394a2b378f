// The host of the running program: Qt's message box (with right-to-left reading and
// right-aligned text as asked), input dialog, a font dialog that also offers a colour,
// the file dialog without its overwrite question, and nested event loops for modal
// forms.
//
// Under the offscreen platform, and every other platform whose windows nobody sees
// (display.h), no dialog can be shown and nobody can answer one. The program then writes
// each dialog's texts on standard error and takes the answer that ends the asking action
// safely (a box's Cancel, No or Abort, else its only button; no input, file, font or menu
// item; the preview closed); a modal form, which nobody could close, ends the program
// with status 1.
#pragma once
#include "forms/uihost.h"
#include <memory>

class QFileDialog;
class QMessageBox;
class QPrintPreviewDialog;

namespace forms {

class QtUiHost : public UiHost {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<FontChoice> fontDialog(const FontChoice& initial, int flags) override;
    std::optional<QString> saveDialog(const SaveRequest& request) override;
    void beep() override;
    void popupMenu(Form& form, Menu& menu) override;
    void runModal(Form& form) override;
    void printPreview(const PreviewRequest& request) override;

    // For test programs: a real dialog asked for on the offscreen platform is a test
    // that forgot the scripted host, and stops the run at once (std::abort) instead;
    // a modal form runs its loop, which the test ends from code.
    static void setStopWhenOffscreen(bool stop);

    // The box msgBox shows, built but not run (for pictures of it).
    static std::unique_ptr<QMessageBox> buildMessageBox(const QString& prompt, int buttons, const QString& title);
    // The dialog saveDialog shows, built but not run (for pictures of it).
    static std::unique_ptr<QFileDialog> buildSaveDialog(const SaveRequest& request);
    // The preview printPreview shows, built but not run (for pictures of it).
    static std::unique_ptr<QPrintPreviewDialog> buildPreview(const PreviewRequest& request);
    // The program's filter "A (*.a)|*.a|B|*.b" as Qt's "A (*.a);;B (*.b)".
    static QString qtFilter(const QString& filter);
    // The chosen name with the default extension added when it has none.
    static QString withDefaultExtension(const QString& path, const QString& ext);
};

}  // namespace forms
