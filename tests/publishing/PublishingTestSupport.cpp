/*
 * Finds and closes alerts, lists files and sets up targets that cannot be written, for tests of
 * the publishing panes. The target helpers belong together: the rows name paths below two entries,
 * prepareUnwritableTargets() creates those entries in the test's folder, and
 * releaseUnwritableTargets() undoes the permissions afterwards.
 */
#include "PublishingTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QtTest/QtTest>

#include <unistd.h>

namespace PublishingTestSupport {

QMessageBox *visibleMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

void closeMessageBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            box->done(0);
    QCoreApplication::processEvents();
}

// A folder that does not exist gives an empty list, the same as an empty one.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

void addUnwritableTargetRows(const QString &fileName)
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("needsReadOnlyFolder");
    QTest::newRow("read-only folder") << QStringLiteral("locked/") + fileName << true;
    QTest::newRow("file in place of the folder") << QStringLiteral("plain/") + fileName << false;
}

bool prepareUnwritableTargets(const QString &folder, bool needsReadOnlyFolder)
{
    // Decided before anything is created, so a skipped row leaves the folder untouched.
    if (needsReadOnlyFolder && geteuid() == 0)
        return false;
    QDir(folder).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(folder + QStringLiteral("/locked"), QFile::ReadOwner | QFile::ExeOwner);
    QFile plain(folder + QStringLiteral("/plain"));
    // Opening for writing is what creates the file; a path such as "plain/Tree.ged" then fails
    // because its parent is no folder.
    return plain.open(QIODevice::WriteOnly);
}

void releaseUnwritableTargets(const QString &folder)
{
    QFile::setPermissions(folder + QStringLiteral("/locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace PublishingTestSupport
