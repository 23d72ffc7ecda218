/*
 * Drives a two-step sheet that attaches media to persons, families, places, sources, events or
 * facts. Without settled containers the first page lets the user pick them; the second collects
 * candidates from files, addresses, recordings, scans, a picture library and media already in the
 * tree. The sources meet in one AddMediaController, whose entry changes come back as a delegate
 * call that refreshes the buttons. finallyAddMediaToContainer() then has the controller turn the
 * entries into media on m_mediaContainers, reports to the delegate and closes. Files written on
 * the way are listed in m_temporaryFiles and removed on closing, after the controller has let go
 * of its entries.
 */
#include "media/AddMediaSheet.h"

#include "media/AddMediaSheetDroppedFilesView.h"
#include "media/AddURLSheet.h"

#include "core/database/DatabasesManager.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "stats/TovaneStats.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMediaDevices>
#include <QVBoxLayout>

namespace {

// Looks the key up in the table of this pane; the shared button titles come from another table
// through commonText().
QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("EditMediaPanes"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// One row ties together the three ways a container type is named here: the tag stored in the
// pop-up, the entity name compared with entityName(), and the key of the visible title.
struct ContainerKind
{
    int tag;
    const char *className;
    const char *titleKey;
};

// The row order is the order in the pop-up. The tags are also the case labels in
// rebuildSegmentedInspectorView(), so a new row needs a case there, or its list stays empty. Tags
// and class names must be unique, since the lookups below stop at the first match.
const ContainerKind ContainerKinds[] = {
    {0, "Person", "_AddMediaSheet_ContainerTypePersons"},
    {1, "Family", "_AddMediaSheet_ContainerTypeFamilies"},
    {2, "Place", "_AddMediaSheet_ContainerTypePlaces"},
    {3, "Source", "_AddMediaSheet_ContainerTypeSources"},
    {10, "PersonEvent", "_AddMediaSheet_ContainerTypePersonEvents"},
    {11, "PersonFact", "_AddMediaSheet_ContainerTypePersonFacts"},
    {12, "FamilyEvent", "_AddMediaSheet_ContainerTypeFamilyEvents"},
};

// One line for each failure, as "scan.pdf: reason". Both values go into a single arg() call, so a
// file name that itself contains "%2" is shown as it is and not filled with the reason.
QString failuresText(const QList<AddMediaController::Failure> &failures)
{
    QStringList lines;
    for (const AddMediaController::Failure &failure : failures)
        lines.append(QStringLiteral("%1: %2").arg(failure.candidateName, failure.reason));
    return lines.join(u'\n');
}

// Names the candidates that were not added, and why, in an alert on the window.
void showFailuresAlert(QWidget *window, const QList<AddMediaController::Failure> &failures)
{
    // Callers pass their list unchecked: an empty one means that all went well and shows nothing.
    if (failures.isEmpty() || !window)
        return;
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Warning);
    alert->setMessageText(failures.size() == 1
                              ? text(QStringLiteral("_AddMediaSheet_CandidateNotAddedMessage"))
                              : text(QStringLiteral("_AddMediaSheet_CandidatesNotAddedMessage")));
    alert->setInformativeText(failuresText(failures));
    alert->addButtonWithTitle(commonText("_Common_OKButton"));
    // The handler holds the alert, which would otherwise end with this function while it is still
    // on screen. The lambda is mutable so that it can drop that reference once the alert has been
    // answered.
    alert->beginSheetModalForWindow(window, [alert](int) mutable {
        alert->teardown();
        alert.reset();
    });
}

} // namespace

// Gives the entity name for a pop-up tag, so 11 gives "PersonFact"; a tag outside the table, such
// as 4, gives a null string.
QString AddMediaSheet::containerClassForTag(int tag)
{
    for (const ContainerKind &kind : ContainerKinds)
        if (kind.tag == tag)
            return QString::fromLatin1(kind.className);
    return {};
}

// The reverse lookup: "Place" gives 2. An unknown or empty name gives -1, which is no tag in the
// table, so callers can pass the empty result of commonClassOfObjects() straight in.
int AddMediaSheet::tagForContainerClass(const QString &className)
{
    for (const ContainerKind &kind : ContainerKinds)
        if (className == QLatin1String(kind.className))
            return kind.tag;
    return -1;
}

// For containers that are already settled: with a non-empty list the sheet opens on the add page
// and the chooser is not shown. An empty list leads to the chooser all the same.
std::unique_ptr<AddMediaSheet>
AddMediaSheet::initWithMediaContainersToAddTo(const ObjectList &mediaContainers,
                                              CoreDataPackageController *coreDataPackageController,
                                              AddMediaSheetDelegate *delegate)
{
    auto sheet = std::make_unique<AddMediaSheet>(coreDataPackageController, delegate);
    sheet->m_mediaContainers = mediaContainers;
    return sheet;
}

// For containers that are merely suggested: they go to a separate list, so the sheet opens on the
// chooser with them preselected, and the user can still choose others.
std::unique_ptr<AddMediaSheet>
AddMediaSheet::initWithProposedMediaContainers(const ObjectList &proposedMediaContainers,
                                               CoreDataPackageController *coreDataPackageController,
                                               AddMediaSheetDelegate *delegate)
{
    auto sheet = std::make_unique<AddMediaSheet>(coreDataPackageController, delegate);
    sheet->m_proposedMediaContainers = proposedMediaContainers;
    return sheet;
}

AddMediaSheet::AddMediaSheet(CoreDataPackageController *coreDataPackageController,
                             AddMediaSheetDelegate *delegate, QObject *parent)
    : BaseSheet(parent)
    , m_packageController(coreDataPackageController)
    , m_addMediaController(std::make_unique<AddMediaController>(coreDataPackageController))
    , m_delegate(delegate)
{
    // From here on each change of the candidates reaches addMediaControllerDidChangeEntries(). The
    // registration is taken back in sheetWillClose().
    m_addMediaController->addDelegate(this);
}

