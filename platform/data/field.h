// One column of a recordset, seen through its current row. The recordset owns its
// fields; a Field reference stays valid until the recordset is opened again or closed.
#pragma once
#include "core/variant.h"
#include <QString>

namespace db {

class Recordset;
struct RecordsetImpl;

class Field {
public:
    QString name() const;              // as written in the select list ("IDkey")
    int index() const { return index_; }

    // The current row's value: Error 3021 without a current row, 3704 when closed.
    core::Variant value() const;
    // Converts to the column's kind (text to a date by the regional settings, text to a
    // number, double to currency half to even); a value the column cannot take raises
    // Error -2147217887 and leaves the row as it was. Raises the record events.
    void setValue(const core::Variant& v);
    Field& operator=(const core::Variant& v) { setValue(v); return *this; }
    core::Variant originalValue() const;   // as last read from the database

    int type() const;                  // FieldType: 11, 17, 3, 6, 7, 202 ...
    int definedSize() const;           // 2, 1, 4, 8, 8, n characters
    int attributes() const;            // 122 for dates only
    bool isUpdatable() const;          // maps to a base column that can be written back

private:
    friend class Recordset;
    friend struct RecordsetImpl;
    Field(RecordsetImpl* d, int index) : d_(d), index_(index) {}
    RecordsetImpl* d_;
    int index_;
};

}  // namespace db
