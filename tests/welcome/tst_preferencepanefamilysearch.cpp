/*
 * Drives the FamilySearch preference pane through its real window and checks what reaches the user
 * defaults, what the status line says, and how often the notice that FamilySearch was disabled is
 * posted. init() gives each test removed FamilySearch keys, a newly opened window and a counter at
 * zero; cleanup() undoes this. Values mostly go in through typeInto(), so they take the path of a
 * user's key strokes rather than a direct call to the pane.
 */
#include "support/TestSupport.h"

#include "core/familysearch/FamilySearchSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "welcome/PreferencePaneFamilySearch.h"
#include "welcome/PreferenceWindowController.h"

#include <QLabel>
#include <QLineEdit>

class TestPreferencePaneFamilySearch : public QObject
{
    Q_OBJECT

    PreferenceWindowController *m_controller = nullptr;
    // Borrowed from the controller's current pane. init() looks it up for each test, and it must
    // not be used once cleanup() has deleted the controller.
    PreferencePaneFamilySearch *m_pane = nullptr;
    int m_disabledNotices = 0;

    // Replaces the whole content of a field and commits it with Return. Clearing needs its own
    // key: keyClicks() with an empty text sends nothing, which would leave the selected old value
    // standing.
    void typeInto(const QString &key, const QString &text)
    {
        QLineEdit *field = m_pane->fieldForKey(key);
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        // The keys are removed before the window is built, so the pane cannot show values stored
        // by the test before.
        for (const QString &key : FamilySearchSettings::allKeys())
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        m_controller = new PreferenceWindowController;
        m_controller->registerStandardPanes();
        m_controller->open();
        m_controller->selectPrefPaneWithIdentifier(QStringLiteral("PreferencePaneFamilySearch"), false);
        m_pane = qobject_cast<PreferencePaneFamilySearch *>(m_controller->currentPane());
        QVERIFY(m_pane);
        // Counting starts after the pane is on screen, so a notice posted while the window opens
        // would not be counted.
        m_disabledNotices = 0;
        NotificationCenter::defaultCenter().addObserver(this, FamilySearchSettings::DidDisableFamilySearchNotification,
                                                        [this](const Notification &) { ++m_disabledNotices; });
    }

    void cleanup()
    {
        // Goes first, because the observer's lambda writes to this object and must not count
        // notices posted during teardown.
        NotificationCenter::defaultCenter().removeObserver(this);
        m_controller->teardown();
        delete m_controller;
        m_controller = nullptr;
    }

    void emptyByDefaultAndSaysWhatIsMissing()
    {
        for (const QString &key : FamilySearchSettings::allKeys())
            QVERIFY(m_pane->fieldForKey(key)->text().isEmpty());
        const QString status = m_pane->statusLabel()->text();
        QVERIFY2(status.contains(QStringLiteral("FamilySearch is not set up")), qPrintable(status));
        for (const char *name : {"API address", "sign-in address", "token address", "app key"})
            QVERIFY2(status.contains(QLatin1String(name)), name);
        TestSupport::grabToPng(m_controller->window(), QStringLiteral("familysearch-preferences-empty"));
    }

    void typedSettingsAreStoredAndTheLineFollows()
    {
        typeInto(FamilySearchSettings::APIBaseURLKey, QStringLiteral("https://api.example.org"));
        typeInto(FamilySearchSettings::AuthorizationURLKey, QStringLiteral("https://ident.example.org/authorize"));
        typeInto(FamilySearchSettings::TokenURLKey, QStringLiteral("http://example.org/token"));
        typeInto(FamilySearchSettings::AppKeyKey, QStringLiteral("KEY-123"));
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        QCOMPARE(defaults.stringForKey(FamilySearchSettings::APIBaseURLKey), QStringLiteral("https://api.example.org"));
        QCOMPARE(defaults.stringForKey(FamilySearchSettings::AppKeyKey), QStringLiteral("KEY-123"));
        // Plain http to another computer is refused, and the line says which setting.
        QString status = m_pane->statusLabel()->text();
        // The word Missing has to be absent: a refused address is reported differently from an
        // empty one.
        QVERIFY2(status.contains(QStringLiteral("token address")) && !status.contains(QStringLiteral("Missing")),
                 qPrintable(status));
        // Replaces a stored value and so adds the one notice counted at the end. The four entries
        // before it filled empty keys and add none.
        typeInto(FamilySearchSettings::TokenURLKey, QStringLiteral("https://ident.example.org/token"));
        status = m_pane->statusLabel()->text();
        QVERIFY2(status.contains(QStringLiteral("FamilySearch is set up")), qPrintable(status));
        TestSupport::grabToPng(m_controller->window(), QStringLiteral("familysearch-preferences-set-up"));
        // Setting a value for the first time disables nothing.
        QCOMPARE(m_disabledNotices, 1); // the refused token address was changed once
    }

    void clearingOrChangingASettingSignsOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("notices");
        QTest::newRow("cleared") << QString() << 1;
        QTest::newRow("changed") << QStringLiteral("OTHER-KEY") << 1;
        // Typing KEY-123 over KEY-123 commits the field without changing the setting, so no notice
        // is due.
        QTest::newRow("same again") << QStringLiteral("KEY-123") << 0;
    }

    void clearingOrChangingASettingSignsOut()
    {
        QFETCH(QString, typed);
        QFETCH(int, notices);
        // The starting value is stored without the field, so update() has to bring it in before it
        // is typed over.
        UserDefaults::standardUserDefaults().setString(FamilySearchSettings::AppKeyKey, QStringLiteral("KEY-123"));
        m_pane->update();
        QCOMPARE(m_pane->fieldForKey(FamilySearchSettings::AppKeyKey)->text(), QStringLiteral("KEY-123"));
        typeInto(FamilySearchSettings::AppKeyKey, typed);
        QCOMPARE(m_disabledNotices, notices);
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(FamilySearchSettings::AppKeyKey),
                 typed);
        // Clearing the field must remove the key. The comparison above cannot show that, since a
        // null and an empty QString compare equal.
        QCOMPARE(UserDefaults::standardUserDefaults().objectIsMissing(FamilySearchSettings::AppKeyKey), typed.isEmpty());
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file
// rather than in a header.
ALR_TEST_MAIN(TestPreferencePaneFamilySearch)
#include "tst_preferencepanefamilysearch.moc"
