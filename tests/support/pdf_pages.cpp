// The two poppler tools, run to their end with their output collected.
#include "tests/support/pdf_pages.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace test_support {

namespace {

// Runs a tool as a child process and succeeds only if it starts, ends normally within 30 seconds
// and returns exit code 0; on failure out is left untouched. pdfText takes its result from the
// collected output, while pdfPagePicture lets the tool write the file itself.
bool run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    if (out) *out = p.readAllStandardOutput();
    return true;
}

}  // namespace

QString pdfText(const QString& pdfPath)
{
    QByteArray out;
    // The final "-" sends the text to standard output, where run picks it up.
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}, &out))
        return QString();
    return QString::fromUtf8(out);
}

bool pdfPagePicture(const QString& pdfPath, const QString& pngPath, int page)
{
    const QFileInfo target(pngPath);
    QDir().mkpath(target.absolutePath());
    // pdftoppm adds ".png" to the root it is given.
    const QString root = target.absolutePath() + QLatin1Char('/') + target.completeBaseName();
    // Equal -f and -l select one page, and -singlefile keeps its number out of the name: page 3
    // for out/a.png has root out/a and lands in out/a.png.
    return run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                            QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), QStringLiteral("-singlefile"), pdfPath, root});
}

}  // namespace test_support
