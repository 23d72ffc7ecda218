// Writes the template of an empty store that new stores are copied from (StoreSchema):
//
//   arborlore_make_store_template <file>

#include "core/store/StoreSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: arborlore_make_store_template <file>\n");
        return 2;
    }
    // Written beside its place and moved there whole, so that a program starting meanwhile
    // never copies half a template.
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const QString partial = path + QStringLiteral(".partial");
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "arborlore_make_store_template: cannot make the folder of %s\n",
                     qPrintable(path));
        return 1;
    }
    if (const Error e = StoreSchema::writeEmptyStoreTemplate(partial)) {
        std::fprintf(stderr, "arborlore_make_store_template: %s\n",
                     qPrintable(e.localizedDescription()));
        return 1;
    }
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        std::fprintf(stderr, "arborlore_make_store_template: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
