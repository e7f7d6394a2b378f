// Filter and Find criteria, evaluated on rows held in memory: comparisons of a field
// with a literal ("valid=true", "name='O''Brien'", "id = 5"), joined by AND and OR,
// with parentheses and NOT. Text compares as the file's collation does; LIKE matches as SQL
// does, through the one LikePattern.
#pragma once
#include "core/variant.h"
#include <QString>
#include <functional>
#include <memory>

namespace db {

class Criteria {
public:
    // fieldIndex maps a field name to its index, or -1 when the recordset has none.
    // A malformed text or an unknown field raises Error 3001.
    static Criteria parse(const QString& text, const std::function<int(const QString&)>& fieldIndex);
    bool isEmpty() const { return !root_; }
    bool matches(const std::function<core::Variant(int field)>& valueOf) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace db
