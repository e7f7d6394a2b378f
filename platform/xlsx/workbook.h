// A one-sheet .xlsx workbook written with libxlsxwriter. The cells go to a temporary
// file beside the target, which replaces the target only when the whole workbook was
// written and closed without error: a failed write never destroys an existing file.
#pragma once
#include "core/currency.h"
#include "core/datetime.h"
#include <QString>
#include <memory>

namespace xlsx {

// The outcome of a save: code 0 is success; otherwise libxlsxwriter's error number (or
// a negative number for a failure of the file system) and a description in English and
// Arabic that names the reason (no space left, no right to write there, ...) and the file.
struct Result {
    int code = 0;
    QString description;
    bool ok() const { return code == 0; }
};

// File-system failures around libxlsxwriter's own errors.
constexpr int CannotCreateTemporary = -1;
constexpr int CannotReplaceTarget = -2;

class Workbook {
public:
    // Nothing is written until save; the sheet is named "Sheet1".
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Rows and columns count from 0 (A1 is 0, 0).
    void writeText(int row, int column, const QString& text, bool bold = false);
    void writeNumber(int row, int column, double value);
    void writeCurrency(int row, int column, core::Currency value);   // four decimals, exact
    void writeBoolean(int row, int column, bool value);
    // Date format "yyyy/mm/dd", or "yyyy/mm/dd hh:mm:ss" when the value has a time; a
    // date before 1900, which the sheet's serials cannot hold, is written as that text.
    void writeDate(int row, int column, const core::DateTime& value);
    // Null: nothing is written, so the cell stays blank.

    // Writes the workbook to path (through a temporary file in the same folder), first
    // removing what saves stopped halfway left in that folder.
    Result save(const QString& path);

private:
    struct Cell;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace xlsx
