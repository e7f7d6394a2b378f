// The one seam through which everything modal passes: message and input boxes, the
// font and save dialogs, the beep, popup menus and modal forms. The program runs on
// the Qt host; tests install the scripted host, so nothing ever waits on a person.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

namespace forms {

class Form;
class Menu;

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    uint32_t colour = 0;        // BGR
};

// The common dialog's save request. The filter is in the program's form:
// "Excel Files (*.xls)|*.xls|Text (*.txt)|*.txt".
struct SaveRequest {
    QString fileName;           // preset name or path
    QString filter;             // the first of its kinds is the one chosen
    QString defaultExt;         // added when the chosen name has no extension
};

// A modal print preview: the window title and the painter of the pages, which draws
// them on whatever printer it is given (the preview's own, a real one, a PDF file).
struct PreviewRequest {
    QString title;
    std::function<void(QPrinter& printer)> paint;
};

class UiHost {
public:
    virtual ~UiHost();
    // The title is the one shown: the program's title when the caller gave none.
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // "" on Cancel.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // nullopt on Cancel. Flags as the program passes them (effects and colour with 256).
    virtual std::optional<FontChoice> fontDialog(const FontChoice& initial, int flags) = 0;
    // nullopt on Cancel; never asks about overwriting.
    virtual std::optional<QString> saveDialog(const SaveRequest& request) = 0;
    virtual void beep() = 0;
    // Shows the menu at the pointer and runs the chosen item's Click.
    virtual void popupMenu(Form& form, Menu& menu) = 0;
    // Runs while the form is shown modally; returns once it is hidden or unloaded.
    virtual void runModal(Form& form) = 0;
    // Returns once the user has closed the preview (printing from it or not).
    virtual void printPreview(const PreviewRequest& request) = 0;
};

// The host in use (the Qt host unless one was installed). The host is not owned.
UiHost& uiHost();
void setUiHost(UiHost* host);     // null: back to the Qt host

// The program's box functions over the host.
int MsgBox(const QString& prompt, int buttons = 0, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
void Beep();

}  // namespace forms
