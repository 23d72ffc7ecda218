#include "EditorRendererTestSupport.h"

#include "core/database/Question.h"
#include "core/model/Family.h"
#include "core/model/Place.h"
#include "editor/renderer/EditControllerQuestionQueue.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/widgets/OldestAncestorsWidget.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/BaseFloatingWidget.h"
#include "media/ImageEditingSheet.h"
#include "media/MediaSheetRegistrations.h"
#include "media/SlideshowConfigurationSheet.h"
#include "panes/BaseSheetWindow.h"
#include "panes/SheetRegistry.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace EditorRendererTestSupport;

namespace {

// A sheet that records where it opened.
class RecordingSheet : public BaseSheet
{
public:
    explicit RecordingSheet(const SheetRequest &request)
        : m_request(request)
    {
        // A sheet is listed for exactly as long as it exists. Unlike RecordingWidget::made(), this
        // list is not cleared in init(), so a test that opens a sheet must also get it destroyed,
        // or the next size check counts it too.
        opened().append(this);
    }
    ~RecordingSheet() override
    {
        // Leaves the list before teardown, so code that runs during teardown no longer finds a
        // half-destroyed sheet in opened().
        opened().removeAll(this);
        teardown();
    }
    static QList<RecordingSheet *> &opened()
    {
        static QList<RecordingSheet *> sheets;
        return sheets;
    }
    SheetRequest m_request;

protected:
    // Supplies a small empty view, so the sheet has content to show without any real editing
    // interface.
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override
    {
        auto *view = new QWidget;
        view->resize(300, 200);
        setContentView(view);
    }
};

// A widget that records what it was made with.
class RecordingWidget : public BaseFloatingWidget
{
public:
    explicit RecordingWidget(const SheetRequest &request)
    {
        // Keeps a copy of the request rather than a pointer to the widget, so a test can still
        // read it after the widget has closed.
        made().append(request);
        auto *view = new QWidget;
        view->resize(100, 100);
        setContentView(view);
    }
    static QList<SheetRequest> &made()
    {
        static QList<SheetRequest> requests;
        return requests;
    }
};

// A document window with a tool window on it (an editor in a popover has such a window), and
// an editor over a small tree in that tool window.
struct Harness
{
    // Members are destroyed in reverse order: the document window goes first and takes the tool
    // window and the view with it, while the controller and context they refer to still exist.
    // Moving document above these two would turn that round.
    ManagedObjectContext context;
    TestEditController controller{&context};
    TintedWindow document;
    // Stays null unless the harness is made with inToolWindow. It is owned by the document window
    // through Qt parenting, as is the view, directly or through the tool window.
    QWidget *tool = nullptr;
    EditControllerView *view = nullptr;
    Person *person = nullptr;
    // Feature names taken from the "not available" notifications, in order of arrival. An empty
    // list after a request means that no such alert was announced.
    QStringList unavailable;

    explicit Harness(bool inToolWindow = false)
    {
        context.addStandardObjectsIfMissing();
        person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Ada"));
        context.processPendingChanges();
        document.resize(700, 600);
        document.show();
        QWidget *host = &document;
        // With a tool window the view's own window and the document window differ, which is what
        // lets a test tell which of the two a sheet or panel was opened on. Without it both are
        // the document.
        if (inToolWindow) {
            tool = new QWidget(&document, Qt::Tool);
            tool->resize(400, 300);
            tool->show();
            host = tool;
        }
        view = new EditControllerView(QRect(0, 0, 400, 300), &controller, 0, host);
        view->show();
        controller.setNewContentProviderWithRootObject(person);
        // The callback captures this, so the destructor removes the observer before the members go
        // away. The document's address serves as the key for both calls.
        NotificationCenter::defaultCenter().addObserver(
            &document, UnavailableFeatureAlert::ShownNotification, [this](const Notification &n) {
                unavailable.append(n.userInfo.value(QStringLiteral("feature")).toString());
            });
        QTest::qWaitForWindowExposed(&document);
    }
    ~Harness()
    {
        NotificationCenter::defaultCenter().removeObserver(&document);
        // Dialogs are rejected while the view is still working, so callbacks that fire on
        // rejection run before view->teardown().
        closeDialogs();
        view->teardown();
    }
    // Rejects the visible dialogs at any depth below the document window, then runs the event loop
    // for 10 ms so that work queued by the closing gets done.
    void closeDialogs()
    {
        for (QDialog *dialog : QApplication::topLevelWidgets().isEmpty()
                                   ? QList<QDialog *>()
                                   : document.findChildren<QDialog *>())
            if (dialog->isVisible())
                dialog->reject();
        QTest::qWait(10);
    }
};

// Searches all descendants, not just direct children, and skips hidden ones, so a dialog that is
// closed but not yet deleted does not count as open. Returns null when nothing visible matches;
// callers check that before using the result.
template <typename T> T *visibleChild(QWidget *window)
{
    for (T *child : window->findChildren<T *>())
        if (child->isVisible())
            return child;
    return nullptr;
}

} // namespace

