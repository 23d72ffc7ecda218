/*
 * Follows a shared chart from its title to the service that takes it: the title is cleaned into a
 * file name, the data is written into a private folder, and the resulting URLs go to one of three
 * services. init() puts in an opener that records URLs in opened and returns openerAnswers, so no
 * other program is started and a failed opening can be played.
 */
#include "support/TestSupport.h"

#include "panes/ShareService.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include <unistd.h>

class TestShareService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        opened.clear();
        ShareService::setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return openerAnswers;
        });
        // failuresAreReported() sets this to false, so it is set back before each case. The opener
        // reads the member when it is called, not when it is installed.
        openerAnswers = true;
    }
    // The installed lambda captures this object and must not be left behind when the object goes.
    void cleanupTestCase() { ShareService::setUrlOpener({}); }

    void titlesBecomeSafeFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Ancestor Chart Ada Holloway" << "Ancestor Chart Ada Holloway";
        // Separators turn into spaces, and dots and spaces at the front drop out, which leaves a
        // plain name instead of a path.
        QTest::newRow("separators") << "../../etc/passwd" << "etc passwd";
        QTest::newRow("backslash") << "a\\b" << "a b";
        QTest::newRow("control and NUL") << QStringLiteral("a\nb\tc") + QChar(0) + "d" << "a b c d";
        QTest::newRow("leading dots") << "...hidden" << "hidden";
        // When nothing usable is left, the name falls back to Chart, so there is still something
        // to call the file.
        QTest::newRow("empty") << "" << "Chart";
        QTest::newRow("only separators") << "///" << "Chart";
        QTest::newRow("long") << QString(150, QLatin1Char('x')) << QString(100, QLatin1Char('x'));
    }
    void titlesBecomeSafeFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(ShareService::cleanedFileName(title), name);
    }

    void filesAreWrittenNumberedIntoAPrivateFolder()
    {
        Error error;
        const QList<QUrl> urls = ShareService::writeFilesForSharing(
            QStringLiteral("Family/Tree"), {QByteArray("one"), QByteArray("two")},
            QStringLiteral("pdf"), &error);
        QVERIFY(error.isNull());
        QCOMPARE(urls.size(), 2);
        // The slash in Family/Tree has become a space, and numbering starts at 1 in the order of
        // the data, so file 2 must hold two.
        QCOMPARE(urls.at(0).fileName(), QStringLiteral("Family Tree 1.pdf"));
        QCOMPARE(urls.at(1).fileName(), QStringLiteral("Family Tree 2.pdf"));
        QFile second(urls.at(1).toLocalFile());
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("two"));

        const QString folder = ShareService::privateSharingFolder();
        QVERIFY(urls.at(0).toLocalFile().startsWith(folder + QLatin1Char('/')));
        const QFileInfo info(folder);
        QCOMPARE(info.ownerId(), uint(::getuid()));
        // Keeps only the bits for group and others: 0700 gives 0 and passes, while 0750 would
        // leave ReadGroup and ExeGroup set.
        QCOMPARE(int(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup)),
                 0);

        // A second share of the same title never replaces the first one's files.
        const QList<QUrl> again = ShareService::writeFilesForSharing(
            QStringLiteral("Family/Tree"), {QByteArray("three")}, QStringLiteral("pdf"));
        QCOMPARE(again.size(), 1);
        QVERIFY(again.first() != urls.first());
        QVERIFY(QFile::exists(urls.first().toLocalFile()));
    }

    void aPlantedLinkIsNotUsed()
    {
        const QString folder = ShareService::privateSharingFolder();
        QVERIFY(!folder.isEmpty());
        // The folder has to go first, as a link cannot be made under a name that exists.
        QVERIFY(QDir(folder).removeRecursively());
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), folder));
        Error error;
        QVERIFY(ShareService::writeFilesForSharing(QStringLiteral("x"), {QByteArray("1")},
                                                   QStringLiteral("pdf"), &error)
                    .isEmpty());
        QCOMPARE(error.code(), int(ShareService::CannotWriteErrorCode));
        // The refusal must come before anything is written through the link to the other
        // directory.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        // Removes the link itself, not its target; the cases that follow write into the folder
        // again.
        QFile::remove(folder);
    }

    void servicesPassTheFilesOn()
    {
        const QList<QUrl> urls = ShareService::writeFilesForSharing(
            QStringLiteral("Chart"), {QByteArray("%PDF-1.4 test")}, QStringLiteral("pdf"));
        const auto services = ShareService::sharingServicesForFileSuffix(QStringLiteral("pdf"));
        QCOMPARE(services.size(), 3);
        for (const auto &service : services)
            QVERIFY(!service->title().isEmpty());

        // The first service opens the files, the second opens their folder once, and the third
        // puts the URLs and the PDF bytes on the clipboard.
        QVERIFY(services.at(0)->performWithItems(urls).isNull());
        QCOMPARE(opened, urls);
        opened.clear();
        QVERIFY(services.at(1)->performWithItems(urls).isNull());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toLocalFile(), QFileInfo(urls.first().toLocalFile()).absolutePath());

        QVERIFY(services.at(2)->performWithItems(urls).isNull());
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->urls(), urls);
        QCOMPARE(copied->data(QStringLiteral("application/pdf")), QByteArray("%PDF-1.4 test"));
    }

    void failuresAreReported()
    {
        const auto services = ShareService::sharingServicesForFileSuffix(QStringLiteral("pdf"));
        // Having no files is reported as an error of its own, apart from an opener that answers
        // false.
        QCOMPARE(services.first()->performWithItems({}).code(), int(ShareService::NoFilesErrorCode));
        openerAnswers = false;
        const QList<QUrl> urls = ShareService::writeFilesForSharing(
            QStringLiteral("Chart"), {QByteArray("x")}, QStringLiteral("pdf"));
        QCOMPARE(services.first()->performWithItems(urls).code(),
                 int(ShareService::CannotOpenErrorCode));
        Error error;
        QVERIFY(ShareService::writeFilesForSharing(QStringLiteral("Chart"), {}, QStringLiteral("pdf"),
                                                   &error)
                    .isEmpty());
        QCOMPARE(error.code(), int(ShareService::NoFilesErrorCode));
    }

private:
    QList<QUrl> opened;
    bool openerAnswers = true;
};

ALR_TEST_MAIN(TestShareService)
#include "tst_shareservice.moc"