AddMediaSheet::~AddMediaSheet()
{
    teardown();
}

// Lets go of everything the sheet holds. It may be called early and is called again by the
// destructor; the flag makes the second call return at once.
void AddMediaSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so that a call coming back in from one of the steps below finds
    // the flag and does not run them twice.
    m_tornDown = true;
    BaseSheet::teardown();
    m_delegate = nullptr;
    if (m_existingMediaPicker) {
        m_existingMediaPicker->close();
        m_existingMediaPicker.reset();
    }
    if (m_droppedFilesView)
        m_droppedFilesView->teardown();
    if (m_segmentedInspectorView)
        m_segmentedInspectorView->teardown();
    // Closing the sheet already tears the controller down but keeps the object; here it is freed
    // as well. Later calls rely on the null check of m_addMediaController to do nothing.
    if (m_addMediaController) {
        m_addMediaController->teardown();
        m_addMediaController.reset();
    }
    // Comes after the controller is gone, because its entries may still point at these files.
    removeTemporaryFiles();
    m_mediaContainers.clear();
    m_proposedMediaContainers.clear();
}

QString AddMediaSheet::titleForHeader() const
{
    return text(QStringLiteral("_AddMediaSheet_Title"));
}

// Joins the descriptions for the labels of both pages, as "Anna, Bernd". Null entries are skipped
// and leave no stray comma; an empty list gives an empty string.
QString AddMediaSheet::stringForMediaContainers(const ObjectList &containers)
{
    QStringList names;
    for (BaseObject *container : containers)
        if (container)
            names.append(container->objectDescription());
    return names.join(QStringLiteral(", "));
}

// Finds the one entity name that all objects share. Two persons give "Person"; a person and a
// family give an empty string, as do an empty list and a list with a null in it. Callers read
// empty as "no single type".
QString AddMediaSheet::commonClassOfObjects(const ObjectList &objects)
{
    QString common;
    for (BaseObject *object : objects) {
        if (!object)
            return {};
        if (common.isEmpty())
            common = object->entityName();
        else if (object->entityName() != common)
            return {};
    }
    return common;
}

// --- building -------------------------------------------------------------------------------

QPushButton *AddMediaSheet::makeSourceButton(const QString &titleKey, QWidget *parent)
{
    auto *button = new QPushButton(text(titleKey), parent);
    // In a Qt dialog an auto-default button takes the Return key while it has the focus. Switched
    // off here, Return stays with the page's default button.
    button->setAutoDefault(false);
    return button;
}