class TestEditControllerRequests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. A failing check returns from a test at once and
    // skips the clean-up at its end, so registrations that may be left over are removed here as
    // well.
    void init()
    {
        // The tests allow closing windows only 10 to 20 ms to settle, which leaves little room for
        // animations.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        SheetRegistry::instance().unregisterClass(QStringLiteral("EditLabelsSheet"));
        SheetRegistry::instance().unregisterClass(QStringLiteral("ManagePersonGroupPersonsSheet"));
        WidgetRegistry::instance().unregisterClass(QStringLiteral("PlaceWebLinksResultImageWidget"));
        WidgetRegistry::instance().unregisterClass(QStringLiteral("WebBrowserWidget"));
        RecordingWidget::made().clear();
    }

    void anUnregisteredSheetSaysItIsNotAvailable()
    {
        Harness h;
        // The request must still report success: showing the alert counts as having handled it.
        // init() has removed the registration for this sheet, which forces that path.
        QVERIFY(h.controller.sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToManageLabels(&h.controller);
        }));
        QCOMPARE(h.unavailable, QStringList{QStringLiteral("Edit Labels")});
        QVERIFY(RecordingSheet::opened().isEmpty());
    }

    void sheetsOpenOnTheRootOrTheOwnWindow_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("onDocument");
        QTest::newRow("labels on the document window") << "EditLabelsSheet" << true;
        QTest::newRow("person group on the popover's window")
            << "ManagePersonGroupPersonsSheet" << false;
    }
    // Both rows use the same harness with a tool window, so only the kind of sheet decides the
    // window: labels go to the document, the person group stays on the tool window the editor is
    // in.
    void sheetsOpenOnTheRootOrTheOwnWindow()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, onDocument);
        // The factory hands out a RecordingSheet under the real sheet's name, so the view's normal
        // lookup by name finds it.
        SheetRegistry::instance().registerClass(sheet, [](const SheetRequest &request) {
            return std::unique_ptr<BaseSheet>(new RecordingSheet(request));
        });
        Harness h(true);
        BaseObject *group = h.context.insertNewObject(QStringLiteral("PersonGroup"));
        h.controller.sendRequest([&](EditControllerDelegate *d) {
            return sheet == QLatin1String("EditLabelsSheet")
                       ? d->editControllerWantsUserInterfaceToManageLabels(&h.controller)
                       : d->editControllerWantsUserInterfaceToManagePersonsInPersonGroup(
                             &h.controller, group);
        });
        QCOMPARE(RecordingSheet::opened().size(), 1);
        RecordingSheet *opened = RecordingSheet::opened().first();
        QCOMPARE(opened->windowForSheet(), onDocument ? static_cast<QWidget *>(&h.document) : h.tool);
        // The request has to carry the editor's own context; a sheet working in another one would
        // not see the same objects.
        QCOMPARE(opened->m_request.managedObjectContext, &h.context);
        QVERIFY(h.unavailable.isEmpty());
        // Closing and then running the event loop lets the sheet be destroyed and leave opened().
        // The second row expects a size of exactly 1 and would otherwise find two.
        opened->close();
        QTest::qWait(20);
        SheetRegistry::instance().unregisterClass(sheet);
    }

    // The slideshow sheet opens with the media asked for, instead of saying it is not there.
    void slideshowRequestOpensTheSheetWithThePictures()
    {
        MediaSheetRegistrations::registerSheets();
        Harness h;
        BaseObject *picture = h.context.insertNewObject(QStringLiteral("MediaPicture"));
        BaseObject *video = h.context.insertNewObject(QStringLiteral("MediaVideo"));
        h.controller.sendRequest([&](EditControllerDelegate *d) {
            // The video comes first on purpose of the check below: of {video, picture} only
            // {picture} may reach the sheet, so the filter has to go by kind and not by position.
            return d->editControllerWantsToDisplaySlideshowWithMedias(&h.controller, {video, picture});
        });
        QVERIFY(h.unavailable.isEmpty());
        BaseSheetWindow *window = visibleChild<BaseSheetWindow>(&h.document);
        QVERIFY(window);
        auto *sheet = qobject_cast<SlideshowConfigurationSheet *>(window->baseSheet());
        QVERIFY(sheet);
        QCOMPARE(sheet->mediaPictureObjectsToShow(), ObjectList{picture});
        sheet->close();
        QTest::qWait(20);
        SheetRegistry::instance().unregisterClass(QStringLiteral("SlideshowConfigurationSheet"));
    }

    // The media editor's Edit Image opens the image editing sheet on the root window, even from
    // an editor in a tool window.
    void editImageRequestOpensTheImageEditingSheetOnTheRootWindow()
    {
        MediaSheetRegistrations::registerSheets();
        Harness h(true);
        BaseObject *picture = h.context.insertNewObject(QStringLiteral("MediaPicture"));
        h.controller.sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsToEditImageInMediaPicture(&h.controller, picture);
        });
        QVERIFY(h.unavailable.isEmpty());
        // Guarded pointers, because the window and sheet can be deleted while the event loop runs
        // below; a plain pointer would dangle, whereas these turn null and can be tested.
        QPointer<BaseSheetWindow> window = visibleChild<BaseSheetWindow>(&h.document);
        QVERIFY(window);
        QPointer<ImageEditingSheet> sheet = qobject_cast<ImageEditingSheet *>(window->baseSheet());
        QVERIFY(sheet);
        QCOMPARE(sheet->windowForSheet(), static_cast<QWidget *>(&h.document));
        QCOMPARE(static_cast<BaseObject *>(sheet->imageEditingController()->mediaPicture()), picture);
        // This picture has no file: the sheet says so and stays open.
        const auto alertShown = [] {
            for (QWidget *widget : QApplication::allWidgets())
                if (qobject_cast<QMessageBox *>(widget) && widget->isVisible())
                    return true;
            return false;
        };
        // The wait also ends if the sheet disappears, so that failure is reported by the next
        // check straight away instead of after the full timeout.
        QTRY_VERIFY(alertShown() || !sheet);
        QVERIFY(sheet);
        QVERIFY(sheet->isOpen());
        // Closing the alert and the sheet window ends the sheet.
        h.closeDialogs();
        // Either outcome counts as ended: the sheet object is already deleted, or it still exists
        // but is no longer open.
        QTRY_VERIFY(!sheet || !sheet->isOpen());
        SheetRegistry::instance().unregisterClass(QStringLiteral("ImageEditingSheet"));
        SheetRegistry::instance().unregisterClass(QStringLiteral("SlideshowConfigurationSheet"));
    }

    void manualPlaceDetail_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("created");
        // Surrounding spaces are trimmed, so "  Chapel " creates "Chapel". A name of only spaces
        // trims to nothing and creates no detail even though Add is pressed, the same result as
        // cancelling. An empty "created" column stands for that result.
        QTest::newRow("add") << "  Chapel " << true << "Chapel";
        QTest::newRow("cancel") << "Chapel" << false << "";
        QTest::newRow("empty name") << "   " << true << "";
    }
    void manualPlaceDetail()
    {
        QFETCH(QString, typed);
        QFETCH(bool, add);
        QFETCH(QString, created);
        Harness h;
        auto *place = h.context.insertNew<Place>(QStringLiteral("Place"));
        place->setPlaceName(QStringLiteral("Ravensby"));
        h.context.processPendingChanges();
        int calls = 0;
        // A non-null marker that is never dereferenced. With null as the start value, a callback
        // that received null could not be told from one that never stored its argument.
        BaseObject *answered = reinterpret_cast<BaseObject *>(1);
        h.view->editControllerWantsUserInterfaceToManuallyEnterNewPlaceDetail(
            &h.controller, place, h.view, [&](BaseObject *detail) {
                ++calls;
                answered = detail;
            });
        auto *dialog = visibleChild<EditControllerView_ManualPlaceDetailDialog>(&h.document);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameField()->size(), QSize(400, 24));
        dialog->nameField()->setText(typed);
        if (add)
            dialog->addButton()->click();
        else
            dialog->reject();
        // The answer may arrive through the event loop, so this waits for it. The callback must
        // come once in every row, including cancel, so the caller always learns how the dialog
        // ended.
        QTRY_COMPARE(calls, 1);
        if (created.isEmpty()) {
            QCOMPARE(answered, nullptr);
            QVERIFY(place->placeDetails().empty());
        } else {
            QVERIFY(answered);
            QCOMPARE(answered->value(QStringLiteral("name")).toString(), created);
            // The new detail must be attached to the place as well as passed to the callback, and
            // it must be the only one there.
            QCOMPARE(place->placeDetails(), ObjectList{answered});
        }
    }

    void aQuestionWaitsWhileASheetIsUp()
    {
        SheetRegistry::instance().registerClass(QStringLiteral("EditLabelsSheet"), [](const SheetRequest &r) {
            return std::unique_ptr<BaseSheet>(new RecordingSheet(r));
        });
        Harness h;
        h.view->editControllerWantsUserInterfaceToManageLabels(&h.controller);
        QCOMPARE(RecordingSheet::opened().size(), 1);
        Question question(QStringLiteral("Delete?"));
        question.setOkButtonTitle(QStringLiteral("Delete"));
        question.setCancelButtonTitle(QStringLiteral("Cancel"));
        QList<int> answers;
        // Asked through the controller, yet it lands in the queue of the document window, where
        // the sheet is still up. The question is therefore held back: one waiting, no message box.
        h.controller.askQuestion(question, [&](int answer) { answers.append(answer); });
        QTest::qWait(20);
        QCOMPARE(EditControllerQuestionQueue::numberOfWaitingQuestions(&h.document), 1);
        QVERIFY(!visibleChild<QMessageBox>(&h.document));
        RecordingSheet::opened().first()->close();
        // Closing the sheet is the only trigger; the queue then shows the question without being
        // asked again. A question on screen no longer counts as waiting, so the number drops from
        // 1 to 0.
        QTRY_VERIFY(visibleChild<QMessageBox>(&h.document));
        QCOMPARE(EditControllerQuestionQueue::numberOfWaitingQuestions(&h.document), 0);
        QMessageBox *box = visibleChild<QMessageBox>(&h.document);
        QCOMPARE(box->text(), QStringLiteral("Delete?"));
        // The button is found by its title, which also proves that the question's custom titles
        // reached the box.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QLatin1String("Delete"))
                button->click();
        QTRY_COMPARE(answers, QList<int>{Question::OKAnswer});
        SheetRegistry::instance().unregisterClass(QStringLiteral("EditLabelsSheet"));
    }

    void aWaitingQuestionIsCancelledWhenTheWindowCloses()
    {
        auto *window = new QWidget;
        window->resize(300, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *sheet = new QDialog(window);
        // A window-modal dialog on the window is enough to hold a question back; it need not be
        // one of the application's own sheets.
        sheet->setWindowModality(Qt::WindowModal);
        sheet->open();
        Question question(QStringLiteral("Go on?"));
        question.setOkButtonTitle(QStringLiteral("OK"));
        question.setCancelButtonTitle(QStringLiteral("Cancel"));
        QList<int> answers;
        EditControllerQuestionQueue::askQuestion(question, window, [&](int a) { answers.append(a); });
        QCOMPARE(EditControllerQuestionQueue::numberOfWaitingQuestions(window), 1);
        window->close();
        // Compared without waiting: the cancel answer has to come during close() itself, while the
        // window still exists.
        QCOMPARE(answers, QList<int>{Question::CancelAnswer});
        delete window;
        // Deleting the window afterwards must not answer a second time, so the callback runs once
        // in total.
        QCOMPARE(answers.size(), 1);
    }

    void aSuppressedQuestionIsAnsweredAtOnce()
    {
        Harness h;
        Question question(QStringLiteral("Again?"));
        question.setOkButtonTitle(QStringLiteral("OK"));
        question.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("TestRequests_Again"));
        // The identifier is set first, since it names the question that this call marks as not to
        // be asked again.
        question.setQuestionAsDoNotAskAgain();
        QList<int> answers;
        EditControllerQuestionQueue::askQuestion(question, &h.document, [&](int a) { answers.append(a); });
        // No event loop runs between asking and checking, so the callback must be called before
        // askQuestion returns. A suppressed question counts as answered with OK, not Cancel.
        QCOMPARE(answers, QList<int>{Question::OKAnswer});
        QVERIFY(!visibleChild<QMessageBox>(&h.document));
    }

    void panelFiltersComeFromExtensions()
    {
        // Three extensions give two filters: "ged" and ".jpg" are accepted with or without the
        // leading dot, in the order given, and the unknown one is dropped. If all are unknown the
        // list is empty.
        const QStringList filters = EditControllerView::nameFiltersForFilenameExtensions(
            {QStringLiteral("ged"), QStringLiteral(".jpg"), QStringLiteral("nosuchextensionzz")});
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters.at(0).endsWith(QLatin1String("(*.ged)")));
        QVERIFY(filters.at(1).endsWith(QLatin1String("(*.jpg)")));
        QVERIFY(EditControllerView::nameFiltersForFilenameExtensions({QStringLiteral("zzqq")}).isEmpty());
    }

    void openPanel_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("accept");
        QTest::newRow("one, cancelled") << false << false;
        QTest::newRow("several, accepted") << true << true;
    }
    void openPanel()
    {
        QFETCH(bool, multiple);
        QFETCH(bool, accept);
        Harness h(true);
        QTemporaryDir dir;
        // The file has to exist on disk, because both file modes used here accept only existing
        // files.
        QFile file(dir.filePath(QStringLiteral("tree.ged")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QList<QList<QUrl>> calls;
        h.view->editControllerWantsToSelectFilesOfType(
            &h.controller, {QStringLiteral("ged")}, QStringLiteral("Choose a file"), multiple,
            [&](const QList<QUrl> &urls) { calls.append(urls); });
        // On the document window, not the tool window.
        auto *panel = visibleChild<QFileDialog>(&h.document);
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), static_cast<QWidget *>(&h.document));
        QCOMPARE(panel->fileMode(), multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        QVERIFY(panel->nameFilters().first().endsWith(QLatin1String("(*.ged)")));
        if (accept) {
            panel->setDirectory(dir.path());
            panel->selectFile(file.fileName());
            // accept() is protected in QFileDialog but public in QDialog. Calling through the base
            // class compiles, and as the method is virtual it still runs the file dialog's
            // version.
            static_cast<QDialog *>(panel)->accept();
        } else {
            panel->reject();
        }
        QTest::qWait(20);
        // Cancelling makes no call at all, unlike the place detail dialog, which reports null. The
        // wait before this gives a late call the chance to show up.
        QCOMPARE(calls.size(), accept ? 1 : 0);
        if (accept)
            QCOMPARE(calls.first().first().toLocalFile(), file.fileName());
    }

    void savePanelProposesTheName()
    {
        Harness h;
        int calls = 0;
        h.view->editControllerWantsToSaveFileOfType(&h.controller, QStringLiteral("ged"),
                                                    QStringLiteral("Export"),
                                                    QStringLiteral("Family.ged"),
                                                    [&](const QUrl &) { ++calls; });
        auto *panel = visibleChild<QFileDialog>(&h.document);
        QVERIFY(panel);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        // Looks up the name field inside Qt's own widget-based dialog by its object name. A native
        // panel has no such child widget, so this works only while the view uses Qt's dialog.
        auto *nameField = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        QCOMPARE(nameField->text(), QStringLiteral("Family.ged"));
        panel->reject();
        QTest::qWait(20);
        QCOMPARE(calls, 0);
    }

    void webLinkImageGetsAPlaceOnlyFromAPlaceRoot()
    {
        WidgetRegistry::instance().registerClass(
            QStringLiteral("PlaceWebLinksResultImageWidget"), [](const SheetRequest &r) {
                return std::unique_ptr<BaseFloatingWidget>(new RecordingWidget(r));
            });
        Harness h;
        QImage image(10, 10, QImage::Format_ARGB32);
        // The root is still a person here, so the widget must be made without any object. The
        // second call, after the root has changed to a place, must pass that place.
        h.view->editControllerWantsToPresentPlaceWebLinksControllerResultImage(&h.controller, image, h.view);
        auto *place = h.context.insertNew<Place>(QStringLiteral("Place"));
        h.context.processPendingChanges();
        h.controller.setNewContentProviderWithRootObject(place);
        h.view->editControllerWantsToPresentPlaceWebLinksControllerResultImage(&h.controller, image, h.view);
        QCOMPARE(RecordingWidget::made().size(), 2);
        QVERIFY(RecordingWidget::made().at(0).objects.empty());
        QCOMPARE(RecordingWidget::made().at(1).objects, ObjectList{place});
    }

    void onlyWebAddressesReachTheBrowser_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("https") << "https://en.wikipedia.org/wiki/Genealogy" << true;
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    // http and https addresses reach the widget; file and javascript ones are dropped before a
    // widget is even made, so the count stays 0. The count is reliable because init() empties the
    // list.
    void onlyWebAddressesReachTheBrowser()
    {
        QFETCH(QString, url);
        QFETCH(bool, loaded);
        WidgetRegistry::instance().registerClass(QStringLiteral("WebBrowserWidget"), [](const SheetRequest &r) {
            return std::unique_ptr<BaseFloatingWidget>(new RecordingWidget(r));
        });
        Harness h;
        h.view->editControllerWantsToDisplayURLOnWikipedia(&h.controller, QUrl(url), h.view, h.person);
        QCOMPARE(RecordingWidget::made().size(), loaded ? 1 : 0);
        // The address travels in the request's arguments under "url", and must arrive unchanged.
        if (loaded)
            QCOMPARE(RecordingWidget::made().first().arguments.value(QStringLiteral("url")).toUrl(), QUrl(url));
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    }

    void oldestAncestorsOpenAtTheCentreAndAskToEditTheChoice()
    {
        Harness h;
        // A second delegate beside the view, which receives the edit request that the widget sends
        // after a choice. It records only requests made without force, so a forced one would leave
        // the list empty and fail the comparison.
        struct Host : EditControllerDelegate
        {
            QList<BaseObject *> edited;
            void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override {}
            bool editControllerRequestsEditForObject(BaseEditController *, BaseObject *object, bool force,
                                                     const QString &, const QVariantMap &) override
            {
                if (!force)
                    edited.append(object);
                return true;
            }
        } host;
        h.controller.addDelegate(&host);
        Person *father = h.context.createNewPerson();
        father->setFirstName(QStringLiteral("Odo"));
        Family *family = h.context.createNewFamily();
        family->setMan(father);
        // Makes Odo the father of Ada, the harness's person, so that she has an ancestor for the
        // widget to list.
        family->addChildToFamily(h.person);
        h.context.processPendingChanges();
        QVERIFY(h.controller.sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToShowOldestAncestors(&h.controller, h.person, h.view);
        }));
        auto *widget = dynamic_cast<OldestAncestorsWidget *>(h.view->currentRelativesWidget());
        QVERIFY(widget);
        QVERIFY(widget->isOpen());
        const QPoint centre = h.view->mapToGlobal(h.view->rect().center());
        // Allows for the popover being placed beside its anchor: the view's centre must lie within
        // the frame widened by 12 pixels, or the frame's middle must be less than 20 pixels from
        // it horizontally.
        QVERIFY(widget->popover()->frameGeometry().adjusted(-12, -12, 12, 12).contains(centre)
                || qAbs(widget->popover()->frameGeometry().center().x() - centre.x()) < 20);
        // Rows count from 0, so this picks the second one, which must be the father.
        // selectPerson() then both asks for the edit and closes the widget, as the next two checks
        // require.
        widget->tableView()->selectRow(1);
        widget->selectPerson();
        QCOMPARE(host.edited, QList<BaseObject *>{father});
        QVERIFY(!widget->isOpen());
        // host is declared after h and so is destroyed before it. It has to be taken off the
        // controller while both still exist.
        h.controller.removeDelegate(&host);
    }

    void sourcePickerCommitsOnlyAChoice()
    {
        Harness h;
        BaseObject *source = h.context.insertNewObject(QStringLiteral("Source"));
        h.context.processPendingChanges();
        QList<BaseObject *> chosen;
        h.view->editControllerWantsUserInterfaceToSelectSource(&h.controller, h.view,
                                                               [&](BaseObject *s) { chosen.append(s); });
        auto *picker = qobject_cast<SourceSelectionWidget *>(h.view->currentPicker());
        QVERIFY(picker);
        picker->cancel();
        QTest::qWait(10);
        // Cancelling must not call back, not even with null, so the list stays empty.
        QVERIFY(chosen.isEmpty());
        h.view->editControllerWantsUserInterfaceToSelectSource(&h.controller, h.view,
                                                               [&](BaseObject *s) { chosen.append(s); });
        // Fetched again because the second request may have made a new picker; the old pointer is
        // not to be relied on after the cancel.
        picker = qobject_cast<SourceSelectionWidget *>(h.view->currentPicker());
        QVERIFY(picker && picker->isOpen());
        picker->setSelectedObjects({source});
        picker->commit();
        // The list holds one entry for two requests: the cancelled one added nothing, and commit()
        // reports the choice before it returns.
        QCOMPARE(chosen, QList<BaseObject *>{source});
    }
};

// The test class is declared in a .cpp file, so the meta-object code that moc generates for it has
// to be included below, after the class definition.
ALR_TEST_MAIN(TestEditControllerRequests)
#include "tst_editcontrollerrequests.moc"
