/*
 * Edits, uploads, downloads or deletes one memory, with a preview beside the form. The handler
 * holds the values and the state, and the widgets only mirror it: typing writes to the handler,
 * and updateUserInterface() reads everything back and sets what is shown and enabled. The
 * constructor only configures the handler; it is started once the widgets exist. Requests run with
 * completion handlers that may fire after the sheet is gone, so they hold a QPointer to it.
 * Errors, questions, logout and the agreement arrive through the handler's delegate calls.
 */
#include "familysearch/FamilySearchMemoryEditSheet.h"

#include "controls/ControlsSpinner.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "familysearch/FamilySearchMemoriesPolicySheet.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "platform/L10n.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchMemoryEditSheet::FamilySearchMemoryEditSheet(FamilySearchDocumentManager *manager,
                                                         const std::optional<FamilySearchMemory> &memory,
                                                         const QString &familySearchPersonIDForMemory, Person *mediaContainer,
                                                         MediaRelation *mediaRelation, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
    , m_memory(memory)
{
    // The handler is only set up here. Registering as its delegate and starting it wait until the
    // content view is built, since its callbacks update the widgets. Without a manager there is no
    // handler, and the sheet stays in its waiting look.
    if (manager) {
        m_handler = manager->newHandler<FamilySearchMemoryHandler>();
        // An empty ID tells the handler that no existing memory was given.
        m_handler->setFamilySearchMemoryID(memory ? memory->familySearchID : QString());
        m_handler->setFamilySearchPersonIDForMemory(familySearchPersonIDForMemory);
        m_handler->setAlrMediaContainer(mediaContainer);
        m_handler->setAlrMediaRelation(mediaRelation);
    }
}