// Builds the whole interface in code and answers false for a name other than its own. Pages and
// button rows sit in two separate stacks, one in the content and one in the bottom bar;
// setCurrentFrontView() keeps them in step. The lists and the drop area are not made here: their
// empty containers get a layout now and are filled when the sheet appears.
bool AddMediaSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_containerView = new QWidget(content);
    m_containerLayout = new QStackedLayout(m_containerView);
    contentLayout->addWidget(m_containerView, 1);

    auto *bottomBar = new QWidget;
    auto *bottomLayout = new QHBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonsContainerView = new QWidget(bottomBar);
    m_buttonsLayout = new QStackedLayout(m_buttonsContainerView);
    bottomLayout->addWidget(m_buttonsContainerView);

    // The container chooser.
    m_selectMediaContainerView = new QWidget;
    m_selectMediaContainerView->setObjectName(QStringLiteral("selectMediaContainerView"));
    auto *chooser = new QVBoxLayout(m_selectMediaContainerView);
    chooser->setContentsMargins(20, 14, 20, 8);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(text(QStringLiteral("_AddMediaSheet_SelectContainerTypeLabel")),
                                  m_selectMediaContainerView));
    m_selectMediaTypePopup = new QComboBox(m_selectMediaContainerView);
    // The tag travels as item data, because it differs from the position: tag 11 sits at index 5.
    // Reading and setting the choice therefore goes through currentData() and findData().
    for (const ContainerKind &kind : ContainerKinds)
        m_selectMediaTypePopup->addItem(text(QString::fromLatin1(kind.titleKey)), kind.tag);
    typeRow->addWidget(m_selectMediaTypePopup);
    typeRow->addStretch(1);
    chooser->addLayout(typeRow);
    m_segmentedListContainerView = new QWidget(m_selectMediaContainerView);
    m_segmentedListContainerView->setMinimumHeight(300);
    // Empty for now; rebuildSegmentedInspectorView() puts the list of the chosen type into this
    // layout.
    new QVBoxLayout(m_segmentedListContainerView);
    m_segmentedListContainerView->layout()->setContentsMargins(0, 0, 0, 0);
    chooser->addWidget(m_segmentedListContainerView, 1);
    m_containerLayout->addWidget(m_selectMediaContainerView);

    m_selectMediaContainerButtonsView = new QWidget;
    auto *chooserButtons = new QHBoxLayout(m_selectMediaContainerButtonsView);
    chooserButtons->setContentsMargins(20, 6, 20, 6);
    m_selectButtonLabel = new QLabel(m_selectMediaContainerButtonsView);
    // The label shows names from the tree. With automatic format detection a name that looks like
    // markup would be rendered; plain text shows it literally.
    m_selectButtonLabel->setTextFormat(Qt::PlainText);
    chooserButtons->addWidget(m_selectButtonLabel, 1);
    auto *chooserCancel = new QPushButton(commonText("_Common_CancelButton"), m_selectMediaContainerButtonsView);
    chooserCancel->setAutoDefault(false);
    chooserButtons->addWidget(chooserCancel);
    m_selectMediaButton = new QPushButton(text(QStringLiteral("_AddMediaSheet_ContinueButton")),
                                          m_selectMediaContainerButtonsView);
    m_selectMediaButton->setDefault(true);
    // Nothing is selected yet; updateSelectButtons() enables the button with the first selection.
    m_selectMediaButton->setEnabled(false);
    chooserButtons->addWidget(m_selectMediaButton);
    m_buttonsLayout->addWidget(m_selectMediaContainerButtonsView);

    // The add page.
    m_addMediaView = new QWidget;
    m_addMediaView->setObjectName(QStringLiteral("addMediaView"));
    auto *add = new QVBoxLayout(m_addMediaView);
    add->setContentsMargins(20, 14, 20, 8);
    m_addMediaTopLabel = new QLabel(m_addMediaView);
    // Plain text for the same reason as the selection label: container names are inserted into it.
    m_addMediaTopLabel->setTextFormat(Qt::PlainText);
    m_addMediaTopLabel->setWordWrap(true);
    add->addWidget(m_addMediaTopLabel);
    m_addMediaSheetDroppedFilesViewContainerView = new QWidget(m_addMediaView);
    m_addMediaSheetDroppedFilesViewContainerView->setMinimumHeight(300);
    new QVBoxLayout(m_addMediaSheetDroppedFilesViewContainerView);
    m_addMediaSheetDroppedFilesViewContainerView->layout()->setContentsMargins(0, 0, 0, 0);
    add->addWidget(m_addMediaSheetDroppedFilesViewContainerView, 1);
    auto *sources = new QHBoxLayout;
    m_addURLButton = makeSourceButton(QStringLiteral("_AddMediaSheet_AddURLButton"), m_addMediaView);
    m_addExistingMediaButton =
        makeSourceButton(QStringLiteral("_AddMediaSheet_AddExistingMediaButton"), m_addMediaView);
    m_addFromAppleMediaLibraryButton =
        makeSourceButton(QStringLiteral("_AddMediaSheet_AddFromPicturesFolderButton"), m_addMediaView);
    m_recordVideoButton = makeSourceButton(QStringLiteral("_AddMediaSheet_RecordVideoButton"), m_addMediaView);
    m_recordAudioButton = makeSourceButton(QStringLiteral("_AddMediaSheet_RecordAudioButton"), m_addMediaView);
    m_recordPictureButton =
        makeSourceButton(QStringLiteral("_AddMediaSheet_RecordPictureButton"), m_addMediaView);
    m_scanPictureButton = makeSourceButton(QStringLiteral("_AddMediaSheet_ScanPictureButton"), m_addMediaView);
    // The order here is the order in the row. data() turns the guarded pointers into plain ones,
    // so that the braced list has a single element type.
    for (QPushButton *button : {m_addURLButton.data(), m_addExistingMediaButton.data(),
                                m_addFromAppleMediaLibraryButton.data(), m_recordVideoButton.data(),
                                m_recordAudioButton.data(), m_recordPictureButton.data(),
                                m_scanPictureButton.data()})
        sources->addWidget(button);
    sources->addStretch(1);
    add->addLayout(sources);
    m_containerLayout->addWidget(m_addMediaView);

    m_addMediaButtonsView = new QWidget;
    auto *addButtons = new QHBoxLayout(m_addMediaButtonsView);
    addButtons->setContentsMargins(20, 6, 20, 6);
    addButtons->addStretch(1);
    m_cancelButton = new QPushButton(commonText("_Common_CancelButton"), m_addMediaButtonsView);
    m_cancelButton->setAutoDefault(false);
    addButtons->addWidget(m_cancelButton);
    m_addMediaToContainerButton =
        new QPushButton(text(QStringLiteral("_AddMediaSheet_AddButton")), m_addMediaButtonsView);
    m_addMediaToContainerButton->setDefault(true);
    // Stays off until the controller has at least one entry; updateAddMediaContainerButtons()
    // decides.
    m_addMediaToContainerButton->setEnabled(false);
    addButtons->addWidget(m_addMediaToContainerButton);
    m_buttonsLayout->addWidget(m_addMediaButtonsView);

    setContentView(content);
    setBottomBarContentView(bottomBar);
    content->resize(minSheetSize() - QSize(0, 120));

    // QComboBox emits activated for a choice by the user and not for setCurrentIndex(). That lets
    // showSelectMediaContainersView() preset the type without building the list twice.
    connect(m_selectMediaTypePopup, &QComboBox::activated, this,
            [this](int) { selectMediaContainerTypeControlDidChange(); });
    connect(m_selectMediaButton, &QPushButton::clicked, this, [this] { continueWithSelectMedia(); });
    // This button is not a member, so the lambda captures the local pointer to name it as the
    // sender of the close.
    connect(chooserCancel, &QPushButton::clicked, this, [this, chooserCancel] { close(chooserCancel); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_addMediaToContainerButton, &QPushButton::clicked, this,
            [this] { finallyAddMediaToContainer(); });
    connect(m_addURLButton, &QPushButton::clicked, this, [this] { addURL(); });
    connect(m_addExistingMediaButton, &QPushButton::clicked, this, [this] { addExistingMedia(); });
    connect(m_addFromAppleMediaLibraryButton, &QPushButton::clicked, this,
            [this] { addFromAppleMediaLibrary(); });
    connect(m_recordAudioButton, &QPushButton::clicked, this, [this] { recordAudio(); });
    connect(m_recordVideoButton, &QPushButton::clicked, this, [this] { recordVideo(); });
    connect(m_recordPictureButton, &QPushButton::clicked, this, [this] { recordPicture(); });
    connect(m_scanPictureButton, &QPushButton::clicked, this, [this] { scanPicture(); });
    return true;
}

// --- pages ----------------------------------------------------------------------------------

void AddMediaSheet::setCurrentFrontView(QWidget *view, QWidget *buttonsView)
{
    // Records the page with its button row and brings both to the front. A null view leaves the
    // stack concerned on the page it shows.
    m_currentFrontView = view;
    m_currentButtonsView = buttonsView;
    if (m_containerLayout && view)
        m_containerLayout->setCurrentWidget(view);
    if (m_buttonsLayout && buttonsView)
        m_buttonsLayout->setCurrentWidget(buttonsView);
}

