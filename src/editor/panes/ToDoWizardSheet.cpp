#include "editor/panes/ToDoWizardSheet.h"

#include "configuration/ConfigurationView.h"
#include "core/model/ManagedObjectContext.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/NibCache.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Converts the key as Latin-1, so keys must stay within that character set.
QString appText(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

// The sheet's code-built nib is there from the start, like the nibs of the other sheets.
const bool nibRegistered = [] {
    // Runs during static initialisation; the constant exists only to trigger the call.
    ToDoWizardSheet::registerNib();
    return true;
}();

} // namespace

ToDoWizardSheet::ToDoWizardSheet(ManagedObjectContext *context, QObject *parent)
    : BaseSheet(parent)
    , m_context(context)
{
    registerNib();
    // Without a context the configuration is requested with a null package controller. The result
    // may itself be null, which later methods allow for.
    ToDoWizardConfiguration *configuration = ToDoWizardConfiguration::configurationWithStoreType(
        1, context ? context->coreDataPackageController() : nullptr, QString());
    m_toDoWizard = new ToDoWizard(context, configuration, this);
    // Registered before the wizard is started in sheetWillAppear, so its first callbacks reach the
    // sheet.
    m_toDoWizard->addDelegate(this);
    // The wizard holds its own use of the configuration.
    if (configuration)
        configuration->returnConfiguration();
}

ToDoWizardSheet::~ToDoWizardSheet()
{
    // Has no effect if teardown already ran, thanks to its flag.
    ToDoWizardSheet::teardown();
}

QString ToDoWizardSheet::titleForHeader() const
{
    return appText("_ToDosWizardSheet_Title");
}

void ToDoWizardSheet::registerNib()
{
    // Makes repeated calls harmless: static initialisation, the constructor and loadNibNamed all
    // come through here.
    if (NibCache::nibNamed(QStringLiteral("ToDoWizardSheet")))
        return;
    NibCache::registerNib(QStringLiteral("ToDoWizardSheet"), [](QObject *owner) {
        NibContents contents;
        if (auto *sheet = qobject_cast<ToDoWizardSheet *>(owner))
            contents.contentView = sheet->makeNibContentView();
        return contents;
    });
}

// Builds the widgets and stores those needed later in members. The content widget has no parent
// here and is handed over through NibContents.
QWidget *ToDoWizardSheet::makeNibContentView()
{
    auto *content = new QWidget;
    content->resize(520, 300);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(10);

    auto *creatorRow = new QHBoxLayout;
    creatorRow->addWidget(new QLabel(appText("_ToDosWizardSheet_CreatorLabel"), content));
    m_creatorsPopupButton = new QComboBox(content);
    m_creatorsPopupButton->setObjectName(QStringLiteral("creatorsPopupButton"));
    // QComboBox::activated reports user choices only, unlike currentIndexChanged, which would also
    // fire when code sets the index.
    connect(m_creatorsPopupButton, &QComboBox::activated, this, [this] { creatorsPopupButtonChanged(); });
    creatorRow->addWidget(m_creatorsPopupButton, 1);
    layout->addLayout(creatorRow);

    m_creatorExplanationLabel = new QLabel(content);
    m_creatorExplanationLabel->setWordWrap(true);
    m_creatorExplanationLabel->setObjectName(QStringLiteral("creatorExplanationLabel"));
    layout->addWidget(m_creatorExplanationLabel);

    m_configurationViewContainerView = new QWidget(content);
    m_configurationViewContainerView->setMinimumHeight(10);
    // Starts empty; updateConfigurationView later puts the options view into this layout.
    auto *containerLayout = new QVBoxLayout(m_configurationViewContainerView);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_configurationViewContainerView, 1);

    auto *countRow = new QHBoxLayout;
    m_progressIndicator = new QProgressBar(content);
    // A range from 0 to 0 makes Qt show a busy indicator, as the length of a query is not known.
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setMaximumWidth(120);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->hide();
    countRow->addWidget(m_progressIndicator);
    m_toDoCountLabel = new QLabel(content);
    m_toDoCountLabel->setObjectName(QStringLiteral("toDoCountLabel"));
    countRow->addWidget(m_toDoCountLabel, 1);
    m_showObjectsForToDoButton = new QPushButton(appText("_ToDosWizardSheet_ShowObjectsButton"), content);
    // Stays disabled until the wizard reports objects to show.
    m_showObjectsForToDoButton->setEnabled(false);
    connect(m_showObjectsForToDoButton, &QPushButton::clicked, this,
            [this] { showObjectsForToDo(m_showObjectsForToDoButton); });
    countRow->addWidget(m_showObjectsForToDoButton);
    layout->addLayout(countRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                     content);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(); });
    m_createButton = new QPushButton(appText("_ToDosWizardSheet_CreateButton"), content);
    m_createButton->setDefault(true);
    m_createButton->setEnabled(false);
    connect(m_createButton, &QPushButton::clicked, this, [this] { create(); });
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_createButton);
    layout->addLayout(buttons);
    return content;
}