FamilySearchMemoryEditSheet::~FamilySearchMemoryEditSheet()
{
    // Skipped after teardown(), which has already returned the handler and reset the pointer.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchMemoryEditSheet::teardown()
{
    m_memory.reset();
    // The preview goes before the handler, and the pointer is cleared so a second teardown does
    // not touch it.
    if (m_preview) {
        m_preview->teardown();
        m_preview = nullptr;
    }
    if (m_handler) {
        // Unregistered first, so nothing the handler reports while it is being torn down reaches
        // this sheet.
        m_handler->removeDelegate(this);
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchMemoryEditSheet::titleForHeader() const
{
    // The answer can change while the sheet is open, so updateUserInterface() sets the header
    // title again each time.
    return m_handler && m_handler->isUploadable() ? text("_FamilySearchMemoryEditSheet_TitleUpload")
                                                  : text("_FamilySearchMemoryEditSheet_Title");
}

void FamilySearchMemoryEditSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchMemoryEditSheetContent"));
    content->resize(820, 470);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    auto *previewContainerView = new QWidget(content);
    previewContainerView->setObjectName(QStringLiteral("previewContainerView"));
    previewContainerView->setMinimumSize(360, 360);
    auto *previewLayout = new QVBoxLayout(previewContainerView);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = new FamilySearchMemoryPreviewContentView(familySearchDocumentManager(), previewContainerView);
    previewLayout->addWidget(m_preview);
    row->addWidget(previewContainerView, 1);

    auto *right = new QWidget(content);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // The fields share one widget so that they can be hidden in one step while the spinner below
    // takes their place.
    m_form = new QWidget(right);
    m_form->setObjectName(QStringLiteral("viewToHideWhenUpdating"));
    auto *form = new QFormLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    m_titleTextField = new QLineEdit(m_form);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    m_dateTextField = new QLineEdit(m_form);
    m_dateTextField->setObjectName(QStringLiteral("dateTextField"));
    m_descriptionTextView = new QPlainTextEdit(m_form);
    m_descriptionTextView->setObjectName(QStringLiteral("descriptionTextView"));
    form->addRow(text("_FamilySearchMemoryEditSheet_TitleLabel"), m_titleTextField);
    form->addRow(text("_FamilySearchMemoryEditSheet_DateLabel"), m_dateTextField);
    form->addRow(text("_FamilySearchMemoryEditSheet_DescriptionLabel"), m_descriptionTextView);
    rightLayout->addWidget(m_form, 1);
    m_updatingProgressIndicator = new ControlsSpinner(right);
    m_updatingProgressIndicator->setObjectName(QStringLiteral("updatingProgressIndicator"));
    rightLayout->addWidget(m_updatingProgressIndicator, 0, Qt::AlignCenter);
    row->addWidget(right, 1);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(820, 52);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(12, 8, 12, 8);
    // Buttons appear in the order of the calls. The stretch between them keeps Delete and Download
    // at the left and Close and Save at the right.
    auto button = [bar, buttons](const QString &title, const char *name) {
        auto *b = new QPushButton(title, bar);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_deleteButton = button(text("_FamilySearchMemoryEditSheet_DeleteButton"), "deleteButton");
    m_downloadButton = button(text("_FamilySearchMemoryEditSheet_DownloadButton"), "downloadToLocalFamilyTreeButton");
    buttons->addStretch(1);
    m_closeButton = button(text("_FamilySearchMemoryEditSheet_CloseButton"), "closeButton");
    m_saveButton = button(text("_FamilySearchMemoryEditSheet_SaveButton"), "saveButton");
    m_saveButton->setDefault(true);
    setBottomBarContentView(bar);

    connect(m_deleteButton, &QPushButton::clicked, this, &FamilySearchMemoryEditSheet::deleteMemory);
    connect(m_downloadButton, &QPushButton::clicked, this, &FamilySearchMemoryEditSheet::downloadToLocalFamilyTree);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(this); });
    connect(m_saveButton, &QPushButton::clicked, this, &FamilySearchMemoryEditSheet::save);
    // Edits go to the handler as they are typed.
    connect(m_titleTextField, &QLineEdit::textEdited, this, [this](const QString &value) {
        if (m_handler && !m_showingFields)
            m_handler->setTitleToDisplayAndSave(value);
        // The new value can make the memory saveable, so the buttons are brought up to date after
        // each edit.
        updateUserInterface();
    });
    connect(m_dateTextField, &QLineEdit::textEdited, this, [this](const QString &value) {
        if (m_handler && !m_showingFields)
            m_handler->setDateToDisplayAndSave(value);
        updateUserInterface();
    });
    // Unlike textEdited of the line edits, textChanged also fires when code sets the text. Without
    // the m_showingFields check, filling the field in updateUserInterface() would write the value
    // back to the handler and call updateUserInterface() again from inside itself.
    connect(m_descriptionTextView, &QPlainTextEdit::textChanged, this, [this] {
        if (m_handler && !m_showingFields) {
            m_handler->setDescriptionToDisplayAndSave(m_descriptionTextView->toPlainText());
            updateUserInterface();
        }
    });

    if (m_handler) {
        // Registered before start(), so state changes made during the start are already reported.
        // The preview likewise gets its memory and media relation before its own start.
        m_handler->addDelegate(this);
        m_handler->start();
        if (m_memory)
            m_preview->setMemoryToPreview(*m_memory);
        m_preview->setMediaRelationToPreview(m_handler->alrMediaRelation());
        m_preview->start();
    }
    // Also needed without a handler, to put the sheet into its waiting look.
    updateUserInterface();
}

void FamilySearchMemoryEditSheet::updateUserInterface()
{
    // Nothing can be shown until the content view and the button bar have been made.
    if (!m_form || !m_saveButton)
        return;
    // A missing handler and every state but StateFinished count as busy: the form gives way to the
    // spinner, Save is disabled, and Download and Delete are hidden. Close stays usable.
    const bool ready = m_handler && m_handler->state() == FamilySearchBaseHandler::StateFinished;
    if (!ready) {
        m_form->hide();
        m_updatingProgressIndicator->show();
        m_updatingProgressIndicator->startAnimation();
        m_saveButton->setEnabled(false);
        m_downloadButton->hide();
        m_deleteButton->hide();
        return;
    }
    // Raised while the fields are filled, so the edit connections do not take these changes for
    // typing.
    m_showingFields = true;
    auto show = [](QLineEdit *field, const QString &value) {
        // This runs after every keystroke, and setText() moves the cursor to the end. Setting only
        // a differing text lets the user type an "o" into the middle of "Jhn" and carry on from
        // there.
        if (field->text() != value)
            field->setText(value);
    };
    show(m_titleTextField, m_handler->titleToDisplayAndSave());
    show(m_dateTextField, m_handler->dateToDisplayAndSave());
    // The same care for the description, where setPlainText() would also drop the undo history.
    if (m_descriptionTextView->toPlainText() != m_handler->descriptionToDisplayAndSave())
        m_descriptionTextView->setPlainText(m_handler->descriptionToDisplayAndSave());
    m_showingFields = false;
    const bool editable = m_handler->isEditable();
    m_titleTextField->setReadOnly(!editable);
    // Date and description need the general permission and their own; the title needs only the
    // general one.
    m_descriptionTextView->setReadOnly(!(editable && m_handler->descriptionIsEditable()));
    m_dateTextField->setReadOnly(!(editable && m_handler->dateIsEditable()));
    const bool uploadable = m_handler->isUploadable();
    m_saveButton->setText(uploadable ? text("_FamilySearchMemoryEditSheet_UploadButton")
                                     : text("_FamilySearchMemoryEditSheet_SaveButton"));
    // One button serves both purposes, so either ability enables it. Its label and save() both
    // give upload precedence when both hold.
    m_saveButton->setEnabled(m_handler->isSaveableOnFamilySearch() || uploadable);
    m_downloadButton->setEnabled(m_handler->isDownloadable());
    // Download and Delete are hidden while the media is still to be uploaded; otherwise they stay
    // visible and are only greyed out when not possible.
    m_downloadButton->setVisible(!uploadable);
    m_deleteButton->setVisible(!uploadable);
    m_deleteButton->setEnabled(m_handler->isDeletable());
    // The header view may not exist, so it is checked before the title is set.
    if (BaseSheetHeaderView *header = headerView())
        header->setTitle(titleForHeader());
    // Shown last, when the fields already hold their values, so stale text does not appear.
    m_form->show();
    m_updatingProgressIndicator->stopAnimation();
    m_updatingProgressIndicator->hide();
}

void FamilySearchMemoryEditSheet::save()
{
    if (!m_handler)
        return;
    // The request can outlast the sheet; the QPointer turns null when the sheet is deleted, and
    // the completion then does nothing.
    QPointer<FamilySearchMemoryEditSheet> self(this);
    // Upload is tested first, in line with the button's label.
    if (m_handler->isUploadable()) {
        m_handler->uploadLocalMediaToFamilySearchWithCompletionHandler([self](bool) {
            if (self)
                self->updateUserInterface();
        });
    } else if (m_handler->isSaveableOnFamilySearch()) {
        m_handler->updateFamilySearchMemoryOnFamilySearchWithCompletionHandler([self] {
            if (self)
                self->updateUserInterface();
        });
    }
    // Refreshes straight away as well, so a state change made by starting the request shows before
    // it completes.
    updateUserInterface();
}

void FamilySearchMemoryEditSheet::downloadToLocalFamilyTree()
{
    if (!m_handler)
        return;
    QPointer<FamilySearchMemoryEditSheet> self(this);
    m_handler->downloadFamilySearchMemoryIntoLocalALRDatabaseWithCompletionHandler(
        [self](const QString &message, const QString &informative) {
            if (!self)
                return;
            self->updateUserInterface();
            // Only a report with both texts is presented. If either is empty, the sheet stays open
            // without an alert.
            if (message.isEmpty() || informative.isEmpty())
                return;
            // The report is acknowledged, then the sheet closes.
            FamilySearchErrorPresentationHelper::presentFamilySearchAlert(message, informative, self->sheet(), [self](int) {
                // Checked again because the sheet may have been deleted or closed by the time the
                // alert is answered.
                if (self && self->isOpen())
                    self->close(self);
            });
        });
    updateUserInterface();
}

void FamilySearchMemoryEditSheet::deleteMemory()
{
    if (!m_handler)
        return;
    QPointer<FamilySearchMemoryEditSheet> self(this);
    m_handler->deleteFamilySearchMemoryOnFamilySearchWithCompletionHandler([self](bool success) {
        if (!self)
            return;
        // Only a successful delete closes the sheet. After a failure it stays open with its
        // buttons refreshed, so the user can try again.
        if (success && self->isOpen())
            self->close(self);
        else
            self->updateUserInterface();
    });
}

void FamilySearchMemoryEditSheet::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    // The whole interface is read again from the handler, whichever state it moved to.
    updateUserInterface();
}