// Runs after the interface has been built: it adds the drop area, then picks the first page.
// Containers that are already known lead to the add page, otherwise the chooser comes first.
void AddMediaSheet::sheetWillAppear()
{
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("AddMediaSheet"));
    // Made once; if the sheet appears again while the view exists, the same view is used and not
    // added to the layout a second time.
    if (!m_droppedFilesView && m_addMediaSheetDroppedFilesViewContainerView) {
        m_droppedFilesView = new AddMediaSheetDroppedFilesView(
            m_addMediaSheetDroppedFilesViewContainerView->rect(), this,
            m_addMediaSheetDroppedFilesViewContainerView);
        m_addMediaSheetDroppedFilesViewContainerView->layout()->addWidget(m_droppedFilesView);
    }
    if (!m_mediaContainers.empty())
        showAddMediaView();
    else
        showSelectMediaContainersView();
}

// Ends everything that was opened from this sheet before it closes: picker, file panel, child
// sheets and the search for scanners. The views and the controller follow, and the files go last.
void AddMediaSheet::sheetWillClose()
{
    if (m_existingMediaPicker) {
        m_existingMediaPicker->close();
        m_existingMediaPicker.reset();
    }
    if (m_openPanel)
        m_openPanel->close();
    // The child sheets are held through weak references. lock() gives null for one that is already
    // gone, and otherwise keeps it alive while it is being closed.
    if (std::shared_ptr<AddURLSheet> urlSheet = m_addURLSheet.lock())
        urlSheet->close();
    if (std::shared_ptr<BaseRecordSheet> recordSheet = m_recordSheet.lock())
        recordSheet->close();
    if (std::shared_ptr<ScanPictureSheet> scanSheet = m_scanPictureSheet.lock())
        scanSheet->close();
    stopLookingForScanners();
    if (std::shared_ptr<AppleMediaLibrarySheet> library = m_appleMediaLibrarySheet.lock()) {
        // The delegate is taken off first, so that closing the library cannot hand pictures to a
        // sheet that is itself closing.
        library->setAppleMediaLibrarySheetDelegate(nullptr);
        library->close();
    }
    if (m_droppedFilesView)
        m_droppedFilesView->teardown();
    // The container lists hold the tree's objects and follow its changes: they go when the sheet
    // closes, not with the last reference to the sheet, which may be let go after the tree closed.
    if (m_segmentedInspectorView) {
        m_segmentedInspectorView->teardown();
        // The deletion waits for the event loop, so that a handler of the list still on the call
        // stack can finish. Clearing the pointer at once keeps teardown() from touching the view
        // again.
        m_segmentedInspectorView->deleteLater();
        m_segmentedInspectorView.clear();
    }
    if (m_addMediaController) {
        // Removed before the teardown, so that the vanishing entries do not cause calls back into
        // this sheet.
        m_addMediaController->removeDelegate(this);
        // The entries go, and with them the files the controller wrote itself.
        m_addMediaController->teardown();
    }
    // Last, when no entry refers to the files any more. The list is emptied too, which leaves
    // nothing to do for the same call in teardown().
    removeTemporaryFiles();
}

// Shows the chooser with the type preset from the containers at hand, chosen ones before proposed
// ones. Two families give "Family", tag 1, and the pop-up moves to the families. A mixed or empty
// list gives tag -1, and the pop-up stays where it is.
void AddMediaSheet::showSelectMediaContainersView()
{
    setCurrentFrontView(m_selectMediaContainerView, m_selectMediaContainerButtonsView);
    QString common = commonClassOfObjects(m_mediaContainers);
    if (common.isEmpty())
        common = commonClassOfObjects(m_proposedMediaContainers);
    const int tag = tagForContainerClass(common);
    if (tag >= 0)
        m_selectMediaTypePopup->setCurrentIndex(m_selectMediaTypePopup->findData(tag));
    // Needed even if the index has just changed, because setting it in code does not trigger the
    // pop-up's handler.
    rebuildSegmentedInspectorView();
    updateSelectButtons();
}

void AddMediaSheet::selectMediaContainerTypeControlDidChange()
{
    rebuildSegmentedInspectorView();
}

// Replaces the list by one for the type in the pop-up. The old view goes completely and a new one
// is set up with a single page, then the known containers of that type are selected in it. Without
// a context, or with a tag that has no case, the view is shown without a page.
void AddMediaSheet::rebuildSegmentedInspectorView()
{
    if (m_segmentedInspectorView) {
        m_segmentedInspectorView->teardown();
        // Deleted at once and not later: a deleted widget leaves its layout, so the new view has
        // the container to itself. The guarded pointer becomes null by itself.
        delete m_segmentedInspectorView.data();
    }
    ManagedObjectContext *context = m_packageController ? m_packageController->managedObjectContext()
                                                        : nullptr;
    m_segmentedInspectorView =
        new SegmentedInspectorView(m_segmentedListContainerView->rect(), m_segmentedListContainerView);
    m_segmentedInspectorView->setHideSegmentedInspectorSelectionView(true);
    // Set before the page and the preselection go in, so that selections made further down can
    // already be reported to segmentedInspectorViewDidSelectObjects().
    m_segmentedInspectorView->setInspectorViewSelectionDelegate(this);
    m_segmentedInspectorView->setObjectForHandlingPreferences(nullptr);
    m_segmentedListContainerView->layout()->addWidget(m_segmentedInspectorView);

    const int tag = m_selectMediaTypePopup->currentData().toInt();
    const QRect frame = contentView() ? contentView()->rect() : m_segmentedListContainerView->rect();
    SegmentedInspectorSectionedBaseListContentView *page = nullptr;
    if (context) {
        switch (tag) {
        case 0:
            page = new SegmentedInspectorSectionedPersonListContentView(frame, m_segmentedInspectorView,
                                                                        true, false, false, context);
            break;
        case 1:
            page = new SegmentedInspectorSectionedFamilyListContentView(frame, m_segmentedInspectorView,
                                                                        true, false, false, context);
            break;
        case 2:
            page = new SegmentedInspectorSectionedPlaceListContentView(frame, m_segmentedInspectorView,
                                                                       true, false, false, context);
            break;
        case 3:
            page = new SegmentedInspectorSectionedSourceListContentView(frame, m_segmentedInspectorView,
                                                                        true, false, false, context);
            break;
        // Events and facts share one general page class and are told apart by the entity name for
        // the tag, for example "FamilyEvent" for 12. release() gives up the smart pointer's hold,
        // so that this branch yields a plain pointer like those above.
        case 10:
        case 11:
        case 12:
            page = SegmentedInspectorSectionedBaseObjectListContentView::create(
                       frame, m_segmentedInspectorView, false, false, false, containerClassForTag(tag),
                       context)
                       .release();
            break;
        default:
            break;
        }
    }
    if (page) {
        page->setShowContextMenu(false);
        page->setShouldMakeSearchFieldFirstResponder(true);
        // Applies to persons, families and places, tags 0 to 2. A new kind that needs this setting
        // must have a tag in that range or be added to the condition.
        if (tag <= 2)
            page->setSelectAnyScopeInitially(false);
        m_segmentedInspectorView->setSegmentedInspectorContentViews({page});
    } else {
        m_segmentedInspectorView->setSegmentedInspectorContentViews({});
    }
    m_segmentedInspectorView->show();

    // A selection the user has made counts more than the proposal; the proposal is used while
    // nothing is selected.
    const ObjectList &preselection =
        !m_mediaContainers.empty() ? m_mediaContainers : m_proposedMediaContainers;
    // Objects are selected only if all of them are of the type on show. With persons at hand and
    // the places list open, "Person" differs from "Place" and nothing is selected; a mixed list
    // has an empty class and matches no type.
    if (!preselection.empty() && commonClassOfObjects(preselection) == containerClassForTag(tag))
        m_segmentedInspectorView->setSelectedObjects(preselection);
}

