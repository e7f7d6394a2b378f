// Private to the forms layer: the file list of Qt's save dialog in the interface's
// language. Qt's file model writes sizes and dates of change with the system's locale,
// whatever the program speaks, and calls a folder by a text that Qt's translations do
// not hold (only the file dialog's own word for it). This view of the model writes
// them with the default locale, which follows the interface language, and calls a
// folder by the file dialog's word; names, kinds of files and sorting stay Qt's.
#pragma once
#include <QIdentityProxyModel>

namespace forms {

class FileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace forms