bool ToDoWizardSheet::loadNibNamed(const QString &name)
{
    // Ensures the registration is present before the base class looks the nib up.
    registerNib();
    return BaseSheet::loadNibNamed(name);
}

void ToDoWizardSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    if (m_creatorsPopupButton) {
        // While this flag is set, creatorsPopupButtonChanged returns early, so filling the popup
        // cannot overwrite the creator in the configuration.
        m_updatingPopup = true;
        // Clearing first keeps entries from doubling if the sheet appears again.
        m_creatorsPopupButton->clear();
        for (const QString &name : ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(true)) {
            // An empty name stands for a separator. Real entries carry the class name as item
            // data, which is what gets read back and searched for; the title is for display only.
            if (name.isEmpty())
                m_creatorsPopupButton->insertSeparator(m_creatorsPopupButton->count());
            else
                m_creatorsPopupButton->addItem(ToDoWizardCreator::titleForClassName(name), name);
        }
        m_updatingPopup = false;
    }
    // Started after the popup is filled, so that the first creator update can find its entry
    // there.
    if (m_toDoWizard)
        m_toDoWizard->start();
}

void ToDoWizardSheet::sheetWillClose()
{
    if (m_toDoWizard) {
        // From here on the wizard no longer reports to the sheet, so its teardown cannot change
        // widgets that are closing.
        m_toDoWizard->removeDelegate(this);
        m_toDoWizard->teardown();
    }
    BaseSheet::sheetWillClose();
}

void ToDoWizardSheet::creatorsPopupButtonChanged()
{
    if (m_updatingPopup || !m_creatorsPopupButton || !m_toDoWizard || !m_toDoWizard->configuration())
        return;
    const QString name = m_creatorsPopupButton->currentData().toString();
    if (!name.isEmpty())
        m_toDoWizard->configuration()->setCurrentCreatorClassName(name);
}

void ToDoWizardSheet::toDoWizardDidUpdateCurrentCreator(ToDoWizard *wizard)
{
    if (m_creatorsPopupButton && wizard->configuration()) {
        const int index = m_creatorsPopupButton->findData(wizard->configuration()->currentCreatorClassName());
        // findData gives -1 for a creator that is not in the popup, and the selection then stays
        // as it is. An index already selected is not set again.
        if (index >= 0 && index != m_creatorsPopupButton->currentIndex()) {
            m_updatingPopup = true;
            m_creatorsPopupButton->setCurrentIndex(index);
            m_updatingPopup = false;
        }
    }
    // Runs even when the popup already showed the right entry, since the options still have to
    // match the creator.
    updateConfigurationView();
    if (m_creatorExplanationLabel)
        m_creatorExplanationLabel->setText(
            wizard->configuration() ? wizard->configuration()->localizedCurrentCreatorClassNameExplanation() : QString());
}

void ToDoWizardSheet::updateConfigurationView()
{
    if (!m_configurationViewContainerView || !m_toDoWizard)
        return;
    // The options view is created on first need and then reused for each creator.
    if (!m_configurationView) {
        m_configurationView = new ConfigurationView({}, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent,
                                                    m_configurationViewContainerView);
        m_configurationView->setInnerMargins(3);
        m_configurationViewContainerView->layout()->addWidget(m_configurationView);
    }
    // Holds one creator or, without a current one, nothing, which empties the view.
    ConfigurationView::Objects objects;
    if (ToDoWizardCreator *creator = m_toDoWizard->currentCreator())
        objects.append(creator);
    // Skipping an unchanged list avoids rebuilding the options and resizing the sheet for nothing.
    if (objects == m_configurationView->configurationUserInterfaceObjectsToDisplay())
        return;
    m_configurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
    resizeSheetToFitConfigurationView();
}

void ToDoWizardSheet::resizeSheetToFitConfigurationView()
{
    if (!m_configurationView || !m_configurationViewContainerView)
        return;
    ++m_resizeCount;
    const int required = m_configurationView->requiredHeightForWidth(m_configurationView->width());
    // The container never asks for less than 10 pixels: a required height of 4 gives 10, one of
    // 140 gives 140.
    m_configurationViewContainerView->setMinimumHeight(std::max(10, required));
    // The minimum height above is set even for a hidden sheet; only the window's own resize waits
    // until it is visible.
    QWidget *window = sheet();
    if (!window || !window->isVisible())
        return;
    // Swaps the view's present height for the required one plus 10. With a window of 300, a view
    // of 60 and 140 required, the result is 300 + 140 + 10 - 60 = 390; with 20 required it shrinks
    // to 270. The next line keeps it at or above the window's minimum size hint.
    const int height = window->height() + required + 10 - m_configurationView->height();
    resizeToSize(QSize(window->width(), std::max(height, window->minimumSizeHint().height())));
}

