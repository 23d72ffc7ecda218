#include "support/TestSupport.h"
#include "welcome/PreferencePaneContentDownloadManager.h"
#include "welcome/PreferencePaneRegistry.h"

#include <QLabel>
#include <QPushButton>

class TestPreferencePaneContentDownloadManager : public QObject
{
    Q_OBJECT
private slots:
    void saysDownloadsAreNotAvailable()
    {
        QVERIFY(PreferencePaneRegistry::isRegistered(QStringLiteral("PreferencePaneContentDownloadManager")));
        PreferencePaneContentDownloadManager pane;
        pane.setNibName(QStringLiteral("PreferencePaneContentDownloadManager"));
        pane.loadNib();
        QVERIFY(pane.contentView());
        QCOMPARE(pane.titleLabel()->text(), QStringLiteral("Geographic Database"));
        QVERIFY(pane.subtitleLabel()->text().contains(QStringLiteral("GeoNames, CC BY 4.0")));
        QVERIFY(pane.statusLabel()->text().startsWith(QStringLiteral("Not available")));
        // No control that does nothing: the download is disabled and says why.
        QVERIFY(!pane.downloadButton()->isEnabled());
        QCOMPARE(pane.downloadButton()->toolTip(), pane.statusLabel()->text());
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            QVERIFY(!TestSupport::grabToPng(pane.contentView(),
                                            QStringLiteral("preferences-downloads-%1").arg(dark ? "dark" : "light"))
                         .isEmpty());
        }
        TestSupport::setDarkAppearance(false);
        pane.teardown();
    }
};

ALR_TEST_MAIN(TestPreferencePaneContentDownloadManager)
#include "tst_preferencepanecontentdownloadmanager.moc"
