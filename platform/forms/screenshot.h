// Pictures of loaded forms, for the tests and the documentation of each form: the
// window as Qt renders it, menus and background drawing included.
#pragma once
#include <QImage>
#include <QString>

namespace forms {

class Form;

// Renders a loaded form (shown or not); a null image when it is not loaded.
QImage grabForm(Form& form);
// Writes the picture as PNG, creating the folder; false when it could not.
bool saveScreenshot(Form& form, const QString& path);

}  // namespace forms
