#include "LibraryModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QFunctionPointer LibraryModule::resolve(const QString &fileName, const QString &buildFolder,
                                        const char *symbol)
{
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"),
                                 buildFolder};
    for (const QString &folder : folders) {
        const QFileInfo file(QDir(folder).filePath(fileName));
        if (!file.isFile())
            continue;
        // QLibrary opens a library once however often it is asked, and never closes it here.
        QLibrary library(file.canonicalFilePath());
        if (QFunctionPointer function = library.resolve(symbol))
            return function;
    }
    return nullptr;
}
