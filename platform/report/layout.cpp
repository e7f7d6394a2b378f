// The layout object and its modal preview.
#include "report/layout.h"
#include "core/clock.h"
#include "forms/uihost.h"
#include "report/paginate.h"
#include "report/painter.h"
#include <QPrinter>
#include <memory>

namespace report {

Report::Report(QString name, std::vector<Section> sections) : name_(std::move(name)), sections_(std::move(sections)) {}

Section* Report::section(SectionKind kind) {
    for (auto& s : sections_)
        if (s.kind == kind) return &s;
    return nullptr;
}

Control* Report::control(const QString& name) {
    for (auto& s : sections_)
        for (auto& c : s.controls)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void Report::showModal() {
    // The pages are made once, from the rows as they are now; the preview and every
    // print from it show the same pages.
    RowSet rows;
    if (dataSource_) rows = RowSet::of(*dataSource_);
    PaginateOptions options;
    options.today = core::today();
    auto document = std::make_shared<Document>(paginate(*this, rows, options));
    forms::PreviewRequest request;
    request.title = caption_;
    request.paint = [document](QPrinter& printer) { printDocument(printer, *document); };
    forms::uiHost().printPreview(request);
}

}  // namespace report
