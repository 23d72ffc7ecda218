// A person's FamilySearch status sheet in a main window, signed in against the test service:
// opened from the overview's Own Person and for local persons as the editor asks for it, its
// header (name, ID, status, action buttons), the placeholder while the service answers, and
// the sheet closing when the sign-in goes.

#include "core/dates/DateParser.h"
#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "familysearch/FamilySearchPersonBatchDownloadSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewOverviewView.h"
#include "familysearch/FamilySearchSectionedViewSheet.h"
#include "core/web/KeychainManager.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "support/TestSupport.h"
#include "FamilySearchTestAlerts.h"
#include "FamilySearchTestWindow.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewMatchesView.h"
#include "familysearch/FamilySearchPersonCompareContentView.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "familysearch/FamilySearchPersonSearchResultsViewCellView.h"
#include "familysearch/FamilySearchPersonSearchSearchParameterView.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewSearchForMatchView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "familysearch/InfoBadgeView.h"
#include "familysearch/InfoBadgesView.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUndoStack>
#include <QPushButton>
#include <QScrollArea>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>

namespace {

// Looks through every widget of the application, since the sheet is a window of its own and not
// reached from a test's main window. Hidden views are passed over, so null means that no sheet is
// showing, even if a closed one still waits to be deleted. The first hit is returned, which is why
// the tests close one sheet before they open the next.
FamilySearchPersonStatusSectionedView *openStatusView()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// Gives null for a missing view, for a view that has no front section yet and for one with another
// section in front. That lets the tests poll it as the sign that the placeholder has made way for
// the overview.
FamilySearchPersonStatusSectionedViewOverviewView *overviewOf(FamilySearchPersonStatusSectionedView *view)
{
    return view ? qobject_cast<FamilySearchPersonStatusSectionedViewOverviewView *>(view->frontSectionView()) : nullptr;
}

QString textOf(const QLabel *label)
{
    return label ? label->text() : QStringLiteral("<none>");
}

// The rows carry their FamilySearch ID in the object name, as in "matchRow-KW7S-P01". Null says
// that the row is gone, which the tests wait for after a rejection. Look a row up again after the
// list has changed instead of keeping the pointer.
QWidget *rowFor(FamilySearchPersonMatchesContentView *view, const QString &familySearchID)
{
    for (QWidget *row : view->rowViews())
        if (row->objectName() == QStringLiteral("matchRow-") + familySearchID)
            return row;
    return nullptr;
}

QStringList rowIDs(FamilySearchPersonMatchesContentView *view)
{
    QStringList ids;
    // "matchRow-" is nine characters long, so mid(9) turns "matchRow-KW7S-P01" into "KW7S-P01".
    // The order of the rows is kept, and a test relies on it to see that the linked match comes
    // first.
    for (QWidget *row : view->rowViews())
        ids << row->objectName().mid(9);
    return ids;
}

// A missing row gives a missing button, so the result of rowFor can be passed straight in. The
// search goes through nested children too.
QPushButton *buttonOf(QWidget *row, const char *name)
{
    return row ? row->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

// Opens the sheet as the person editor asks for it.
void openAsEditorDoes(FamilySearchWindow &w, Person *person, const QString &familySearchID,
                      const QString &frontSection = QString())
{
    // The person travels in the request's objects and the ID in its arguments. With a person the
    // tests leave the ID empty, and the sheet goes by the link the person itself holds. With a
    // null person the ID alone says whom the sheet is about.
    SheetRequest request;
    request.managedObjectContext = w.context;
    if (person)
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), familySearchID);
    // Without this argument the sheet opens on its overview, so it is only added when a test names
    // another section. The value is the full class name, as section() builds it.
    if (!frontSection.isEmpty())
        request.arguments.insert(QStringLiteral("frontSectionViewClassName"), frontSection);
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(w.window.get(), 50, 200, QSize(1000, 750)));
    // A failing QVERIFY leaves only this helper and not the test that called it. The tests
    // therefore check the view they get from openStatusView or readyStatusView before they use it.
    QVERIFY(SheetRegistryHelper::openSheet(FamilySearchPersonStatusSectionedView::SheetClassName, request,
                                           w.window.get()));
}

// Builds the class name that the registry and the sheet use for a section: "Matches" becomes
// "FamilySearchPersonStatusSectionedViewMatchesView".
QString section(const char *shortName)
{
    return QStringLiteral("FamilySearchPersonStatusSectionedView%1View").arg(QLatin1String(shortName));
}

// The sections named, less those whose views are not there.
QStringList registeredSections(const QStringList &shortNames)
{
    // Keeps the order of the names given, because the result is compared with the sheet's own
    // ordered list. If Upload were not registered, Overview, SearchForMatch and Upload would come
    // out as the first two only.
    QStringList names;
    for (const QString &name : shortNames)
        if (FamilySearchSectionViewRegistry::instance().contains(section(name.toLatin1().constData())))
            names << section(name.toLatin1().constData());
    return names;
}

// The status view once the service has answered (null when it does not within five seconds).
FamilySearchPersonStatusSectionedView *readyStatusView()
{
    // Each round looks the view up again, so the sheet may also appear while this waits. The event
    // loop has to run between the rounds, or the answers of the service would never be delivered.
    for (int i = 0; i < 500; ++i) {
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        // An idle handler is not enough: the front section must be there as well, since callers
        // cast it or ask for its class name right away.
        if (view && view->handler() && !view->handler()->isBusy() && view->frontSectionView())
            return view;
        runEventLoop(10);
    }
    return nullptr;
}

// A local person (the tree's first) with the names and the FamilySearch ID given.
Person *localPerson(FamilySearchWindow &w, const QString &firstName, const QString &lastName, const QString &familySearchID)
{
    // Takes the first person there is, so the tree must not be empty. All three values are set
    // even when they are empty, which clears a link the person may already have had.
    auto *person = static_cast<Person *>(w.context->allPersonsInContext().front());
    person->setFirstName(firstName);
    person->setLastName(lastName);
    person->setFamilySearchID(familySearchID);
    // Brings the changes through and closes their undo group, so that this set-up stays apart from
    // what the test does afterwards.
    w.context->processPendingChanges();
    w.context->closeUndoGroup();
    return person;
}

} // namespace

