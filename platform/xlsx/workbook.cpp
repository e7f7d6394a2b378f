// The workbook writer: cells kept in memory, then one libxlsxwriter workbook written to
// a temporary file and renamed over the target.
#include "xlsx/workbook.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <variant>
#include <vector>
#include <xlsxwriter.h>

namespace xlsx {

struct Workbook::Cell {
    int row, column;
    std::variant<QString, double, core::Currency, bool, core::DateTime> value;
    bool bold = false;
};

struct Workbook::Impl {
    std::vector<Cell> cells;
};

Workbook::Workbook() : d(std::make_unique<Impl>()) {}
Workbook::~Workbook() = default;

void Workbook::writeText(int row, int column, const QString& text, bool bold) { d->cells.push_back({row, column, text, bold}); }
void Workbook::writeNumber(int row, int column, double value) { d->cells.push_back({row, column, value}); }
void Workbook::writeCurrency(int row, int column, core::Currency value) { d->cells.push_back({row, column, value}); }
void Workbook::writeBoolean(int row, int column, bool value) { d->cells.push_back({row, column, value}); }
void Workbook::writeDate(int row, int column, const core::DateTime& value) { d->cells.push_back({row, column, value}); }

namespace {
QString describe(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// A new, empty file of a free name beside the target (the rename is then within one
// file system), made as any document is: 0666 less the user's umask, which the system
// applies. The writer later fills this same file, so the workbook keeps that mode.
// Empty with the reason in `error` when the folder refuses it.
QString reserveBeside(const QFileInfo& target, QString& error)
{
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString name = folder.filePath(QStringLiteral(".%1.%2")
                                                 .arg(target.fileName())
                                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    error = QStringLiteral("no free name for a temporary file");
    return {};
}

// The number of the money value, through its exact decimal text, so that the sheet
// holds the four decimals as they are (the writer prints 16 significant digits).
double moneyNumber(core::Currency c) { return c.toPlainText().toDouble(); }
}  // namespace

Result Workbook::save(const QString& path) {
    QFileInfo target(path);
    QString refusal;
    const QString temporary = reserveBeside(target, refusal);
    if (temporary.isEmpty())
        return {CannotCreateTemporary,
                QStringLiteral("Cannot write in the folder %1: %2")
                    .arg(QDir::toNativeSeparators(target.absoluteDir().absolutePath()), refusal)};
    const QByteArray temporaryName = QFile::encodeName(temporary);

    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook) {
        QFile::remove(temporary);
        return {LXW_ERROR_MEMORY_MALLOC_FAILED, describe(LXW_ERROR_MEMORY_MALLOC_FAILED)};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* dateOnly = workbook_add_format(workbook);
    format_set_num_format(dateOnly, "yyyy/mm/dd");
    lxw_format* dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "yyyy/mm/dd hh:mm:ss");

    lxw_error first = LXW_NO_ERROR;
    auto note = [&](lxw_error e) {
        if (first == LXW_NO_ERROR && e != LXW_NO_ERROR) first = e;
    };
    for (const Cell& c : d->cells) {
        const auto row = lxw_row_t(c.row);
        const auto col = lxw_col_t(c.column);
        if (auto* s = std::get_if<QString>(&c.value)) {
            note(worksheet_write_string(sheet, row, col, s->toUtf8().constData(), c.bold ? bold : nullptr));
        } else if (auto* n = std::get_if<double>(&c.value)) {
            note(worksheet_write_number(sheet, row, col, *n, nullptr));
        } else if (auto* m = std::get_if<core::Currency>(&c.value)) {
            note(worksheet_write_number(sheet, row, col, moneyNumber(*m), nullptr));
        } else if (auto* b = std::get_if<bool>(&c.value)) {
            note(worksheet_write_boolean(sheet, row, col, *b ? 1 : 0, nullptr));
        } else if (auto* t = std::get_if<core::DateTime>(&c.value)) {
            const bool withTime = t->hasTime();
            if (t->year() < 1900) {
                // Before the sheet's first serial day: kept as text.
                QString text = QStringLiteral("%1/%2/%3")
                                   .arg(t->year(), 4, 10, QChar(u'0'))
                                   .arg(t->month(), 2, 10, QChar(u'0'))
                                   .arg(t->day(), 2, 10, QChar(u'0'));
                if (withTime)
                    text += QStringLiteral(" %1:%2:%3")
                                .arg(t->hour(), 2, 10, QChar(u'0'))
                                .arg(t->minute(), 2, 10, QChar(u'0'))
                                .arg(t->second(), 2, 10, QChar(u'0'));
                note(worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr));
            } else {
                lxw_datetime dt{t->year(), t->month(), t->day(), t->hour(), t->minute(), double(t->second())};
                note(worksheet_write_datetime(sheet, row, col, &dt, withTime ? dateTime : dateOnly));
            }
        }
    }
    lxw_error closed = workbook_close(workbook);
    if (first == LXW_NO_ERROR) first = closed;
    if (first != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return {int(first), describe(first)};
    }
    // rename(2) replaces the target in one step: the old file stays whole until then.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        return {CannotReplaceTarget, QStringLiteral("Cannot replace %1").arg(QDir::toNativeSeparators(path))};
    }
    return {};
}

}  // namespace xlsx