// The selection replaces the containers as a whole and is not added to them. Deselecting
// everything therefore empties the list and disables the continue button.
void AddMediaSheet::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *,
                                                           const ObjectList &objects)
{
    m_mediaContainers = objects;
    updateSelectButtons();
}

// A double click acts as the continue button does and goes on with the whole current selection,
// not just the clicked object. The button's state decides whether that is possible.
void AddMediaSheet::segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *, BaseObject *)
{
    if (m_selectMediaButton && m_selectMediaButton->isEnabled())
        continueWithSelectMedia();
}

// Brings label and button in line with m_mediaContainers: names and an enabled button with a
// selection, an empty label and a disabled button without one.
void AddMediaSheet::updateSelectButtons()
{
    if (!m_selectButtonLabel || !m_selectMediaButton)
        return;
    const bool any = !m_mediaContainers.empty();
    m_selectButtonLabel->setText(
        any ? text(QStringLiteral("_AddMediaSheet_SelectedMediaContainerButtonMessage"))
                  .arg(stringForMediaContainers(m_mediaContainers))
            : QString());
    m_selectMediaButton->setEnabled(any);
}

void AddMediaSheet::continueWithSelectMedia()
{
    // Adding needs at least one container, so the add page is not reached from here with an empty
    // list.
    if (m_mediaContainers.empty())
        return;
    showAddMediaView();
}

// Fills in the names of the containers, brings the add page forward and starts to watch the
// devices that its buttons depend on. The page can be shown more than once, so the watching is set
// up in a way that does not double.
void AddMediaSheet::showAddMediaView()
{
    m_addMediaTopLabel->setText(text(QStringLiteral("_AddMediaSheet_AddMediaTopMessage"))
                                    .arg(stringForMediaContainers(m_mediaContainers)));
    setCurrentFrontView(m_addMediaView, m_addMediaButtonsView);
    startLookingForScanners();
    // Microphones and cameras plugged in or out while the page is shown.
    if (!m_mediaDevices) {
        // Made on the first visit alone, since a second object would bring a second pair of
        // connections. As a child of the sheet it is deleted with it.
        m_mediaDevices = new QMediaDevices(this);
        connect(m_mediaDevices, &QMediaDevices::audioInputsChanged, this, [this] { updateAddMediaContainerButtons(); });
        connect(m_mediaDevices, &QMediaDevices::videoInputsChanged, this, [this] { updateAddMediaContainerButtons(); });
    }
    // The signals report changes only, so the state of the devices present from the start has to
    // be read once here.
    updateAddMediaContainerButtons();
    // Pasted pictures reach the drop area.
    if (m_droppedFilesView)
        m_droppedFilesView->setFocus(Qt::OtherFocusReason);
}

// The one place that sets the add page's buttons. Device signals, scanner signals and changes of
// the entries all lead here, and each call works everything out anew, so the order in which they
// arrive does not matter.
void AddMediaSheet::updateAddMediaContainerButtons()
{
    if (m_addMediaToContainerButton)
        m_addMediaToContainerButton->setEnabled(m_addMediaController
                                                && !m_addMediaController->entriesToAdd().isEmpty());
    if (m_addFromAppleMediaLibraryButton) {
        // As with the recorders and the scanner below, a disabled button gets a tool tip with the
        // reason; an enabled one has its tool tip cleared, or an old reason would stay on it.
        const bool available = AppleMediaLibrarySheet::appleMediaLibrarySheetIsAvailable();
        m_addFromAppleMediaLibraryButton->setEnabled(available);
        m_addFromAppleMediaLibraryButton->setToolTip(
            available ? QString() : text(QStringLiteral("_AddMediaSheet_PicturesFolderNotAvailable")));
    }
    // The recording buttons follow the devices there are.
    const std::pair<QPushButton *, bool> recorders[] = {
        {m_recordAudioButton, RecordAudioSheet::canRecordAudioWithSheet()},
        {m_recordVideoButton, RecordVideoSheet::canRecordVideoWithSheet()},
        {m_recordPictureButton, RecordPictureSheet::canRecordPictureWithSheet()}};
    // The tool tip depends on the button: the audio recorder lacks a microphone, the video and
    // picture recorders lack a camera.
    for (const auto &[button, available] : recorders) {
        if (!button)
            continue;
        button->setEnabled(available);
        button->setToolTip(available ? QString()
                                     : button == m_recordAudioButton
                                           ? text(QStringLiteral("_AddMediaSheet_NoMicrophone"))
                                           : text(QStringLiteral("_AddMediaSheet_NoCamera")));
    }
    if (m_scanPictureButton) {
        const bool scanner = ScanPictureSheet::canScanPictureWithSheet();
        m_scanPictureButton->setEnabled(scanner);
        m_scanPictureButton->setToolTip(scanner ? QString() : text(QStringLiteral("_AddMediaSheet_NoScanner")));
    }
}

