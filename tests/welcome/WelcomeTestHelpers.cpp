/*
 * Builds small packages on disk and works message boxes for the welcome tests. A test makes its
 * databases with makePackage, then passes what waitForMessageBox finds to buttonTexts or
 * clickButton. Both accept null, so a box that never came shows as an empty list or false instead
 * of a crash.
 */
#include "WelcomeTestHelpers.h"

#include "core/database/PackageMetadata.h"
#include "core/database/SQLiteFile.h"
#include "core/store/PackageFormat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QtTest/QtTest>

namespace WelcomeTest {

QString makePackage(const QString &folder, const QString &name, int persons, int families,
                    bool favorite, const QColor &label)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".alrpkg");
    QDir().mkpath(path);
    SQLiteFile::createDatabase(path + QLatin1Char('/') + PackageFormat::DatabaseFileName, 1);
    QVariantMap metadata{
        {PackageFormat::MetadataSchemaVersion, 1},
        {PackageFormat::MetadataNumberOfPersons, persons},
        {PackageFormat::MetadataNumberOfFamilies, families},
        {PackageFormat::MetadataIsFavorite, favorite},
    };
    // The default label is an invalid colour, which leaves the key out of the metadata altogether.
    if (label.isValid())
        metadata.insert(PackageFormat::MetadataLabelColor, label.name());
    PackageMetadata::writeToPackage(path, metadata);
    return path;
}

QMessageBox *waitForMessageBox(QWidget *window, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // The first list holds every window of the application, so a box owned by another window
        // is found too; the second adds boxes embedded in window.
        const QList<QWidget *> candidates = QApplication::topLevelWidgets()
                                            + (window ? window->findChildren<QWidget *>()
                                                      : QList<QWidget *>());
        for (QWidget *widget : candidates)
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                return box;
        // Runs the event loop between looks, without which a box could not appear.
        QTest::qWait(20);
    }
    return nullptr;
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    if (box)
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
    return texts;
}

bool clickButton(QMessageBox *box, const QString &text)
{
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text) {
            button->click();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

} // namespace WelcomeTest
