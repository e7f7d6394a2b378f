// The workbook writer: cells kept in memory, then one libxlsxwriter workbook written to
// a temporary file and renamed over the target. The temporary file is hidden and named
// after its workbook and the program (".<name>.tolvane-<8 hex digits>"), and held by its
// writer until it is gone: a save stopped halfway leaves it behind, and the next save
// into that folder removes such leftovers, never a file of another making.
#include "xlsx/workbook.h"
#include "core/temporary_files.h"
#include "core/two_languages.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <variant>
#include <vector>
#include <xlsxwriter.h>

namespace xlsx {

// Collects typed cells in memory and turns them into a workbook only when saved. Each write call
// appends one cell whose variant type later decides how it is written and formatted. Saving
// reserves a temporary name in the target's folder, has libxlsxwriter build the book under that
// name, and renames it over the target once everything has succeeded. The cells are not used up,
// so the same workbook can be saved again.
struct Workbook::Cell {
    int row, column;
    std::variant<QString, double, core::Currency, bool, core::DateTime> value;
    bool bold = false;
};

// Cells stay in the order of the calls, with no check for a repeated position.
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

// Why the file system refused, in both languages; the system's own words for the rest.
struct Reason {
    QString english;
    QString arabic;
};

Reason reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return {QStringLiteral("there is no space left on the disk"), QStringLiteral("لم تبق مساحة على القرص")};
    case EACCES:
    case EPERM:
        return {QStringLiteral("this user may not write there"),
                QStringLiteral("لا يملك هذا المستخدم صلاحية الكتابة فيه")};
    case EROFS:
        return {QStringLiteral("the disk is read-only"), QStringLiteral("القرص للقراءة فقط")};
    case ENOENT:
    case ENOTDIR:
        return {QStringLiteral("the folder does not exist"), QStringLiteral("المجلد غير موجود")};
    case EFBIG:
        return {QStringLiteral("the file would be larger than the disk allows"),
                QStringLiteral("الملف أكبر مما يسمح به القرص")};
    case ENAMETOOLONG:
        return {QStringLiteral("the name is too long"), QStringLiteral("الاسم أطول من المسموح به")};
    case EIO:
        return {QStringLiteral("the disk could not be read or written (a disk error)"),
                QStringLiteral("حدث خطأ في القرص")};
    default:
        return {QString::fromLocal8Bit(std::strerror(error)), QStringLiteral("رفض النظام الكتابة")};
    }
}

Result refused(int code, const QString& path, const Reason& why)
{
    return {code, core::inBothLanguages(
                      QStringLiteral("The workbook '%1' could not be written: %2. Nothing was saved, and a file "
                                     "already of that name is as it was.")
                          .arg(QDir::toNativeSeparators(path), why.english),
                      QStringLiteral("تعذرت كتابة ملف الإكسل: %1، فلم يُحفظ شيء وبقي أي ملف بهذا الاسم كما كان:")
                          .arg(why.arabic),
                      QDir::toNativeSeparators(path))};
}

// A failure of the writer: the file system's reason where the writer met one (it leaves
// the system's error number behind), else the writer's own words.
Result writerFailed(lxw_error e, int systemError, const QString& path)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return refused(int(e), path, reasonOf(systemError));
        break;
    default:
        break;
    }
    return refused(int(e), path, {QString::fromUtf8(lxw_strerror(e)), QStringLiteral("رفضه كاتب ملفات الإكسل")});
}

const QRegularExpression& leftoverNames()
{
    static const QRegularExpression names(
        QRegularExpression::anchoredPattern(QStringLiteral("\\..+\\.tolvane-[0-9a-f]{8}")));
    return names;
}

// A new, empty file of a free name beside the target (the rename is then within one
// file system), made as any document is: 0666 less the user's umask, which the system
// applies. The writer later fills this same file, so the workbook keeps that mode. The
// descriptor that holds it is kept open until the file is gone or has taken the
// target's name; -1 with the system's error number in `error` when the folder refuses.
int reserveBeside(const QFileInfo& target, QString& name, int& error)
{
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = folder.filePath(QStringLiteral(".%1.tolvane-%2")
                                   .arg(target.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && core::holdNewTemporary(fd))
            return fd;
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// The number of the money value, through its exact decimal text, so that the sheet
// holds the four decimals as they are (the writer prints 16 significant digits).
double moneyNumber(core::Currency c) { return c.toPlainText().toDouble(); }
}  // namespace

Result Workbook::save(const QString& path) {
    QFileInfo target(path);
    core::removeLeftoverTemporaries(target.absolutePath(), leftoverNames(), [](int) { return true; });
    QString temporary;
    int error = 0;
    const int held = reserveBeside(target, temporary, error);
    if (held < 0)
        return refused(CannotCreateTemporary, target.absoluteFilePath(), reasonOf(error));
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Removed while still held, so that no other save takes it for a leftover meanwhile.
    const auto giveUp = [&](const Result& result) {
        QFile::remove(temporary);
        ::close(held);
        return result;
    };

    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook)
        return giveUp(writerFailed(LXW_ERROR_MEMORY_MALLOC_FAILED, 0, target.absoluteFilePath()));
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
    errno = 0;
    lxw_error closed = workbook_close(workbook);
    const int closeError = errno;
    if (first == LXW_NO_ERROR) first = closed;
    if (first != LXW_NO_ERROR)
        return giveUp(writerFailed(first, first == closed ? closeError : 0, target.absoluteFilePath()));
    // rename(2) replaces the target in one step: the old file stays whole until then.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return giveUp(refused(CannotReplaceTarget, target.absoluteFilePath(), reasonOf(errno)));
    ::close(held);
    return {};
}

}  // namespace xlsx