// Starts browsing for scanners and notes the backend in m_scannerBackend. The pointer doubles as
// the sign that browsing is on: a second call returns early, so the connections are made once and
// each start has one stop. Without an available backend it stays null, and the next visit to the
// page tries again.
void AddMediaSheet::startLookingForScanners()
{
    if (m_scannerBackend)
        return;
    ScannerBackend *backend = ScannerBackend::sharedBackend();
    if (!backend || !backend->isAvailable())
        return;
    m_scannerBackend = backend;
    // The scan button follows scanners as they are attached and unplugged.
    connect(backend, &ScannerBackend::deviceAdded, this, [this] { updateAddMediaContainerButtons(); });
    connect(backend, &ScannerBackend::deviceRemoved, this, [this] { updateAddMediaContainerButtons(); });
    // Started after the connections are made, so that a scanner found straight away is also
    // noticed.
    backend->startBrowsing();
}

void AddMediaSheet::stopLookingForScanners()
{
    if (!m_scannerBackend)
        return;
    // The null arguments stand for any signal and any slot: every connection from the shared
    // backend to this sheet is cut, those with lambdas included, since they were made with the
    // sheet as context. This comes first, so that stopping cannot trigger a refresh of the
    // buttons.
    disconnect(m_scannerBackend, nullptr, this, nullptr);
    m_scannerBackend->stopBrowsing();
    m_scannerBackend = nullptr;
}

void AddMediaSheet::addMediaControllerDidChangeEntries(AddMediaController *)
{
    updateAddMediaContainerButtons();
}

// --- sources --------------------------------------------------------------------------------

QStringList AddMediaSheet::openPanelMediaPatterns()
{
    // Pictures only of the kinds that are read here (the rest would be refused once chosen).
    QStringList patterns;
    // Qt lists the formats of its built-in readers and installed plug-ins, in lower case and
    // without a dot. If "heic" is not among them, "*.heic" is left out of the filter.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const char *suffix : {"jpg", "jpeg", "png", "gif", "tif", "tiff", "bmp", "webp", "heic", "heif"})
        if (readable.contains(QByteArray(suffix)))
            patterns.append(QStringLiteral("*.") + QLatin1String(suffix));
    // Documents, sounds and films are not read by QImageReader, so their patterns are added
    // without asking it.
    for (const char *suffix : {"pdf", "mp3", "m4a", "wav", "aif", "aiff", "ogg", "flac", "mp4", "m4v", "mov",
                               "avi", "mkv", "webm"})
        patterns.append(QStringLiteral("*.") + QLatin1String(suffix));
    return patterns;
}

// Opens a file panel on the sheet and returns at once; the chosen files arrive later through
// filesSelected. While a panel is open a second one is refused. The panel deletes itself on
// closing.
void AddMediaSheet::selectFilesWithOpenPanel()
{
    if (m_openPanel || !sheet() || !m_addMediaController)
        return;
    auto *panel = new QFileDialog(sheet());
    panel->setObjectName(QStringLiteral("AddMediaSheetOpenPanel"));
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    // Qt takes the patterns from the brackets, separated by spaces: "Media (*.jpg *.png)". The
    // second filter shows all files, so files without a listed suffix can be chosen too; the check
    // below judges them.
    panel->setNameFilters({text(QStringLiteral("_AddMediaSheet_OpenPanelMediaFilter"))
                               + QStringLiteral(" (%1)").arg(openPanelMediaPatterns().join(u' ')),
                           text(QStringLiteral("_AddMediaSheet_OpenPanelAllFilesFilter"))
                               + QStringLiteral(" (*)")});
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    m_openPanel = panel;
    // The answer comes from the event loop, when the sheet may be gone. The guarded pointer is
    // then null and the handler does nothing.
    QPointer<AddMediaSheet> self(this);
    // Several names may be chosen, or typed in quotes; each is added, and each refused one named.
    connect(panel, &QFileDialog::filesSelected, this, [self](const QStringList &files) {
        if (!self || !self->m_addMediaController)
            return;
        QStringList refused;
        for (const QString &file : files) {
            const QUrl url = QUrl::fromLocalFile(file);
            // The content decides; a file that is no picture, document, sound or video is named.
            if (!self->m_addMediaController->canAddMediaWithURL(url))
                refused.append(file);
            else
                self->m_addMediaController->addURL(url, QString());
        }
        // The refused files are gathered and named in one alert after the loop, instead of one
        // alert for each file. With none refused nothing is shown.
        self->presentRefusedFiles(refused);
    });
    panel->open();
}

// Asks for an address and a title in a small sheet of its own, whose save action leads back to
// addURLWithURL().
void AddMediaSheet::addURL()
{
    if (!sheet())
        return;
    auto urlSheet = std::make_shared<AddURLSheet>();
    urlSheet->setSaveTarget(this);
    QPointer<AddMediaSheet> self(this);
    urlSheet->setSaveAction([self](const QUrl &url, const QString &title) {
        if (self)
            self->addURLWithURL(url, title);
    });
    // A weak reference is enough to close the sheet from sheetWillClose(), and it does not prolong
    // its life.
    m_addURLSheet = urlSheet;
    // A sheet of the sheet; it keeps itself while it is open.
    urlSheet->openAsSheetModalForWindow(sheet());
}