void ToDoWizardSheet::toDoWizardDidBeginQuerying(ToDoWizard *)
{
    if (m_progressIndicator)
        m_progressIndicator->show();
    if (m_toDoCountLabel)
        m_toDoCountLabel->hide();
    if (m_cancelButton)
        m_cancelButton->setEnabled(false);
}

void ToDoWizardSheet::toDoWizardDidEndQuerying(ToDoWizard *)
{
    if (m_progressIndicator)
        m_progressIndicator->hide();
    if (m_toDoCountLabel)
        m_toDoCountLabel->show();
    if (m_cancelButton)
        m_cancelButton->setEnabled(true);
}

void ToDoWizardSheet::toDoWizardDidUpdateCountForCurrentCreator(ToDoWizard *wizard)
{
    if (m_toDoCountLabel)
        m_toDoCountLabel->setText(wizard->localizedToDoCountForCurrentCreator());
}

// Whether creation is possible is decided by the wizard; the button only mirrors it.
void ToDoWizardSheet::toDoWizardDidUpdateCanCreateToDos(ToDoWizard *wizard)
{
    if (m_createButton)
        m_createButton->setEnabled(wizard->canCreateToDos());
}

void ToDoWizardSheet::toDoWizardDidUpdateObjectsToBeUsedForToDos(ToDoWizard *wizard)
{
    if (m_showObjectsForToDoButton)
        m_showObjectsForToDoButton->setEnabled(!wizard->objectsToBeUsedForToDos().empty());
}

void ToDoWizardSheet::showObjectsForToDo(QWidget *sender)
{
    // The button may be enabled from an earlier update, so the list is checked again before a
    // picker is made for it.
    if (!m_toDoWizard || m_toDoWizard->objectsToBeUsedForToDos().empty() || !sender)
        return;
    std::shared_ptr<ObjectSelectionWidget> picker =
        ObjectSelectionWidget::initWithObjectsToDisplay(m_toDoWizard->objectsToBeUsedForToDos());
    if (!picker)
        return;
    picker->setAllowsMultiselect(false);
    picker->setSelectButtonTitle(L10n::core(QStringLiteral("_Common_DisplayButton"), QStringLiteral("CoreCommon")));
    QPointer<ToDoWizardSheet> self(this);
    ObjectSelectionWidget *raw = picker.get();
    // The callback guards the sheet with a QPointer because it runs later, when the user commits.
    // An empty selection shows nothing; otherwise the first object counts, as multiple selection
    // is off.
    picker->setCommitCallback([self, raw] {
        const ObjectList chosen = raw->selectedObjects();
        if (self && !chosen.empty())
            self->showObject(chosen.front());
    });
    // The point is in the button's own coordinates: for a button of 120 by 30, QRect's integer
    // centre is (59, 14).
    picker->showAtPoint(sender->rect().center(), sender);
}

void ToDoWizardSheet::showObject(BaseObject *object)
{
    if (!object || !m_delegate)
        return;
    // The delegate is told before close, while the sheet it receives is still open. Without a
    // delegate the sheet stays open.
    m_delegate->toDoWizardSheetWantsToShowObject(this, object);
    close();
}

void ToDoWizardSheet::create()
{
    if (!m_toDoWizard)
        return;
    QPointer<ToDoWizardSheet> self(this);
    m_toDoWizard->createToDosWithCompletionHandler([self](const ObjectList &, const Error &error) {
        // Creation reports back through a callback, and the sheet may be gone by then.
        if (!self)
            return;
        if (error) {
            // The wizard stays open: the user may change the options or cancel.
            auto alert = std::make_shared<AlertPresenter>();
            alert->setMessageText(error.localizedDescription());
            QWidget *window = self->m_createButton ? self->m_createButton->window() : nullptr;
            // The callback captures the alert's shared pointer, which keeps the alert alive after
            // this function returns.
            alert->beginSheetModalForWindow(window, [alert](int) { alert->teardown(); });
            return;
        }
        // The result is set before closing so that it is in place when the modal session ends;
        // Cancel closes without setting it.
        self->setModalSessionResult(1);
        self->close();
    });
}

void ToDoWizardSheet::teardown()
{
    if (m_tornDownSheet)
        return;
    // Set before the work starts, so a nested call during teardown returns at once.
    m_tornDownSheet = true;
    if (m_toDoWizard) {
        // Unregistering comes first, then the wizard's own teardown, and only then its deletion.
        // sheetWillClose may already have done the first two steps.
        m_toDoWizard->removeDelegate(this);
        m_toDoWizard->teardown();
        delete m_toDoWizard;
    }
    if (m_configurationView)
        m_configurationView->teardown();
    m_delegate = nullptr;
    BaseSheet::teardown();
}
