// The Qt host: the real boxes and dialogs, and nested loops for modal forms.
#include "forms/qtuihost.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/control.h"
#include "forms/display.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "fontcolourdialog.h"
#include "dispatch.h"
#include "file_list_texts.h"
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
bool stopWhenOffscreen = false;

// Where nobody sees the windows, nobody can answer a dialog. True when the dialog is not
// to be shown: its texts and the answer taken went to standard error. A test that forgot
// the scripted host would wait for ever: test programs stop here, loudly, instead.
bool answeredOffscreen(const char* what, const QString& title, const QString& text, const char* answer) {
    if (!nobodySeesTheWindows()) return false;
    if (stopWhenOffscreen) {
        std::fprintf(stderr, "forms: a real %s was asked for on the offscreen platform (install a ScriptedUiHost): %s\n",
                     what, text.toLocal8Bit().constData());
        std::abort();
    }
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s: a %s that cannot be shown on this display (%s):\n%s\n",
                 title.toLocal8Bit().constData(), what, answer, shown.toLocal8Bit().constData());
    std::fflush(stderr);
    return true;
}

struct Choice {
    QMessageBox::StandardButton button;
    int result;
    const char* answer;   // as told where no box can be shown
};

std::vector<Choice> choicesOf(int buttons) {
    switch (buttons & 0x7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK, "answered OK"}, {QMessageBox::Cancel, vbCancel, "answered Cancel"}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort, "answered Abort"}, {QMessageBox::Retry, vbRetry, "answered Retry"},
                {QMessageBox::Ignore, vbIgnore, "answered Ignore"}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes, "answered Yes"}, {QMessageBox::No, vbNo, "answered No"},
                {QMessageBox::Cancel, vbCancel, "answered Cancel"}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes, "answered Yes"}, {QMessageBox::No, vbNo, "answered No"}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry, "answered Retry"}, {QMessageBox::Cancel, vbCancel, "answered Cancel"}};
    default: return {{QMessageBox::Ok, vbOK, "answered OK"}};
    }
}

// The answer that ends the asking action without doing it: Cancel, else No, else Abort,
// else the only button.
const Choice& safeChoice(const std::vector<Choice>& choices) {
    for (int wanted : {vbCancel, vbNo, vbAbort})
        for (const Choice& c : choices)
            if (c.result == wanted) return c;
    return choices.front();
}
}  // namespace

void QtUiHost::setStopWhenOffscreen(bool stop) { stopWhenOffscreen = stop; }

// Sets the box up without showing it, so its contents can be examined without a modal loop. The
// caller owns the box.
std::unique_ptr<QMessageBox> QtUiHost::buildMessageBox(const QString& prompt, int buttons, const QString& title) {
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(title);
    QString text = prompt;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setText(text);
    // The icon is one value under the mask, not a set of flags, so it is compared whole.
    switch (buttons & 0x70) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    if (buttons & vbMsgBoxRtlReading) box->setLayoutDirection(Qt::RightToLeft);
    // Qt has no call for the text's alignment, so the label is found by the object name Qt gives
    // it. If the name is not found, the text stays as it was.
    if (buttons & vbMsgBoxRight)
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    auto choices = choicesOf(buttons);
    QMessageBox::StandardButtons set;
    for (auto& c : choices) set |= c.button;
    box->setStandardButtons(set);
    // Counts from 0 along choicesOf(). A third default on a Yes/No box gives index 2 with two
    // choices, so none is set and Qt picks its own.
    int defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < int(choices.size())) box->setDefaultButton(choices[defaultIndex].button);
    return box;
}

int QtUiHost::msgBox(const QString& prompt, int buttons, const QString& title) {
    const auto choices = choicesOf(buttons);
    if (answeredOffscreen("message box", title, prompt, safeChoice(choices).answer)) return safeChoice(choices).result;
    auto box = buildMessageBox(prompt, buttons, title);
    box->exec();
    auto* clicked = box->clickedButton();
    for (auto& c : choices)
        if (box->button(c.button) == clicked) return c.result;
    // Closed without a button.
    return safeChoice(choices).result;
}

QString QtUiHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    if (answeredOffscreen("input box", title, prompt, "answered Cancel")) return {};
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

