// Pictures of loaded forms.
#include "forms/screenshot.h"
#include "forms/form.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace forms {

// Renders a form's window into an image once queued events have run, and saves it as PNG; a form
// without a window gives a null image and false.
QImage grabForm(Form& form) {
    QWidget* w = form.window();
    if (!w) return {};
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

bool saveScreenshot(Form& form, const QString& path) {
    QImage image = grabForm(form);
    if (image.isNull()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG");
}

}  // namespace forms