// An empty address adds nothing. Unlike the file panel, this way does not ask canAddMediaWithURL()
// first.
void AddMediaSheet::addURLWithURL(const QUrl &url, const QString &title)
{
    if (url.isEmpty() || !m_addMediaController)
        return;
    m_addMediaController->addURL(url, title);
}

// Checks the availability again, although the button is disabled without it, because the state may
// have changed since the last refresh.
void AddMediaSheet::addFromAppleMediaLibrary()
{
    if (!sheet() || !AppleMediaLibrarySheet::appleMediaLibrarySheetIsAvailable())
        return;
    auto library = std::make_shared<AppleMediaLibrarySheet>();
    library->setAppleMediaLibrarySheetDelegate(this);
    m_appleMediaLibrarySheet = library;
    library->openAsSheetModalForWindow(sheet());
}

// Takes "url" and "date" from each dictionary and adds what the controller accepts; the rest is
// passed over without an alert.
void AddMediaSheet::appleMediaLibrarySheetDidChoosePhotosOrVideosWithDictionaries(
    AppleMediaLibrarySheet *, const QList<QVariantMap> &dictionaries)
{
    for (const QVariantMap &dictionary : dictionaries) {
        const QUrl url = dictionary.value(QStringLiteral("url")).toUrl();
        // The copies are the sheet's to remove, whether they become candidates or not.
        if (url.isLocalFile())
            m_temporaryFiles.append(url.toLocalFile());
        if (!m_addMediaController || !m_addMediaController->canAddMediaWithURL(url))
            continue;
        const QDateTime date = dictionary.value(QStringLiteral("date")).toDateTime();
        // The C locale gives English month names whatever the user's language: 5 March 2021
        // becomes "5 Mar 2021". A missing or invalid date gives an empty text.
        const QString dateText = date.isValid() ? QLocale::c().toString(date.date(), QStringLiteral("d MMM yyyy"))
                                                : QString();
        m_addMediaController->addURL(url, QString(), dateText);
    }
}

// Shared by the three recorders, so that one recording sheet at a time is open. If another is
// still open, the new one is not shown and ends with its last reference.
void AddMediaSheet::openRecordSheet(const std::shared_ptr<BaseRecordSheet> &recordSheet)
{
    if (!sheet())
        return;
    // A sheet that has closed but is still referenced somewhere does not block the next recording;
    // that is why isOpen() is asked as well.
    if (std::shared_ptr<BaseRecordSheet> open = m_recordSheet.lock(); open && open->isOpen())
        return;
    m_recordSheet = recordSheet;
    // A sheet of the sheet; it keeps itself while it is open. Without a usable device only
    // its alert shows.
    recordSheet->openSheetWithSheetWindow(sheet(), nullptr);
}

void AddMediaSheet::recordAudio()
{
    if (!RecordAudioSheet::canRecordAudioWithSheet())
        return;
    auto recordSheet = std::make_shared<RecordAudioSheet>();
    // Sound and film come back as a file path through the delegate calls further down, whereas
    // recordPicture() gets the picture as bytes through a save action.
    recordSheet->setDelegate(this);
    openRecordSheet(recordSheet);
}

void AddMediaSheet::recordVideo()
{
    if (!RecordVideoSheet::canRecordVideoWithSheet())
        return;
    auto recordSheet = std::make_shared<RecordVideoSheet>();
    recordSheet->setDelegate(this);
    openRecordSheet(recordSheet);
}

void AddMediaSheet::recordPicture()
{
    if (!RecordPictureSheet::canRecordPictureWithSheet())
        return;
    auto recordSheet = std::make_shared<RecordPictureSheet>();
    recordSheet->setSaveTarget(this);
    QPointer<AddMediaSheet> self(this);
    recordSheet->setSaveAction([self](const QByteArray &data) {
        if (self)
            self->saveRecordedPictureWithData(data);
    });
    openRecordSheet(recordSheet);
}

// Works like the recorders but keeps its own weak reference, because the scan sheet is opened and
// closed separately from them.
void AddMediaSheet::scanPicture()
{
    if (!sheet() || !ScanPictureSheet::canScanPictureWithSheet())
        return;
    if (std::shared_ptr<ScanPictureSheet> open = m_scanPictureSheet.lock(); open && open->isOpen())
        return;
    auto scanSheet = std::make_shared<ScanPictureSheet>();
    scanSheet->setSaveTarget(this);
    QPointer<AddMediaSheet> self(this);
    scanSheet->setSaveAction([self](const QString &path, const QString &proposedName) {
        if (self)
            self->saveScanWithPathWithProposedName(path, proposedName);
    });
    m_scanPictureSheet = scanSheet;
    scanSheet->openSheetWithSheetWindow(sheet(), nullptr);
}

// The name proposed by the scan sheet becomes the title of the candidate; sound and film
// recordings pass an empty one.
void AddMediaSheet::saveScanWithPathWithProposedName(const QString &path, const QString &proposedName)
{
    addCopyOfFile(path, proposedName);
}

void AddMediaSheet::recordAudioSheetDidFinishRecordingToPath(const QString &path)
{
    addCopyOfFile(path, QString());
}

void AddMediaSheet::recordVideoSheetDidFinishRecordingToPath(const QString &path)
{
    addCopyOfFile(path, QString());
}

// Turns a file that belongs to another sheet into a candidate: copy it, check the copy, add it.
// The whole file is read into memory for this. A file that cannot be opened adds nothing.
void AddMediaSheet::addCopyOfFile(const QString &path, const QString &proposedTitle)
{
    QFile file(path);
    if (!m_addMediaController || !file.open(QIODevice::ReadOnly))
        return;
    // The recording or scan sheet removes its file after this call: the candidate is a copy.
    const QString copy = writeTemporaryFile(file.readAll(), QFileInfo(path).suffix());
    // writeTemporaryFile() has already told the user about the failure, so there is no second
    // alert here.
    if (copy.isEmpty())
        return;
    const QUrl url = QUrl::fromLocalFile(copy);
    // The alert names the source file and not the copy. The refused copy stays in the list of
    // temporary files and is removed when the sheet closes.
    if (!m_addMediaController->canAddMediaWithURL(url)) {
        presentFailures({{QFileInfo(path).fileName(), text(QStringLiteral("_AddMediaSheet_FileIsNoMedia"))}});
        return;
    }
    m_addMediaController->addURL(url, proposedTitle);
}

