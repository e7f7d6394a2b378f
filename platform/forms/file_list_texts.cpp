// The save dialog's sizes, folder kinds and dates, written as the interface writes them.
#include "file_list_texts.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace forms {

namespace {
// The columns of Qt's file model.
enum Column { Name, Size, Kind, Changed };
}  // namespace

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
    case Size:
        if (!folder) return QLocale().formattedDataSize(files->size(source));
        break;
    case Kind:
        if (folder && !files->fileInfo(source).isRoot()) return QCoreApplication::translate("QFileDialog", "Folder");
        break;
    case Changed: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default: break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace forms
