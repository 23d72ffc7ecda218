/*
 * Lets the user set up, start and stop a batch download and shows how it goes. The sheet registers
 * a factory under its class name, and the factory gives each new sheet its start person. Control
 * settings go straight to the handler as they change, so start() has nothing to collect. In return
 * the handler's delegate calls drive the controls, the progress text and the final alert. The
 * handler comes from the document manager and must be returned to it, which teardown() or else the
 * destructor does.
 */
#include "familysearch/FamilySearchPersonBatchDownloadSheet.h"

#include "controls/ControlsSpinner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Looks the key up in the FamilySearch string table. The key is read as Latin-1, so it must not
// hold other characters.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// Registers the sheet while the file's static variables are initialised, so no caller has to do
// it. The order between source files is not fixed, so registerSheet() must not rely on static
// variables of other files.
const bool sheetRegistered = [] {
    FamilySearchPersonBatchDownloadSheet::registerSheet();
    return true;
}();

} // namespace

void FamilySearchPersonBatchDownloadSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("FamilySearchPersonBatchDownloadSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            // Without a context there is no package, and without a package, or with one in
            // read-only mode, the request gets null instead of a sheet, since a download would
            // write to the database.
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            if (!package || package->isInReadOnlyMode())
                return nullptr;
            auto sheet = std::make_unique<FamilySearchPersonBatchDownloadSheet>(package->familySearchDocumentManager());
            // A missing argument yields an empty id. The id has to be set before the content is
            // built, because the explanation text takes it in at that moment.
            sheet->setStartPersonFamilySearchID(request.arguments.value(QStringLiteral("startPersonFamilySearchID")).toString());
            return sheet;
        });
}

// Without a manager the sheet has no handler. The other methods allow for that: settings are
// dropped, the start id reads as empty and the controls count as idle.
FamilySearchPersonBatchDownloadSheet::FamilySearchPersonBatchDownloadSheet(FamilySearchDocumentManager *manager,
                                                                           QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    // Marks the otherwise unread variable as used, which avoids a compiler warning.
    Q_UNUSED(sheetRegistered)
    if (manager) {
        m_handler = manager->newHandler<FamilySearchPersonBatchDownloadHandler>();
        m_handler->addDelegate(this);
    }
}

