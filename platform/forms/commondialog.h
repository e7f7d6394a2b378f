// The common dialog: an invisible member of the form's controls collection with the
// font and save dialogs behind the UI host. With CancelError set, Cancel raises error
// 32755, as the callers expect.
#pragma once
#include "forms/control.h"
#include "forms/uihost.h"

namespace forms {

// Font dialog flags the program passes (259 = screen and printer fonts with effects).
constexpr int cdlCFScreenFonts = 1, cdlCFPrinterFonts = 2, cdlCFBoth = 3, cdlCFEffects = 256;
// Save dialog flags.
constexpr int cdlOFNOverwritePrompt = 2, cdlOFNHideReadOnly = 4;

class CommonDialog : public Control {
public:
    CommonDialog(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("CommonDialog"); }

    int flags() const { return flags_; }
    void setFlags(int f) { flags_ = f; }
    bool cancelError() const { return cancelError_; }
    void setCancelError(bool c) { cancelError_ = c; }
    QString dialogTitle() const { return title_; }
    void setDialogTitle(const QString& t) { title_ = t; }

    // The font dialog, preset from and writing back into these.
    QString fontName() const { return choice_.name; }
    double fontSize() const { return choice_.size; }
    bool fontBold() const { return choice_.bold; }
    bool fontItalic() const { return choice_.italic; }
    bool fontUnderline() const { return choice_.underline; }
    bool fontStrikethru() const { return choice_.strikethrough; }
    uint32_t color() const { return choice_.colour; }
    void setFontName(const QString& n) { choice_.name = n; }
    void setFontSize(double s) { choice_.size = s; }
    void setFontBold(bool b) { choice_.bold = b; }
    void setColor(uint32_t c) { choice_.colour = c; }
    // Error 32755 on Cancel with CancelError set; else Cancel leaves everything as it was.
    void showFont();

    QString fileName() const { return fileName_; }
    void setFileName(const QString& f) { fileName_ = f; }
    QString filter() const { return filter_; }
    void setFilter(const QString& f) { filter_ = f; }
    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int i) { filterIndex_ = i; }
    QString defaultExt() const { return defaultExt_; }
    void setDefaultExt(const QString& e) { defaultExt_ = e; }
    QString initDir() const { return initDir_; }
    void setInitDir(const QString& d) { initDir_ = d; }
    // The save dialog; FileName holds the chosen path afterwards.
    void showSave();

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override { return nullptr; }

private:
    void cancelled();
    int flags_ = 0;
    bool cancelError_ = false;
    QString title_;
    FontChoice choice_;
    QString fileName_, filter_, defaultExt_, initDir_;
    int filterIndex_ = 1;
};

}  // namespace forms