// The picture exists only as bytes, while the controller takes addresses, so it is written to a
// file first. Empty data adds nothing.
void AddMediaSheet::saveRecordedPictureWithData(const QByteArray &jpegData)
{
    if (jpegData.isEmpty() || !m_addMediaController)
        return;
    const QString path = writeTemporaryFile(jpegData, QStringLiteral("jpg"));
    if (!path.isEmpty())
        m_addMediaController->addURL(QUrl::fromLocalFile(path), QString());
}

// Opens a picker for media already in the tree, attached to its button. A picker left from an
// earlier click is closed and replaced, so there is one at most.
void AddMediaSheet::addExistingMedia()
{
    ManagedObjectContext *context = m_packageController ? m_packageController->managedObjectContext()
                                                        : nullptr;
    if (!context || !m_addExistingMediaButton)
        return;
    if (m_existingMediaPicker)
        m_existingMediaPicker->close();
    m_existingMediaPicker = std::make_shared<MediaSelectionWidget>(context);
    m_existingMediaPicker->setAllowsMultiselect(true);
    // The callback is stored in the picker itself. Capturing the shared pointer there would make
    // the picker hold itself alive for good; the plain pointer avoids that.
    MediaSelectionWidget *raw = m_existingMediaPicker.get();
    QPointer<AddMediaSheet> self(this);
    m_existingMediaPicker->setCommitCallback([self, raw] {
        if (self)
            self->selectMediaDidCommit(raw->selectedMedia());
    });
    m_existingMediaPicker->showAttachedToView(m_addExistingMediaButton, QSize(),
                                              BaseFloatingWidget::Edge::Top);
}

// Media of the tree take the same way as files: the object's identifier is wrapped in a URL and
// added with the present title. Objects deleted since they were picked are skipped.
void AddMediaSheet::selectMediaDidCommit(const ObjectList &selectedMedia)
{
    ManagedObjectContext *context = m_packageController ? m_packageController->managedObjectContext()
                                                        : nullptr;
    if (!context || !m_addMediaController)
        return;
    for (BaseObject *media : selectedMedia)
        if (media && !media->isDeleted())
            m_addMediaController->addURL(QUrl(context->idForObject(media)),
                                         media->value(QStringLiteral("title")).toString());
}

// Writes the data to a new file and notes its path for removal. On failure it shows the alert
// itself and returns a null string, so callers just stop on an empty path.
QString AddMediaSheet::writeTemporaryFile(const QByteArray &data, const QString &suffix)
{
    const QString path = DatabasesManager::createTemporaryFileForData(data, suffix);
    if (path.isEmpty()) {
        presentFailures({{text(QStringLiteral("_AddMediaSheet_PastedContent")),
                          text(QStringLiteral("_AddMediaSheet_TemporaryFileNotWritten"))}});
        return {};
    }
    m_temporaryFiles.append(path);
    return path;
}

// Called on closing and again in teardown(). QFile::remove() merely returns false for a file that
// no longer exists, and the emptied list makes a repeated call harmless.
void AddMediaSheet::removeTemporaryFiles()
{
    for (const QString &path : std::as_const(m_temporaryFiles))
        QFile::remove(path);
    m_temporaryFiles.clear();
}

// Shortens each path to its file name and gives all of them the same reason; an empty list ends in
// no alert.
void AddMediaSheet::presentRefusedFiles(const QStringList &paths)
{
    QList<AddMediaController::Failure> failures;
    for (const QString &path : paths)
        failures.append({QFileInfo(path).fileName(), text(QStringLiteral("_AddMediaSheet_FileIsNoMedia"))});
    presentFailures(failures);
}

void AddMediaSheet::presentFailures(const QList<AddMediaController::Failure> &failures)
{
    // The alert belongs on top of this sheet while it is open, otherwise on the window it is
    // attached to. The cast gives both branches the same pointer type.
    showFailuresAlert(isOpen() && sheet() ? static_cast<QWidget *>(sheet()) : windowForSheet(),
                      failures);
}

// --- adding ---------------------------------------------------------------------------------

void AddMediaSheet::finallyAddMediaToContainer()
{
    // Has the controller add the entries to the containers and then takes one of two ways. With
    // three entries and one failure two media are added: the sheet closes and the alert names the
    // third. If all three fail, the sheet stays open with the alert on it.
    if (!m_addMediaController || m_addMediaController->entriesToAdd().isEmpty())
        return;
    QList<MediaRelation *> relations;
    const QList<BaseMedia *> media =
        m_addMediaController->addMediaToMediaContainers(m_mediaContainers, &relations);
    // Kept as a separate list because close() leads to the controller's teardown, and the failures
    // are still needed after that.
    const QList<AddMediaController::Failure> failures = m_addMediaController->lastFailures();
    if (media.isEmpty() && !failures.isEmpty()) {
        // Nothing came of it: the sheet stays, and says why.
        presentFailures(failures);
        return;
    }
    // Told before closing, while the sheet is still set up; relations holds what the controller
    // reported beside the media.
    if (m_delegate)
        m_delegate->addMediaSheetDidAddMedia(this, media, relations);
    // Fetched while the sheet is still attached, because the alert after close() needs a window
    // that stays.
    QWidget *below = windowForSheet();
    // Set before close(), so that the result is in place for whoever is told about the closing.
    // The cancel buttons close without setting it.
    setModalSessionResult(1);
    close(m_addMediaToContainerButton);
    showFailuresAlert(below, failures);
}