void FamilySearchMemoryEditSheet::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool)
{
    FamilySearchStandardAnswers::showError(sheet(), error);
}

void FamilySearchMemoryEditSheet::familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *,
                                                                               const Question &question,
                                                                               std::function<void(int)> completionHandler)
{
    // The answer goes straight to the handler's completion handler; the sheet does not look at it.
    FamilySearchStandardAnswers::askQuestion(sheet(), question, std::move(completionHandler));
}

void FamilySearchMemoryEditSheet::documentManagerOfFamilySearchHandlerDidLogOut(FamilySearchBaseHandler *)
{
    // The sheet closes without asking when the user is logged out. The check avoids closing one
    // that has already ended.
    if (isOpen())
        close(this);
}

void FamilySearchMemoryEditSheet::familySearchHandlerWantsUserToReviewMemoriesAggreement(
    FamilySearchBaseHandler *, std::function<void(bool)> completionHandler)
{
    auto policy = std::make_shared<FamilySearchMemoriesPolicySheet>(familySearchDocumentManager());
    m_policySheet = policy;
    // The handler gets a plain yes or no: Accepted becomes true, and any other result, such as
    // Declined, becomes false. The lambda captures only the completion handler and not this sheet,
    // so it can answer without touching the sheet's members.
    policy->openAsSheetModalForWindow(sheet(), [completionHandler](qint64 result) {
        if (completionHandler)
            completionHandler(result == FamilySearchMemoriesPolicySheet::Accepted);
    });
}
