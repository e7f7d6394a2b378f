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

    void setFlags(int f) { flags_ = f; }
    void setCancelError(bool c) { cancelError_ = c; }

    // The font dialog writes the chosen font into these.
    QString fontName() const { return choice_.name; }
    double fontSize() const { return choice_.size; }
    bool fontBold() const { return choice_.bold; }
    uint32_t color() const { return choice_.colour; }
    // Error 32755 on Cancel with CancelError set; else Cancel leaves everything as it was.
    void showFont();

    QString fileName() const { return fileName_; }
    void setFileName(const QString& f) { fileName_ = f; }
    void setFilter(const QString& f) { filter_ = f; }
    void setDefaultExt(const QString& e) { defaultExt_ = e; }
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
    FontChoice choice_;
    QString fileName_, filter_, defaultExt_;
};

}  // namespace forms