// Covers a sheet destroyed without teardown(). After teardown() the handler is null and nothing is
// returned twice.
FamilySearchPersonBatchDownloadSheet::~FamilySearchPersonBatchDownloadSheet()
{
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchPersonBatchDownloadSheet::teardown()
{
    if (m_handler) {
        // The delegate is removed first, so that nothing the handler reports while winding down
        // reaches a sheet that is being taken apart. The reset afterwards makes a second
        // teardown() skip this block.
        m_handler->removeDelegate(this);
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchPersonBatchDownloadSheet::titleForHeader() const
{
    return text("_FamilySearchPersonBatchDownloadSheet_Title");
}

QString FamilySearchPersonBatchDownloadSheet::startPersonFamilySearchID() const
{
    return m_handler ? m_handler->startPersonFamilySearchID() : QString();
}

void FamilySearchPersonBatchDownloadSheet::setStartPersonFamilySearchID(const QString &id)
{
    if (m_handler)
        m_handler->setStartPersonFamilySearchID(id);
}

// Builds the content and the button bar, then loads the handler's settings, and connects the
// signals last. That order matters: values set while loading do not run the slots and are not
// written back to the handler.
void FamilySearchPersonBatchDownloadSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(480, 230);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    // The id goes into the text once. A later setStartPersonFamilySearchID reaches the handler but
    // does not change this label.
    auto *explanation = new QLabel(text("_FamilySearchPersonBatchDownloadSheet_Explanation").arg(startPersonFamilySearchID()), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *form = new QFormLayout;
    auto *sliderRow = new QHBoxLayout;
    m_generationsSlider = new QSlider(Qt::Horizontal, content);
    m_generationsSlider->setObjectName(QStringLiteral("generationsSlider"));
    // At least one generation is always asked for; the handler's own limit is the upper end.
    m_generationsSlider->setRange(1, FamilySearchPersonBatchDownloadHandler::MaximumGenerations);
    m_generationsSlider->setTickPosition(QSlider::TicksBelow);
    m_generationsSlider->setPageStep(1);
    m_generationsValueLabel = new QLabel(content);
    m_generationsValueLabel->setObjectName(QStringLiteral("generationsValueLabel"));
    m_generationsValueLabel->setMinimumWidth(24);
    sliderRow->addWidget(m_generationsSlider, 1);
    sliderRow->addWidget(m_generationsValueLabel);
    form->addRow(text("_FamilySearchPersonBatchDownloadSheet_Generations"), sliderRow);
    m_downloadModePopupButton = new QComboBox(content);
    m_downloadModePopupButton->setObjectName(QStringLiteral("downloadModePopupButton"));
    // Each entry carries the handler's mode value as its data, and only that data is read back.
    // Entries can be reordered or translated without changing what they mean, though the first one
    // is the initial choice.
    m_downloadModePopupButton->addItem(text("_FamilySearchPersonBatchDownloadSheet_Ancestors"),
                                       int(FamilySearchPersonBatchDownloadHandler::Ancestors));
    m_downloadModePopupButton->addItem(text("_FamilySearchPersonBatchDownloadSheet_Descendants"),
                                       int(FamilySearchPersonBatchDownloadHandler::Descendants));
    m_downloadModePopupButton->addItem(text("_FamilySearchPersonBatchDownloadSheet_Both"),
                                       int(FamilySearchPersonBatchDownloadHandler::AncestorsAndDescendants));
    form->addRow(text("_FamilySearchPersonBatchDownloadSheet_Mode"), m_downloadModePopupButton);
    m_downloadMemoriesCheckbox = new QCheckBox(text("_FamilySearchPersonBatchDownloadSheet_Memories"), content);
    m_downloadMemoriesCheckbox->setObjectName(QStringLiteral("downloadMemoriesCheckbox"));
    form->addRow(QString(), m_downloadMemoriesCheckbox);
    layout->addLayout(form);
    auto *progressRow = new QHBoxLayout;
    m_progressIndicator = new ControlsSpinner(content);
    m_progressIndicator->setFixedSize(16, 16);
    m_progressLabel = new QLabel(content);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressRow->addWidget(m_progressIndicator);
    progressRow->addWidget(m_progressLabel, 1);
    layout->addLayout(progressRow);
    layout->addStretch(1);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(480, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), bar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_stopButton = new QPushButton(text("_FamilySearchPersonBatchDownloadSheet_Stop"), bar);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_startButton = new QPushButton(text("_FamilySearchPersonBatchDownloadSheet_Start"), bar);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setDefault(true);
    row->addWidget(m_cancelButton);
    row->addStretch(1);
    row->addWidget(m_stopButton);
    row->addWidget(m_startButton);
    setBottomBarContentView(bar);

    // The handler's settings on show; the mode on show is sent to the handler at once, so the
    // two always agree.
    if (m_handler) {
        m_generationsSlider->setValue(m_handler->generationsToDownload());
        m_downloadMemoriesCheckbox->setChecked(m_handler->downloadMemories());
        // A combo box makes its first entry current when it is filled, so a new sheet starts with
        // Ancestors whatever mode the handler had before.
        m_handler->setDownloadMode(m_downloadModePopupButton->currentData().toInt());
    }
    // Set by hand, because valueChanged is not connected yet and would not fire anyway if the
    // slider already stood at this value.
    m_generationsValueLabel->setText(QString::number(m_generationsSlider->value()));
    connect(m_generationsSlider, &QSlider::valueChanged, this, [this](int value) {
        m_generationsValueLabel->setText(QString::number(value));
        if (m_handler)
            m_handler->setGenerationsToDownload(value);
    });
    // activated comes only from a choice by the user. Code that changes the entry with
    // setCurrentIndex must also tell the handler itself, unlike with the slider and the checkbox,
    // whose signals also follow changes made in code.
    connect(m_downloadModePopupButton, &QComboBox::activated, this, [this] {
        if (m_handler)
            m_handler->setDownloadMode(m_downloadModePopupButton->currentData().toInt());
    });
    connect(m_downloadMemoriesCheckbox, &QCheckBox::toggled, this, [this](bool on) {
        if (m_handler)
            m_handler->setDownloadMemories(on);
    });
    connect(m_startButton, &QPushButton::clicked, this, &FamilySearchPersonBatchDownloadSheet::start);
    connect(m_stopButton, &QPushButton::clicked, this, &FamilySearchPersonBatchDownloadSheet::stop);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchPersonBatchDownloadSheet::cancel);
}

void FamilySearchPersonBatchDownloadSheet::sheetWillAppear()
{
    // The buttons and the spinner are created visible; the update hides Stop and the spinner
    // before an idle sheet is seen.
    FamilySearchBaseSheet::sheetWillAppear();
    updateUIState();
}

void FamilySearchPersonBatchDownloadSheet::sheetWillClose()
{
    // A download does not go on behind a closed sheet.
    if (m_handler && m_handler->isBusy())
        m_handler->stop();
    FamilySearchBaseSheet::sheetWillClose();
}

// Derives the whole look from isBusy(), so it can be called at any time and as often as wanted.
// Busy: the five controls are disabled, while Stop and the spinner show. Idle: the reverse, and
// the progress text is emptied. The null checks allow calls before the content exists or after it
// is gone.
void FamilySearchPersonBatchDownloadSheet::updateUIState()
{
    const bool idle = !m_handler || !m_handler->isBusy();
    // The guarded pointers have different types, so the list type is spelled out to convert each
    // of them to QWidget *.
    for (QWidget *control : std::initializer_list<QWidget *>{m_startButton, m_cancelButton, m_generationsSlider,
                                                             m_downloadModePopupButton, m_downloadMemoriesCheckbox})
        if (control)
            control->setEnabled(idle);
    if (m_stopButton)
        m_stopButton->setVisible(!idle);
    if (m_progressIndicator) {
        m_progressIndicator->setVisible(!idle);
        idle ? m_progressIndicator->stopAnimation() : m_progressIndicator->startAnimation();
    }
    if (idle && m_progressLabel)
        m_progressLabel->clear();
}

// Does not touch the controls itself; they are locked when the handler reports its new state
// through familySearchHandlerDidUpdateState.
void FamilySearchPersonBatchDownloadSheet::start()
{
    if (m_handler)
        m_handler->start();
}

void FamilySearchPersonBatchDownloadSheet::stop()
{
    if (m_handler)
        m_handler->stop();
    // Refreshes at once instead of waiting for a report from the handler. If the handler is still
    // busy at this point, the controls stay locked until its next report.
    updateUIState();
}

void FamilySearchPersonBatchDownloadSheet::cancel()
{
    // Result 2 stands for Cancel, while 1 is set after a finished download. It is set before
    // close(), so that it is in place when the sheet ends.
    setModalSessionResult(2);
    close(this);
}

void FamilySearchPersonBatchDownloadSheet::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    updateUIState();
}

// The controls are brought up to date before the alert appears. The critical flag is not used:
// every error is shown in the same way.
void FamilySearchPersonBatchDownloadSheet::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *,
                                                                                const Error &error, bool)
{
    updateUIState();
    FamilySearchStandardAnswers::showError(sheet(), error);
}

void FamilySearchPersonBatchDownloadSheet::familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(
    FamilySearchPersonBatchDownloadHandler *, const QString &progress)
{
    // A null string leaves the last progress on show, while an empty but non-null one clears it.
    if (m_progressLabel && !progress.isNull())
        m_progressLabel->setText(progress);
}

void FamilySearchPersonBatchDownloadSheet::familySearchPersonBatchDownloadHandlerIsDoneDownloadingWithStatusMessage(
    FamilySearchPersonBatchDownloadHandler *, const QString &message, const QString &informative)
{
    // The alert's answer may arrive when the sheet has been destroyed or closed by other means.
    // The guarded pointer covers the first case and isOpen() the second; otherwise any answer
    // closes the sheet with result 1.
    QPointer<FamilySearchPersonBatchDownloadSheet> self(this);
    FamilySearchErrorPresentationHelper::presentFamilySearchAlert(message, informative, sheet(), [self](int) {
        if (self && self->isOpen()) {
            self->setModalSessionResult(1);
            self->close(self.data());
        }
    });
}