std::optional<FontChoice> QtUiHost::fontDialog(const FontChoice& initial, int flags) {
    if (answeredOffscreen("font dialog", FontColourDialog::title(), initial.name, "answered Cancel")) return std::nullopt;
    FontColourDialog dialog(initial, flags, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

// Turns "description|patterns" pairs into Qt's form. "Text (*.txt)|*.txt;*.log" becomes "Text
// (*.txt *.log)": Qt reads the patterns from the brackets, so those in the description give way to
// the real ones. A last part without a partner is dropped.
QString QtUiHost::qtFilter(const QString& filter) {
    if (filter.isEmpty()) return {};
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (description.contains('(') ? QStringLiteral("%1 (%2)").arg(description.section('(', 0, 0).trimmed(), patterns)
                                          : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return out.join(QLatin1String(";;"));
}

// Any suffix counts, not just the default one: with "txt" or ".txt", "report" becomes "report.txt"
// but "report.old" stays as it is. An empty path stays empty.
QString QtUiHost::withDefaultExtension(const QString& path, const QString& ext) {
    if (path.isEmpty() || ext.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + '.' + (ext.startsWith('.') ? ext.mid(1) : ext);
}

std::unique_ptr<QFileDialog> QtUiHost::buildSaveDialog(const SaveRequest& r) {
    // The dialog's own title, "Save As" in the interface language.
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The callers look after existing files themselves.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt writes the list's sizes and dates with the system's locale; where the interface
    // speaks another language, they follow the interface.
    if (QLocale().language() != QLocale::system().language()) dialog->setProxyModel(new FileListTexts(dialog.get()));
    QString filters = qtFilter(r.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters.split(QLatin1String(";;")));
    }
    if (!r.defaultExt.isEmpty()) dialog->setDefaultSuffix(r.defaultExt);
    if (!r.fileName.isEmpty()) dialog->selectFile(r.fileName);
    // A path reads from its root on, also inside a right-to-left dialog.
    if (auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo")))
        lookIn->setLayoutDirection(Qt::LeftToRight);
    return dialog;
}

std::optional<QString> QtUiHost::saveDialog(const SaveRequest& r) {
    if (answeredOffscreen("save dialog", QStringLiteral("Save As"), r.fileName, "answered Cancel"))
        return std::nullopt;
    auto dialog = buildSaveDialog(r);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return withDefaultExtension(dialog->selectedFiles().first(), r.defaultExt);
}

void QtUiHost::beep() { QApplication::beep(); }

void QtUiHost::popupMenu(Form&, Menu& menu) {
    if (answeredOffscreen("popup menu", menu.name(), menu.caption(), "no item chosen")) return;
    if (QMenu* m = menu.submenu()) m->exec(QCursor::pos());
}

void QtUiHost::runModal(Form& form) {
    if (!form.isLoaded() || !form.isVisible()) return;
    // Nobody could ever close the form: the program can go no further. Tests end their
    // modal loops from code, so theirs run.
    if (!stopWhenOffscreen && answeredOffscreen("window", form.name(), form.caption(), "the program ends")) {
        Application::end(1);
        return;
    }
    QEventLoop loop;
    Form* shown = &form;
    form.modalLoops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    // Released from one of its own handlers: the form is gone, and its loops with it.
    if (!formAlive(shown)) return;
    form.modalLoops_.erase(std::remove(form.modalLoops_.begin(), form.modalLoops_.end(), &loop), form.modalLoops_.end());
}

std::unique_ptr<QPrintPreviewDialog> QtUiHost::buildPreview(const PreviewRequest& request) {
    auto dialog = std::make_unique<QPrintPreviewDialog>(QApplication::activeWindow());
    dialog->setWindowTitle(request.title);
    // The callback is copied into the connection, so the dialog can outlive the request. It runs
    // each time the preview wants its pages drawn, which can be more than once.
    auto paint = request.paint;
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(), [paint](QPrinter* printer) {
        if (paint && printer) paint(*printer);
    });
    return dialog;
}

void QtUiHost::printPreview(const PreviewRequest& request) {
    if (answeredOffscreen("print preview", request.title, request.title, "closed")) return;
    auto dialog = buildPreview(request);
    dialog->exec();
}

}  // namespace forms