// Each test builds its own FamilySearchWindow with a tree, a signed-in manager and a test service,
// so nothing is carried over between tests or data rows. The answers arrive through the event
// loop, which is why anything that depends on them is checked with the QTRY macros, and what came
// with the same answer is compared directly after.
class TestFamilySearchPersonStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests. The sign-in data stays in memory, so the tests neither read
        // nor change the keychain of the user who runs them.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        // With animations off a sheet or section is in its final place at once, which the checks
        // of geometry and visibility count on.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void ownPersonOpensTheSheetForTheUsersFamilySearchPerson_data()
    {
        // The tree goes through the table as an int and is cast back to the enum in the test,
        // which spares registering the enum as a column type.
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(FamilySearchWindow::Sample);
        QTest::newRow("10 000 persons") << int(FamilySearchWindow::Large);
    }

    // Goes the way a user does: from the overview pane, by a click on the button, to the sheet and
    // out again by Done. The count of live handlers is followed throughout, to show that the sheet
    // makes one handler and gives it back.
    void ownPersonOpensTheSheetForTheUsersFamilySearchPerson()
    {
        QFETCH(int, tree);
        FamilySearchWindow w(true, FamilySearchWindow::Tree(tree));
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        QVERIFY(overview);
        ButtonBarButton *own = overview->showOwnPersonButton();
        QVERIFY(own && own->isEnabled());
        // Counted while the overview is already showing, so its handlers are part of the base.
        // With 3 before the click there must be 4 while the sheet is open and 3 again after Done.
        const int handlersBefore = w.manager()->liveHandlerCount();
        QTest::mouseClick(own, Qt::LeftButton, {}, own->rect().center());
        QTRY_VERIFY(openStatusView());
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        // The sheet was given no handler here and made one itself, which obliges it to return it
        // when it closes. The test with the lent handler covers the opposite case.
        QVERIFY(view->didAllocatePersonStatusHandler());
        QCOMPARE(w.manager()->liveHandlerCount(), handlersBefore + 1);
        // The user's own person is not in the database: the sheet is about the ID.
        QTRY_VERIFY(overviewOf(view));
        auto *header = overviewOf(view)->nameAndStatusView();
        // The name has to come from the service, so it is waited for. The ID and the status belong
        // to the same answer and are compared without a further wait.
        QTRY_COMPARE(textOf(header->personNameLabel()), QStringLiteral("Tovan Solvang"));
        QCOMPARE(textOf(header->familySearchIDLabel()), QStringLiteral("KW7S-TST"));
        QCOMPARE(textOf(header->statusLabel()),
                 QStringLiteral("A person in the FamilySearch tree who is not in this database."));
        QVERIFY(header->personNameLabel()->isVisible());
        // The overview comes first; the sheet says what it is about.
        QCOMPARE(view->sectionViewClassNames().value(0), QStringLiteral("FamilySearchPersonStatusSectionedViewOverviewView"));
        QCOMPARE(view->proposedTitle(), QStringLiteral("FamilySearch Person"));
        QCOMPARE(view->width(), 1000);
        // Exactly one request for the person: building the header and the sections must not read
        // the same person a second time.
        QCOMPARE(w.service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-TST")).size(), 1);
        if (tree == FamilySearchWindow::Sample)
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-own-person"));

        // Done closes the sheet and the handler goes back to the manager.
        QList<QPushButton *> dones;
        // The window may hold more than one button of this name, so only the visible ones are
        // collected. Exactly one must be left, or it would be unclear which one a user would
        // press.
        for (QPushButton *button : view->window()->findChildren<QPushButton *>())
            if (button->objectName() == QLatin1String("doneButton") && button->isVisible())
                dones << button;
        QCOMPARE(dones.size(), 1);
        QTest::mouseClick(dones.first(), Qt::LeftButton);
        // The sheet disappears first and the handler may be returned a little later, so each is
        // waited for by itself.
        QTRY_VERIFY(!openStatusView());
        QTRY_COMPARE(w.manager()->liveHandlerCount(), handlersBefore);
    }

    void headerFollowsTheLocalPerson_data()
    {
        // "<local>" in the name column means the full name of the local person. It depends on the
        // sample tree, so the test looks it up when it runs. The buttons are listed in the order
        // in which the header holds them.
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("linked") << "KW7S-P01" << "Aksel Solvang"
                                << "Linked to this person in the FamilySearch tree."
                                << QStringList{"Family Context", "Download Relatives"};
        QTest::newRow("not linked") << "" << "<local>"
                                    << "This person is not linked to a person in the FamilySearch tree."
                                    << QStringList{"Family Context"};
        QTest::newRow("linked to an ID the service no longer knows")
            << "KW7S-GONE" << "<local>"
            << "FamilySearch does not know this ID any more: the person may have been merged or deleted."
            << QStringList{"Family Context"};
    }

    // Covers three states of a link with the same steps: a known ID, none, and one the service has
    // no person for. Only the first takes its name from FamilySearch and offers Download
    // Relatives; the others fall back on the local name.
    void headerFollowsTheLocalPerson()
    {
        QFETCH(QString, linkTo);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QStringList, buttons);
        FamilySearchWindow w(true);
        w.signInDirectly();
        auto *person = static_cast<Person *>(w.context->allPersonsInContext().front());
        person->setFamilySearchID(linkTo);
        w.context->processPendingChanges();
        // The service answers slowly: the placeholder shows first.
        w.service->answerDelayMilliseconds = 300;
        // The ID argument stays empty on purpose: the sheet has to find the link in the person,
        // where it was set before opening.
        openAsEditorDoes(w, person, QString());
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        QVERIFY(view);
        // The placeholder is demanded only where there is an ID to read. Placeholder and overview
        // exclude each other: the overview must be missing now, and the placeholder must be gone
        // once the overview is there.
        if (!linkTo.isEmpty()) {
            QVERIFY(view->progressPlaceholderView() && view->progressPlaceholderView()->isVisible());
            QVERIFY(!overviewOf(view));
        }
        QTRY_VERIFY(overviewOf(view));
        QVERIFY(!view->progressPlaceholderView());
        auto *header = overviewOf(view)->nameAndStatusView();
        QCOMPARE(textOf(header->personNameLabel()), name == QLatin1String("<local>") ? person->fullName() : name);
        QCOMPARE(textOf(header->statusLabel()), status);
        QCOMPARE(textOf(header->familySearchIDLabel()), linkTo.isEmpty() ? QStringLiteral("<none>") : linkTo);
        QStringList shown;
        // The texts are collected in the header's own order and compared as one list, so a
        // missing, additional or misplaced button fails the row.
        for (QPushButton *button : header->barButtons()) {
            QVERIFY(button->isVisible());
            shown << button->text();
        }
        QCOMPARE(shown, buttons);
        if (linkTo == QLatin1String("KW7S-P01")) {
            // Download Relatives opens the batch download from this person.
            QTest::mouseClick(header->barButtons().at(1), Qt::LeftButton);
            QSlider *generations = nullptr;
            // The lambda runs anew at each poll and leaves the slider it found in generations for
            // the steps below. The cast on the null at its end gives both returns the same type,
            // which a lambda without a declared return type needs.
            QTRY_VERIFY((generations = [] {
                for (QWidget *widget : QApplication::allWidgets())
                    if (widget->isVisible() && widget->objectName() == QLatin1String("generationsSlider"))
                        return qobject_cast<QSlider *>(widget);
                return static_cast<QSlider *>(nullptr);
            }()));
            bool namesThePerson = false;
            // One label with the ID anywhere in the window is enough; where the batch download
            // puts it is left open.
            for (QLabel *label : generations->window()->findChildren<QLabel *>())
                namesThePerson = namesThePerson || label->text().contains(QStringLiteral("KW7S-P01"));
            QVERIFY(namesThePerson);
        }
    }

    void headerLayout_data()
    {
        // Two heights with different font sizes show that the fonts follow the header's height: at
        // 150 the name has 20 points and the ID 11, at 260 they have 32 and 13.
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<int>("namePoints");
        QTest::addColumn<int>("idPoints");
        // 0.35 of the section's height, less a point, is the header; its label area is 40
        // points lower and lower by the button strip.
        QTest::newRow("small") << 150 << 20 << 11;
        QTest::newRow("large") << 260 << 32 << 13;
    }

    // Resizes the header itself and not the sheet, so the numbers do not depend on the size of the
    // window. The layout has to react to the resize at once, as the geometry is read directly
    // afterwards.
    void headerLayout()
    {
        QFETCH(int, headerHeight);
        QFETCH(int, namePoints);
        QFETCH(int, idPoints);
        FamilySearchWindow w(true);
        w.signInDirectly();
        auto *person = static_cast<Person *>(w.context->allPersonsInContext().front());
        person->setFamilySearchID(QStringLiteral("KW7S-P01"));
        w.context->processPendingChanges();
        openAsEditorDoes(w, person, QString());
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        QTRY_VERIFY(overviewOf(view));
        auto *header = overviewOf(view)->nameAndStatusView();
        // The name must have arrived before anything is measured, as the label and the buttons
        // depend on the service's answer.
        QTRY_COMPARE(textOf(header->personNameLabel()), QStringLiteral("Aksel Solvang"));
        // The width of 900 puts the middle at 450, which the checks of the centring below compare
        // with.
        header->resize(900, headerHeight);
        QCOMPARE(header->personNameLabel()->font().pointSize(), namePoints);
        QVERIFY(header->personNameLabel()->font().bold());
        QCOMPARE(header->familySearchIDLabel()->font().pointSize(), idPoints);
        // Name centred, the ID centred below it, the buttons centred on one line at the bottom.
        QVERIFY(qAbs(header->personNameLabel()->geometry().center().x() - 450) <= 1);
        // One point of difference is allowed, because halving an odd width in whole numbers
        // rounds.
        QVERIFY(qAbs(header->familySearchIDLabel()->geometry().center().x() - 450) <= 1);
        QVERIFY(header->familySearchIDLabel()->y() >= header->personNameLabel()->geometry().bottom());
        const QList<QPushButton *> buttons = header->barButtons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->y(), buttons.at(1)->y());
        const int left = buttons.at(0)->x();
        // QRect::right() is the last column inside the rectangle, so one is added to get the outer
        // edge: a button at 100 with a width of 50 has right() 149 and ends at 150.
        const int right = buttons.at(1)->geometry().right() + 1;
        QVERIFY(qAbs((left + right) / 2 - 450) <= 1);
        QVERIFY(buttons.at(0)->geometry().bottom() < headerHeight);
        // The strip reaches from 3 points above the buttons down to the bottom, and the labels get
        // the rest. With a height of 150 and the buttons at 117 the strip is 36 high and the label
        // area 114.
        QCOMPARE(header->labelsContainerView()->height(),
                 headerHeight - (headerHeight - buttons.at(0)->y() + 3));
        // Too narrow for both: two lines, each centred.
        const int narrow = qMax(buttons.at(0)->width(), buttons.at(1)->width()) + 10;
        // This width holds the wider button with 10 to spare, but not both beside each other, so
        // the second has to move to a line below. The buttons must stay the same objects through
        // the resize, since the list was taken before it.
        header->resize(narrow, headerHeight);
        QVERIFY(buttons.at(1)->y() > buttons.at(0)->y());
        for (QPushButton *button : buttons)
            QVERIFY(qAbs(button->geometry().center().x() - narrow / 2) <= 1);
    }

    // Without a person in the database and without one on the service there is no name to show.
    // The ID label then stands alone, and the header places it differently from the centred pair
    // of name and ID.
    void anIDWithoutANameSitsAtAThirdOfTheWidth()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        openAsEditorDoes(w, nullptr, QStringLiteral("KW7S-NONE"));
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        QTRY_VERIFY(overviewOf(view));
        auto *header = overviewOf(view)->nameAndStatusView();
        // The label may not exist yet while this is polled, so it is tested before its text is
        // read. The text also proves that the service has answered that it does not know the ID.
        QTRY_VERIFY(header->statusLabel()
                    && header->statusLabel()->text().startsWith(QStringLiteral("FamilySearch does not know")));
        // The name label must not exist, which is more than being hidden or empty.
        QVERIFY(!header->personNameLabel());
        QVERIFY(header->familySearchIDLabel());
        // The label area is inset by 20 on each side, which leaves 900 by 260. A third of that
        // width puts the centre of the ID at 20 + 300 = 320, and half the height puts it at 20 +
        // 130 = 150.
        header->resize(940, 300);
        const QRect area = header->rect().adjusted(20, 20, -20, -20);
        // Without buttons there is no strip to take off the height. The next line confirms that
        // this is the case here.
        const int strip = header->barButtons().isEmpty() ? 0 : header->height() - header->barButtons().first()->y() + 3;
        QCOMPARE(header->barButtons().size(), 0);
        QVERIFY(qAbs(header->familySearchIDLabel()->geometry().center().x() - (area.x() + area.width() / 3)) <= 1);
        QVERIFY(qAbs(header->familySearchIDLabel()->geometry().center().y() - (area.y() + (area.height() - strip) / 2)) <= 1);
    }

    void matchesAreLinkedAndRejected_data()
    {
        // The answer is the text of the button to press in the question about the other holder,
        // and is empty where no question is expected. The last column says whether the person has
        // the link in the end.
        QTest::addColumn<bool>("heldByAnother");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("linked");
        QTest::newRow("free ID") << false << QString() << true;
        QTest::newRow("held by another, moved") << true << QStringLiteral("Move the Link") << true;
        QTest::newRow("held by another, cancelled") << true << QStringLiteral("Cancel") << false;
    }

    // Starts with two persons, one to be linked and one who may hold the ID already. It rejects
    // one match, links another, and then follows the link through both persons, the rows, the
    // appearance and undo.
    void matchesAreLinkedAndRejected()
    {
        QFETCH(bool, heldByAnother);
        QFETCH(QString, answer);
        QFETCH(bool, linked);
        FamilySearchWindow w(true);
        w.signInDirectly();
        const ObjectList persons = w.context->allPersonsInContext();
        auto *person = static_cast<Person *>(persons.at(0));
        auto *holder = static_cast<Person *>(persons.at(1));
        person->setFirstName(QStringLiteral("Aksel"));
        person->setLastName(QStringLiteral("Solvang"));
        person->setFamilySearchID(QString());
        // The holder is cleared explicitly when the ID is to be free, so a link from the sample
        // tree cannot bring up the question.
        holder->setFamilySearchID(heldByAnother ? QStringLiteral("KW7S-P01") : QString());
        w.context->processPendingChanges();
        // Closes the undo group of the set-up. Otherwise the single undo at the end could take
        // these names and IDs back together with the link.
        w.context->closeUndoGroup();
        openAsEditorDoes(w, person, QString(), QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView"));
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        QVERIFY(view);
        // The matches come to the front once the service answered.
        QTRY_VERIFY(qobject_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(view->frontSectionView()));
        // The wait above has just proved the type, so a static cast is enough. From here on the
        // local name hides the helper section(), which is why the class name was written out when
        // the sheet was opened.
        auto *section = static_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(view->frontSectionView());
        FamilySearchPersonMatchesContentView *matches = section->matchesContentView();
        QVERIFY(view->sectionViewsSegmentedControl() && view->sectionViewsSegmentedControl()->isVisible());
        // Everyone named Solvang on the service, none linked yet.
        QCOMPARE(rowIDs(matches).size(), 6);
        QVERIFY(rowIDs(matches).contains(QStringLiteral("KW7S-P01")));
        QVERIFY(matches->localPersonSummaryNameLabel()->isVisible());
        QVERIFY(matches->localPersonSummaryNameLabel()->text().contains(person->fullName()));
        // The label for the existing link is there in every row and merely hidden, so it is looked
        // up without a test for null.
        for (QWidget *row : matches->rowViews()) {
            QVERIFY(buttonOf(row, "matchButton")->isEnabled());
            QVERIFY(!row->findChild<QLabel *>(QStringLiteral("autoMatchLabel"))->isVisible());
            // Comparing waits for its sheet; the family is always there.
            QCOMPARE(buttonOf(row, "compareButton")->isEnabled(),
                     SheetRegistryHelper::isRegistered(FamilySearchPersonStatusSectionedView::CompareSheetClassName));
            QVERIFY(buttonOf(row, "showContextButton")->isEnabled());
        }
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-matches"));

        // Not a Match takes the row away.
        QTest::mouseClick(buttonOf(rowFor(matches, QStringLiteral("KW7S-C03")), "rejectMatchButton"), Qt::LeftButton);
        // The row goes after the click has been worked through, so it is waited for. Of the six
        // matches five must then be left, which shows that no other row went with it.
        QTRY_VERIFY(!rowFor(matches, QStringLiteral("KW7S-C03")));
        QCOMPARE(rowIDs(matches).size(), 5);

        // Link: straight away, or after the question when another person holds the ID.
        QTest::mouseClick(buttonOf(rowFor(matches, QStringLiteral("KW7S-P01")), "matchButton"), Qt::LeftButton);
        if (heldByAnother)
            QVERIFY(answerAlert(answer));
        if (!linked) {
            // That nothing happens cannot be polled for, so a wrongly made link gets 200
            // milliseconds to show. Then both persons must be as they were, and the row ends here
            // because the rest needs a link.
            runEventLoop(200);
            QCOMPARE(person->familySearchID(), QString());
            QCOMPARE(holder->familySearchID(), QStringLiteral("KW7S-P01"));
            return;
        }
        QTRY_COMPARE(person->familySearchID(), QStringLiteral("KW7S-P01"));
        // An ID belongs to one local person at a time: moving the link has to clear it from the
        // earlier holder.
        QCOMPARE(holder->familySearchID(), QString());
        // The sheet reads again: the linked match is green with Link and Not a Match off.
        QTRY_VERIFY(rowFor(matches, QStringLiteral("KW7S-P01"))
                    && rowFor(matches, QStringLiteral("KW7S-P01"))->property("isHighlighted").toBool());
        // Taken only now, because reading again may replace the row widgets. The wait above looks
        // the row up at each poll for the same reason.
        QWidget *linkedRow = rowFor(matches, QStringLiteral("KW7S-P01"));
        QCOMPARE(rowIDs(matches).first(), QStringLiteral("KW7S-P01"));
        // A match that is linked can be neither linked again nor rejected, so both buttons are off
        // while the row itself stays.
        QVERIFY(!buttonOf(linkedRow, "matchButton")->isEnabled());
        QVERIFY(!buttonOf(linkedRow, "rejectMatchButton")->isEnabled());
        QVERIFY(linkedRow->findChild<QLabel *>(QStringLiteral("autoMatchLabel"))->isVisible());
        // Linking one match neither removes the others nor locks them: another person from the
        // list can still be chosen.
        QVERIFY(rowFor(matches, QStringLiteral("KW7S-M04")));
        QVERIFY(buttonOf(rowFor(matches, QStringLiteral("KW7S-M04")), "matchButton")->isEnabled());
        auto *header = overviewOf(view) ? overviewOf(view)->nameAndStatusView() : nullptr;
        Q_UNUSED(header)
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-matches-linked"));
        if (!heldByAnother) {
            // The green follows the appearance, and so does the strip above the rows.
            const int lightGreen = linkedRow->palette().color(QPalette::Window).lightness();
            // The light value was stored first, so the row must turn darker than it was as well as
            // dark in itself. Lightness runs from 0 to 255, which makes 128 the middle.
            TestSupport::setDarkAppearance(true);
            runEventLoop(100);
            QVERIFY(linkedRow->palette().color(QPalette::Window).lightness() < lightGreen);
            QVERIFY(linkedRow->palette().color(QPalette::Window).lightness() < 128);
            QVERIFY(matches->localPersonSummaryNameLabel()->palette().color(QPalette::Window).lightness() < 128);
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-matches-linked-dark"));
            // The appearance applies to the whole application, so it is set back for the steps and
            // tests that follow.
            TestSupport::setDarkAppearance(false);
        }
        // One undo takes the link back (and gives it back to its earlier holder).
        w.context->undo();
        // Works through the changes the undo made before the two persons are read.
        w.context->processPendingChanges();
        QCOMPARE(person->familySearchID(), QString());
        QCOMPARE(holder->familySearchID(), heldByAnother ? QStringLiteral("KW7S-P01") : QString());
    }

    // Opens the sheet four times: for the person, for the same person again, for a namesake, and
    // for the person after the reset. The number of rows goes from six to five, stays complete for
    // the namesake and is six again at the end.
    void aRejectedMatchOfAnUnlinkedPersonStaysRejected()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        const ObjectList persons = w.context->allPersonsInContext();
        auto *person = static_cast<Person *>(persons.at(0));
        auto *namesake = static_cast<Person *>(persons.at(1));
        // Both get the same name and no link, so the service offers them the same matches. A
        // difference between their lists can then only come from the rejection.
        for (Person *p : {person, namesake}) {
            p->setFirstName(QStringLiteral("Aksel"));
            p->setLastName(QStringLiteral("Solvang"));
            p->setFamilySearchID(QString());
        }
        w.commitSetUp();
        // Taken after the set-up is committed and compared after the rejection, so one step more
        // would mean that the rejection had gone into the tree's undo history.
        const int undoSteps = w.context->undoStack()->count();
        // The matches of the person's sheet once the service answered, as a user finds them.
        auto openMatches = [&w](Person *of) -> FamilySearchPersonMatchesContentView * {
            // Waits in two stages, first until the handler is idle and then until the matches are
            // in front, since another section may be showing in between. If either does not happen
            // the result is null, which each caller checks.
            openAsEditorDoes(w, of, QString(), QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView"));
            FamilySearchPersonStatusSectionedView *view = nullptr;
            for (int i = 0; i < 500 && !(view = readyStatusView()); ++i)
                runEventLoop(10);
            // The test of view comes first, so the loop is skipped when the first wait ended
            // without a sheet.
            for (int i = 0; view && i < 500
                            && !qobject_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(view->frontSectionView());
                 ++i)
                runEventLoop(10);
            auto *section = view ? qobject_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(view->frontSectionView())
                                 : nullptr;
            return section ? section->matchesContentView() : nullptr;
        };
        // Ends only when the sheet is gone. Otherwise the next openMatches could find the old view
        // through openStatusView and read its rows.
        auto closeSheet = [] {
            FamilySearchPersonStatusSectionedView *view = openStatusView();
            QVERIFY(view);
            for (QPushButton *button : view->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
                if (button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
            QTRY_VERIFY(!openStatusView());
        };
        const QString rejected = QStringLiteral("KW7S-C03");

        FamilySearchPersonMatchesContentView *matches = openMatches(person);
        QVERIFY(matches);
        QCOMPARE(rowIDs(matches).size(), 6);
        QTest::mouseClick(buttonOf(rowFor(matches, rejected), "rejectMatchButton"), Qt::LeftButton);
        QTRY_VERIFY(!rowFor(matches, rejected));
        closeSheet();
        // Not a tree change: nothing to undo.
        QCOMPARE(w.context->undoStack()->count(), undoSteps);

        // Opened again, the sheet does not offer it; the service was never told.
        matches = openMatches(person);
        QVERIFY(matches);
        QCOMPARE(rowIDs(matches).size(), 5);
        QVERIFY(!rowIDs(matches).contains(rejected));
        // Goes through all requests since the window was made. An unlinked person has no ID under
        // which the service could keep a rejection, so none of the paths may end this way.
        for (const FakeFamilySearchService::RecordedRequest &request : w.service->requests)
            QVERIFY(!request.path.endsWith("/not-a-matches"));
        closeSheet();
        // It is kept with the database, for this person only.
        QFile side(w.manager()->sideFilePath());
        // The path comes from the manager. The content is nested: under "users" there is an object
        // for each user, in it "rejectedMatchesOfUnlinkedPersons", and there a list of
        // FamilySearch IDs under the unique ID of each local person.
        QVERIFY(side.open(QIODevice::ReadOnly));
        const QJsonObject users = QJsonDocument::fromJson(side.readAll()).object().value(QStringLiteral("users")).toObject();
        // Just one user has signed in, so the single key can be taken without knowing what it
        // looks like.
        QCOMPARE(users.size(), 1);
        const QJsonObject stored = users.value(users.keys().first()).toObject()
                                       .value(QStringLiteral("rejectedMatchesOfUnlinkedPersons")).toObject();
        // The whole list of keys is compared, so an entry for the namesake would fail here even
        // before that person's sheet is opened.
        QCOMPARE(stored.keys(), QStringList{person->uniqueID()});
        QCOMPARE(stored.value(person->uniqueID()).toArray(), QJsonArray{rejected});
        matches = openMatches(namesake);
        QVERIFY(matches);
        QVERIFY(rowIDs(matches).contains(rejected));
        closeSheet();

        // Reset Rejected in the overview gives the match back.
        w.openFunction();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        QVERIFY(overview);
        // The button is on only while there is something to reset, so it serves twice: being on
        // shows that the overview knows of the rejection, and going off shows that the reset is
        // done.
        QTRY_VERIFY(overview->resetAllRejectedInformationButton()->isEnabled());
        QTest::mouseClick(overview->resetAllRejectedInformationButton(), Qt::LeftButton);
        QTRY_VERIFY(!overview->resetAllRejectedInformationButton()->isEnabled());
        matches = openMatches(person);
        QVERIFY(matches);
        QCOMPARE(rowIDs(matches).size(), 6);
        QVERIFY(rowIDs(matches).contains(rejected));
        closeSheet();
    }

    // Uses the matches view by itself, without a sheet and without matches from the service. The
    // strip depends only on the person that is set, so its effect on the list can be measured
    // exactly.
    void summaryStripFollowsTheComparisonPerson()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        Person *person = localPerson(w, QStringLiteral("Aksel"), QStringLiteral("Solvang"), QString());
        FamilySearchPersonMatchesContentView view(w.manager());
        view.resize(800, 400);
        view.show();
        // The checks of visibility and geometry need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *list = view.findChild<QScrollArea *>(QStringLiteral("tableViewScrollView"));
        QVERIFY(list);
        QLabel *strip = view.localPersonSummaryNameLabel();
        // Without a person the list has the whole height; with one the strip sits on top.
        QVERIFY(!strip->isVisible());
        QCOMPARE(list->geometry(), view.rect());
        view.setLocalPersonToDisplayForComparison(person);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->y(), 0);
        QVERIFY(strip->text().contains(QStringLiteral("Aksel Solvang")));
        // Its dates read as the tree shows them, not in their stored form.
        if (!person->cachedBirthDate().isEmpty())
            QVERIFY2(strip->text().contains(DateParser::displayStringForDateString(person->cachedBirthDate())),
                     qPrintable(strip->text()));
        // Checked whether or not there is a birth date, so the other dates in the strip may not
        // show these stored forms either.
        QVERIFY2(!strip->text().contains(QStringLiteral("ABT ")) && !strip->text().contains(QStringLiteral(" JUN ")),
                 qPrintable(strip->text()));
        // The list begins where the strip ends and gives up just that height: a strip of 30 leaves
        // a list at 30 with a height of 370.
        QCOMPARE(list->geometry(), QRect(0, strip->height(), 800, 400 - strip->height()));
        // Null is a valid value: it hides the strip and returns its height to the list.
        view.setLocalPersonToDisplayForComparison(nullptr);
        QVERIFY(!strip->isVisible());
        QCOMPARE(list->geometry(), view.rect());
        // The view must be torn down while the window and its manager still exist. It was declared
        // after them and therefore also goes first at the end of the block.
        view.teardown();
    }

    void rosterFollowsWhatTheHandlerHas_data()
    {
        QTest::addColumn<QString>("surname");  // of the local person; empty: none, the ID alone
        QTest::addColumn<QString>("familySearchID");
        QTest::addColumn<bool>("ordinanceAccess");
        QTest::addColumn<QStringList>("sections");
        // The order is that of the tabs. A linked person has no Upload, and the sections that need
        // a FamilySearch person are missing where there is no link.
        const QStringList linked{"Overview", "Matches", "SearchForMatch", "Compare", "Discussions", "SourceReferences",
                                 "Records", "Memories", "Ordinances", "ChangeHistory", "Duplicates"};
        // Starts from a copy of the full list, so the only difference between the two linked rows
        // is Ordinances.
        QStringList withoutOrdinances = linked;
        withoutOrdinances.removeAll(QStringLiteral("Ordinances"));
        QTest::newRow("not linked, FamilySearch knows persons like it")
            << "Solvang" << "" << true << QStringList{"Overview", "Matches", "SearchForMatch", "Upload"};
        QTest::newRow("not linked, no one like it") << "Quistgaard" << "" << true
                                                    << QStringList{"Overview", "SearchForMatch", "Upload"};
        QTest::newRow("linked") << "Solvang" << "KW7S-P01" << true << linked;
        QTest::newRow("linked, without ordinance access") << "Solvang" << "KW7S-P01" << false << withoutOrdinances;
        // Without a local person the sections that search on its behalf are missing, such as
        // Matches and SearchForMatch. An ID without a person on the service leaves the overview
        // alone.
        QTest::newRow("a FamilySearch person alone")
            << "" << "KW7S-P02" << true
            << QStringList{"Overview", "Compare", "Discussions", "SourceReferences", "Memories", "Ordinances", "ChangeHistory"};
        QTest::newRow("an ID FamilySearch does not know") << "" << "KW7S-NONE" << true << QStringList{"Overview"};
    }

    // Checks the sections twice, by the names the sheet reports and by the views it really built.
    // Both must agree in content and order with what the row expects.
    void rosterFollowsWhatTheHandlerHas()
    {
        QFETCH(QString, surname);
        QFETCH(QString, familySearchID);
        QFETCH(bool, ordinanceAccess);
        QFETCH(QStringList, sections);
        FamilySearchWindow w(true);
        // Set before the sign-in, so the service gives the right answer from the first request on.
        w.service->ordinanceAccess = ordinanceAccess;
        w.signInDirectly();
        // An empty surname means no local person, and the ID then goes into the request. Otherwise
        // the ID is set on the person and the request carries none.
        Person *person = surname.isEmpty() ? nullptr : localPerson(w, QStringLiteral("Aksel"), surname, familySearchID);
        openAsEditorDoes(w, person, person ? QString() : familySearchID);
        FamilySearchPersonStatusSectionedView *view = readyStatusView();
        QVERIFY(view);
        // Narrows the expectation to the registered sections, so the row describes the full set
        // and still holds where a section has no view.
        const QStringList expected = registeredSections(sections);
        QCOMPARE(view->sectionViewClassNames(), expected);
        QStringList shown;
        for (const auto &sectionView : view->sectionViews())
            shown << QLatin1String(sectionView->metaObject()->className());
        QCOMPARE(shown, expected);
        // The switcher shows for two sections or more; the overview is in front.
        QTabBar *tabs = view->sectionViewsSegmentedControl();
        // With one section there is nothing to switch, so the control may be missing or hidden:
        // for the unknown ID the size is 1, and 1 > 1 is false.
        QCOMPARE(tabs && tabs->isVisible(), expected.size() > 1);
        if (tabs && tabs->isVisible())
            QCOMPARE(tabs->count(), expected.size());
        QVERIFY(overviewOf(view));
        if (familySearchID == QLatin1String("KW7S-P01") && ordinanceAccess)
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-every-section"));
    }

    void badgesBringTheirSectionsToTheFront_data()
    {
        // The badge is found by its own identifier, which need not be the name of the section:
        // "SearchForMatches" leads to the section SearchForMatch.
        QTest::addColumn<QString>("familySearchID");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("front");
        QTest::newRow("matches") << "KW7S-P01" << "Matches" << section("Matches");
        QTest::newRow("compare") << "KW7S-P01" << "Compare" << section("Compare");
        QTest::newRow("discussions") << "KW7S-P01" << "Discussions" << section("Discussions");
        QTest::newRow("record hints") << "KW7S-P01" << "Records" << section("Records");
        QTest::newRow("memories") << "KW7S-P01" << "Memories" << section("Memories");
        QTest::newRow("ordinances") << "KW7S-P01" << "Ordinances" << section("Ordinances");
        QTest::newRow("change history, seen now") << "KW7S-P01" << "ChangeHistory" << section("ChangeHistory");
        QTest::newRow("possible duplicates") << "KW7S-P01" << "Duplicates" << section("Duplicates");
        // Upload and search are offered for persons without a link, so these two rows have an
        // empty ID.
        QTest::newRow("upload") << "" << "Upload" << section("Upload");
        QTest::newRow("search for a match") << "" << "SearchForMatches" << section("SearchForMatch");
    }

    void badgesBringTheirSectionsToTheFront()
    {
        QFETCH(QString, familySearchID);
        QFETCH(QString, badge);
        QFETCH(QString, front);
        FamilySearchWindow w(true);
        w.signInDirectly();
        Person *person = localPerson(w, QStringLiteral("Aksel"), QStringLiteral("Solvang"), familySearchID);
        openAsEditorDoes(w, person, QString());
        FamilySearchPersonStatusSectionedView *view = readyStatusView();
        QVERIFY(view);
        FamilySearchPersonStatusSectionedViewOverviewView *overview = overviewOf(view);
        QVERIFY(overview);
        InfoBadgeView *badgeView = overview->infoBadgesView()->findInfoBadgeViewForIdentifier(badge);
        QVERIFY(badgeView);
        // A badge can be found by its identifier while it is still hidden, and a click on it would
        // then prove nothing, so its appearance is waited for.
        QTRY_VERIFY(badgeView->isVisible());
        // The date on which the change history was last seen must be unset before the click.
        // Afterwards it may be set only if the change history itself came to the front, so looking
        // at another section does not count as having seen it.
        QVERIFY(!view->familySearchPersonStatusHandler()->changeHistoryLastSeenDate().isValid());
        QTest::mouseClick(badgeView, Qt::LeftButton, {}, badgeView->rect().center());
        QTRY_COMPARE(QString::fromLatin1(view->frontSectionView()->metaObject()->className()), front);
        QCOMPARE(view->familySearchPersonStatusHandler()->changeHistoryLastSeenDate().isValid(), badge == QLatin1String("ChangeHistory"));
        // An action without a section changes nothing.
        overview->infoBadgesViewDidSelectInfoBadgeDescription(overview->infoBadgesView(), badgeView->infoBadgeDescription(),
                                                              QStringLiteral("DisplayNothingKnown"), badgeView);
        // Gives a wrong change of section time to happen before the front is compared again.
        runEventLoop(50);
        QCOMPARE(QString::fromLatin1(view->frontSectionView()->metaObject()->className()), front);
    }

    // Both persons ask for the matches. For "Quistgaard" the service knows no one alike, so no
    // such section comes about and the request has to end at the overview.
    void matchesAskedWhileBusyComeToTheFrontWhenReady_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("front");
        QTest::newRow("with matches") << "Solvang" << section("Matches");
        QTest::newRow("without matches: the overview stays") << "Quistgaard" << section("Overview");
    }

    void matchesAskedWhileBusyComeToTheFrontWhenReady()
    {
        QFETCH(QString, surname);
        QFETCH(QString, front);
        FamilySearchWindow w(true);
        w.signInDirectly();
        Person *person = localPerson(w, QStringLiteral("Aksel"), surname, QString());
        // The delay keeps the handler busy while the sheet opens, so the wish for a section
        // arrives before the sections exist and has to be kept until they do.
        w.service->answerDelayMilliseconds = 300;
        openAsEditorDoes(w, person, QString(), section("Matches"));
        FamilySearchPersonStatusSectionedView *view = openStatusView();
        QVERIFY(view);
        QVERIFY(view->progressPlaceholderView() && view->progressPlaceholderView()->isVisible());
        // It must be the same view that was busy before: the answer fills the open sheet and does
        // not replace it.
        QVERIFY(readyStatusView() == view);
        QCOMPARE(QString::fromLatin1(view->frontSectionView()->metaObject()->className()), front);
    }

    void searchForAMatchIsFilledFromThePersonOnce_data()
    {
        // The local person's first and last name, birth date and place, death date and place.
        QTest::addColumn<QStringList>("fields");
        // The keys are listed in the order in which the rows must appear. A field that is empty
        // gets no key, so its criterion must be missing from the form.
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("names and birth") << QStringList{"Anna", "Berg", "12 MAY 1901", "Bergen", "", ""}
                                         << QStringList{"givenName", "surname", "birthLikeDate", "birthLikePlace"};
        QTest::newRow("everything") << QStringList{"Anna", "Berg", "1901", "Bergen", "1977", "Molde"}
                                    << QStringList{"givenName", "surname", "birthLikeDate", "birthLikePlace",
                                                   "deathLikeDate", "deathLikePlace"};
        QTest::newRow("only a death place") << QStringList{"", "", "", "", "", "Molde"} << QStringList{"deathLikePlace"};
        QTest::newRow("nothing known: the form stays as it is") << QStringList{"", "", "", "", "", ""} << QStringList();
    }

    // Opens the search section first, compares the filled form, and then leaves the section and
    // returns to it, to show that filling happens once and does not overwrite what was typed.
    void searchForAMatchIsFilledFromThePersonOnce()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, keys);
        FamilySearchWindow w(true);
        w.signInDirectly();
        // A new person has only what the row gives it. One from the sample tree could bring dates
        // and places of its own into the form.
        Person *person = w.context->createNewPerson();
        person->setFirstName(fields.at(0));
        person->setLastName(fields.at(1));
        // Dates and places are set only when the row has them, so the person does not get an event
        // with an empty value.
        if (!fields.at(2).isEmpty())
            person->setBirthDate(fields.at(2));
        if (!fields.at(3).isEmpty())
            person->setBirthPlace(fields.at(3));
        if (!fields.at(4).isEmpty())
            person->setDeathDate(fields.at(4));
        if (!fields.at(5).isEmpty())
            person->setDeathPlace(fields.at(5));
        w.context->processPendingChanges();
        w.context->closeUndoGroup();
        // The expectation below uses the cached dates, so they are brought up to date after the
        // change.
        person->updateCachedDateValues();
        // Has the same order as allKeys below, since the two are matched by index:
        // "deathLikePlace" is at 5, and so is the death place, here "Molde".
        const QStringList values{person->firstName(), person->lastName(), person->cachedBirthDate(),
                                 person->birthPlace(), person->cachedDeathDate(), person->deathPlace()};
        const QStringList allKeys{"givenName", "surname", "birthLikeDate", "birthLikePlace", "deathLikeDate", "deathLikePlace"};
        openAsEditorDoes(w, person, QString(), section("SearchForMatch"));
        FamilySearchPersonStatusSectionedView *view = readyStatusView();
        QVERIFY(view);
        auto *search = qobject_cast<FamilySearchPersonStatusSectionedViewSearchForMatchView *>(view->frontSectionView());
        QVERIFY(search);
        FamilySearchPersonSearchSearchParametersView *criteria = search->searchContentView()->searchParametersView();
        auto shownRows = [criteria] {
            QList<std::pair<QString, QString>> rows;
            // Some rows may have no text field; for these the stored search value is taken.
            for (FamilySearchPersonSearchSearchParameterView *row : criteria->searchParameterViews())
                rows.push_back({row->searchKey(), row->valueTextField() ? row->valueTextField()->text() : row->searchValue()});
            return rows;
        };
        QList<std::pair<QString, QString>> expected;
        for (const QString &key : keys)
            expected.push_back({key, values.at(allKeys.indexOf(key))});
        if (keys.isEmpty()) {
            // Nothing to fill in: no criterion holds a value.
            for (const auto &[key, value] : shownRows())
                QVERIFY2(value.isEmpty(), qPrintable(key));
            return;
        }
        // Compares keys, values and order as one list, so a row too many fails just as a missing
        // one does.
        QTRY_COMPARE(shownRows(), expected);

        // What the user types stays when the section comes back to the front.
        QLineEdit *first = criteria->searchParameterViews().first()->valueTextField();
        QVERIFY(first);
        // Selects the old text first, so that typing replaces it. Without this "Ann" would be
        // added to the name already there.
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("Ann"));
        QTabBar *tabs = view->sectionViewsSegmentedControl();
        // A tab is no widget of its own, so the click goes to the bar at the middle of the tab's
        // rectangle. Tab 0 is the overview.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTRY_VERIFY(overviewOf(view));
        // The tabs follow the order of the class names, so the index in one list is also valid for
        // the other.
        const int searchTab = int(view->sectionViewClassNames().indexOf(section("SearchForMatch")));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(searchTab).center());
        // The section must be the same object as before. A view built anew would be filled from
        // the person again and lose the typed text.
        QTRY_VERIFY(view->frontSectionView() == search);
        QCOMPARE(criteria->searchParameterViews().first()->valueTextField()->text(), QStringLiteral("Ann"));
        // Only the row with names and birth has four keys, and it alone goes on to the results.
        if (keys.size() != 4)
            return;

        // A result's action compares it with the local person.
        FamilySearchPersonSearchResultsView *results = search->searchContentView()->resultsView();
        // No search is started by hand: the results must come from the filled and changed form
        // alone.
        QTRY_VERIFY_WITH_TIMEOUT(!results->cellViews().isEmpty(), 5000);
        runEventLoop(100);
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-search-for-a-match"));
        FamilySearchPersonSearchResultsViewCellView *cell = results->cellViews().first();
        QCOMPARE(cell->actionButton()->text(), QStringLiteral("Compare"));
        // Copied before the click, so the comparison does not depend on the cell still being there
        // afterwards.
        const QString id = cell->objectValue().person.familySearchID;
        QTest::mouseClick(cell->actionButton(), Qt::LeftButton);
        FamilySearchPersonCompareContentView *compare = nullptr;
        // Polled with a lambda that looks through all visible widgets, because the comparison
        // opens in a window of its own. It must hold both sides: the ID of the result and the
        // local person.
        QTRY_VERIFY((compare = [] {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *c = qobject_cast<FamilySearchPersonCompareContentView *>(widget); c && c->isVisible())
                    return c;
            return static_cast<FamilySearchPersonCompareContentView *>(nullptr);
        }()));
        QCOMPARE(compare->familySearchPersonID(), id);
        QCOMPARE(compare->localPerson(), person);
        compare->window()->close();
    }

    // The counterpart to the sheet that makes its own handler: here the test makes the handler,
    // starts it and lends it to the view, and must still be able to use it after the sheet has
    // closed.
    void aLentHandlerKeepsRunningAfterTheSheet()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        Person *person = localPerson(w, QStringLiteral("Aksel"), QStringLiteral("Solvang"), QStringLiteral("KW7S-P01"));
        auto handler = w.manager()->newHandler<FamilySearchPersonStatusHandler>();
        handler->setLocalPerson(person);
        handler->start();
        // Counted with the lent handler included, so the number must be unchanged at the end. One
        // more would be a second handler made by the view, one less a lent handler given back.
        const int handlers = w.manager()->liveHandlerCount();
        // The view is built directly with the handler, not through the registry, as this
        // constructor is the way to lend one.
        auto *view = new FamilySearchPersonStatusSectionedView(QSize(1000, 700), handler.get());
        QVERIFY(!view->didAllocatePersonStatusHandler());
        auto sheet = std::make_shared<FamilySearchSectionedViewSheet>(view);
        sheet->openAsSheetModalForWindow(w.window.get());
        QVERIFY(readyStatusView() == view);
        for (QPushButton *button : view->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
            if (button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!openStatusView());
        sheet.reset(); // the opener lets the closed sheet go
        // The handler is the lender's still: neither stopped nor given back.
        QVERIFY(!handler->isReturnedToDocumentManager());
        QTRY_COMPARE(w.manager()->liveHandlerCount(), handlers);
        QCOMPARE(handler->state(), int(FamilySearchBaseHandler::StateFinished));
        // Starting it once more shows that closing the sheet left the handler in working order,
        // and not merely undeleted.
        handler->start();
        QTRY_COMPARE(handler->state(), int(FamilySearchBaseHandler::StateFinished));
        QVERIFY(handler->familySearchPersonWasRead());
        // The sheet leaves a lent handler alone, so the test as its lender has to return it, and
        // does so while the window and its manager are still there.
        handler->teardownAndReturnToDocumentManager();
    }

    // Waits only for the sheet and not for the service's answer, so the sign-out may also come
    // while the person is still being read.
    void signingOutClosesTheSheet()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        openAsEditorDoes(w, nullptr, QStringLiteral("KW7S-P01"));
        QTRY_VERIFY(openStatusView());
        // Includes the handler the sheet made for itself. After the sign-out exactly that one must
        // be gone, so the count falls by one.
        const int handlers = w.manager()->liveHandlerCount();
        w.manager()->logout();
        QTRY_VERIFY(!openStatusView());
        QTRY_COMPARE(w.manager()->liveHandlerCount(), handlers - 1);
    }
};

// The test class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included at its end, after the class is complete.
ALR_TEST_MAIN(TestFamilySearchPersonStatus)
#include "tst_familysearchpersonstatus.moc"
