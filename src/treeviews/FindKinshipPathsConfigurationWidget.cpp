/*
 * Builds a popover for the settings of a FindKinshipPathsController: two persons, a bloodlines
 * flag and the path to mark. The widget stores none of these values itself; user actions write
 * them to the controller, and updateGUI() reads them back into the controls. Notifications from
 * the controller arrive through the two delegate methods and end in updateGUI() as well. While
 * m_updatingGUI is set, the handlers of the check box and the paths pop-up ignore signals, because
 * code and not the user is changing the controls. teardown() ends the delegate link and forgets
 * the controller.
 */
#include "treeviews/FindKinshipPathsConfigurationWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/L10n.h"
#include "treeviews/VirtualTreeDiagramPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString widgetText(const char *key)
{
    return L10n::app(QLatin1String(key), VirtualTreeDiagramPane::StringsTable);
}

QString treeText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreVirtualTree"));
}

// A null person gives an empty string, which is how updateGUI() blanks a field.
QString nameOf(const Person *person)
{
    return person ? person->fullNameWithBirthDateIfAvailable() : QString();
}

constexpr int ContentWidth = 400;

} // namespace

// m_hasOwner remembers that an owner was passed, because a null m_owner alone could mean that none
// was given or that it has been destroyed. updateGUI() comes last, when the controls it fills
// exist.
FindKinshipPathsConfigurationWidget::FindKinshipPathsConfigurationWidget(FindKinshipPathsController *controller,
                                                                         ManagedObjectContext *context, QObject *owner,
                                                                         QObject *parent)
    : BaseFloatingWidget(parent), m_controller(controller), m_owner(owner), m_hasOwner(owner != nullptr), m_context(context)
{
    if (m_controller)
        m_controller->setFindKinshipPathsControllerConfigurationDelegate(this);

    auto *content = new QWidget;
    content->setObjectName(nibName());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    auto personRow = [&](int row, const char *labelKey, QPointer<QLineEdit> &field, QPointer<QPushButton> &button,
                         const QString &fieldName, const QString &buttonName, bool fromSide) {
        grid->addWidget(new QLabel(widgetText(labelKey)), row, 0, Qt::AlignRight);
        field = new QLineEdit;
        field->setObjectName(fieldName);
        // The field just displays a name; the person changes through the picker, so typing and
        // focus are both turned off.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(field, row, 1);
        button = new QPushButton(widgetText("_FindKinshipPathsConfigurationWidget_SelectPerson"));
        button->setObjectName(buttonName);
        QPushButton *raw = button;
        // This handler outlives the constructor, so it copies what it needs; the references
        // personRow captures are valid only while the constructor runs. The button sends the
        // signal and so exists whenever the handler runs.
        connect(button, &QPushButton::clicked, this, [this, raw, fromSide] {
            if (fromSide)
                selectFromPerson(raw);
            else
                selectToPerson(raw);
        });
        grid->addWidget(button, row, 2);
    };
    personRow(0, "_FindKinshipPathsConfigurationWidget_FromPerson", m_fromPersonTextField, m_selectFromPersonButton,
              QStringLiteral("fromPersonTextField"), QStringLiteral("selectFromPersonButton"), true);
    personRow(1, "_FindKinshipPathsConfigurationWidget_ToPerson", m_toPersonTextField, m_selectToPersonButton,
              QStringLiteral("toPersonTextField"), QStringLiteral("selectToPersonButton"), false);
    m_showOnlyBloodlinesCheckBoxButton = new QCheckBox(widgetText("_FindKinshipPathsConfigurationWidget_OnlyBloodlines"));
    m_showOnlyBloodlinesCheckBoxButton->setObjectName(QStringLiteral("showOnlyBloodlinesCheckBoxButton"));
    // toggled also fires when updateGUI() calls setChecked(), which is why
    // changedShowOnlyBloodlines() tests m_updatingGUI.
    connect(m_showOnlyBloodlinesCheckBoxButton, &QCheckBox::toggled, this, [this] { changedShowOnlyBloodlines(); });
    grid->addWidget(m_showOnlyBloodlinesCheckBoxButton, 2, 1, 1, 2);
    grid->addWidget(new QLabel(widgetText("_FindKinshipPathsConfigurationWidget_Path")), 3, 0, Qt::AlignRight);
    m_pathsPopUpButton = new QComboBox;
    m_pathsPopUpButton->setObjectName(QStringLiteral("pathsPopUpButton"));
    // Keeps long path descriptions from widening the pop-up beyond the fixed content width.
    m_pathsPopUpButton->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_pathsPopUpButton, &QComboBox::activated, this, [this](int index) { selectedPathChanged(index); });
    grid->addWidget(m_pathsPopUpButton, 3, 1, 1, 2);
    m_resetButton = new QPushButton(widgetText("_FindKinshipPathsConfigurationWidget_Reset"));
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    connect(m_resetButton, &QPushButton::clicked, this, [this] { reset(); });
    grid->addWidget(m_resetButton, 4, 2);
    grid->setColumnStretch(1, 1);
    content->setFixedWidth(ContentWidth);
    content->adjustSize();
    setContentView(content);
    updateGUI();
}

FindKinshipPathsConfigurationWidget::~FindKinshipPathsConfigurationWidget()
{
    FindKinshipPathsConfigurationWidget::teardown();
}

FindKinshipPathsController *FindKinshipPathsConfigurationWidget::findKinshipPathsController() const
{
    // With an owner, the controller counts as gone as soon as the owner is destroyed, although
    // m_controller still holds the old address. Without an owner the raw pointer is returned as it
    // is, so the controller must then outlive its use here.
    return m_hasOwner && !m_owner ? nullptr : m_controller;
}

// Gives null when there is no controller, context or sender; otherwise the picker is already
// showing when it is returned.
std::shared_ptr<PersonSelectionWidget> FindKinshipPathsConfigurationWidget::makePicker(QWidget *sender, bool fromSide)
{
    FindKinshipPathsController *controller = findKinshipPathsController();
    if (!controller || !m_context || !sender)
        return nullptr;
    auto picker = std::make_shared<PersonSelectionWidget>(m_context.data());
    picker->setPersonToSelectFirst(nullptr);
    // The other end cannot be chosen again.
    Person *other = fromSide ? controller->toPerson() : controller->fromPerson();
    picker->setFilteredPersons(other ? ObjectList{other} : ObjectList{});
    PersonSelectionWidget *raw = picker.get();
    // The picker can outlive this widget, so the callback checks a guarded pointer first. It holds
    // the picker as a raw pointer, because a shared pointer inside the picker's own callback would
    // keep the picker alive forever.
    QPointer<FindKinshipPathsConfigurationWidget> self(this);
    picker->setCommitCallback([self, raw, fromSide] {
        if (!self)
            return;
        if (fromSide)
            self->selectFromPersonWidgetDidCommit(raw);
        else
            self->selectToPersonWidgetDidCommit(raw);
    });
    picker->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
    return picker;
}

std::shared_ptr<PersonSelectionWidget> FindKinshipPathsConfigurationWidget::selectFromPerson(QWidget *sender)
{
    return makePicker(sender, true);
}

std::shared_ptr<PersonSelectionWidget> FindKinshipPathsConfigurationWidget::selectToPerson(QWidget *sender)
{
    return makePicker(sender, false);
}

void FindKinshipPathsConfigurationWidget::selectFromPersonWidgetDidCommit(PersonSelectionWidget *picker)
{
    // Looked up again at commit time, since the owner may have gone while the picker was open.
    FindKinshipPathsController *controller = findKinshipPathsController();
    if (!controller || !picker)
        return;
    Person *person = picker->selectedPerson();
    // The picker's filter was fixed when it opened, so the other end is compared again here. A
    // null choice passes the test and clears this end.
    if (person && person == controller->toPerson())
        return;
    controller->setFromPerson(person);
    updateGUI();
}

void FindKinshipPathsConfigurationWidget::selectToPersonWidgetDidCommit(PersonSelectionWidget *picker)
{
    FindKinshipPathsController *controller = findKinshipPathsController();
    if (!controller || !picker)
        return;
    Person *person = picker->selectedPerson();
    if (person && person == controller->fromPerson())
        return;
    controller->setToPerson(person);
    updateGUI();
}

void FindKinshipPathsConfigurationWidget::changedShowOnlyBloodlines()
{
    FindKinshipPathsController *controller = findKinshipPathsController();
    if (m_updatingGUI || !controller || !m_showOnlyBloodlinesCheckBoxButton)
        return;
    controller->setOnlyBloodlines(m_showOnlyBloodlinesCheckBoxButton->isChecked());
}

void FindKinshipPathsConfigurationWidget::reset()
{
    // Clears both persons but leaves the bloodlines setting as it is. updateGUI() runs even
    // without a controller and then shows empty fields.
    if (FindKinshipPathsController *controller = findKinshipPathsController()) {
        controller->setToPerson(nullptr);
        controller->setFromPerson(nullptr);
    }
    updateGUI();
}

void FindKinshipPathsConfigurationWidget::selectedPathChanged(int itemIndex)
{
    FindKinshipPathsController *controller = findKinshipPathsController();
    if (m_updatingGUI || !controller || !m_pathsPopUpButton || itemIndex < 0 || itemIndex >= m_pathsPopUpButton->count())
        return;
    // The item data, not the item index, names the path: item 0 carries -1 and item 3 carries 1.
    // The separator and the entry for no path carry no data, so they change nothing.
    const QVariant path = m_pathsPopUpButton->itemData(itemIndex);
    if (path.isValid())
        controller->setSelectedKinshipPath(path.toInt());
}

void FindKinshipPathsConfigurationWidget::updateGUI()
{
    FindKinshipPathsController *controller = findKinshipPathsController();
    m_updatingGUI = true;
    if (m_fromPersonTextField)
        m_fromPersonTextField->setText(nameOf(controller ? controller->fromPerson() : nullptr));
    if (m_toPersonTextField)
        m_toPersonTextField->setText(nameOf(controller ? controller->toPerson() : nullptr));
    if (m_showOnlyBloodlinesCheckBoxButton)
        m_showOnlyBloodlinesCheckBoxButton->setChecked(controller && controller->onlyBloodlines());
    // Choosing a person needs the context as well as the controller, so both must be there before
    // the controls are enabled.
    for (QWidget *control : std::initializer_list<QWidget *>{m_selectFromPersonButton, m_selectToPersonButton,
                                                             m_showOnlyBloodlinesCheckBoxButton, m_resetButton})
        if (control)
            control->setEnabled(controller && m_context);
    // The flag is a plain bool that updatePathsPopupButtonForPaths() sets and clears itself, so
    // the two sections follow each other and are not nested.
    m_updatingGUI = false;
    updatePathsPopupButtonForPaths(controller ? controller->foundKinshipPaths() : std::vector<FoundKinshipPath>());
}

void FindKinshipPathsConfigurationWidget::updatePathsPopupButtonForPaths(const std::vector<FoundKinshipPath> &paths)
{
    if (!m_pathsPopUpButton)
        return;
    m_updatingGUI = true;
    m_pathsPopUpButton->clear();
    if (paths.empty()) {
        // Nothing to choose.
        m_pathsPopUpButton->addItem(treeText("_VirtualTree_RelationshipPath_NoPathFound"));
        m_pathsPopUpButton->setEnabled(false);
    } else {
        // Data: the index of the path, -1 for none.
        m_pathsPopUpButton->addItem(treeText("_VirtualTree_RelationshipPath_DontShowPaths"), -1);
        m_pathsPopUpButton->insertSeparator(1);
        for (size_t i = 0; i < paths.size(); ++i)
            m_pathsPopUpButton->addItem(paths[i].description, int(i));
        FindKinshipPathsController *controller = findKinshipPathsController();
        const int selected = controller ? controller->selectedKinshipPath() : -1;
        // The entry for hiding paths and the separator take items 0 and 1, so path 0 is item 2 and
        // path 1 is item 3. A negative selection shows item 0.
        m_pathsPopUpButton->setCurrentIndex(selected >= 0 ? selected + 2 : 0);
        m_pathsPopUpButton->setEnabled(true);
    }
    m_updatingGUI = false;
}

// The arguments are not needed, because updateGUI() reads the whole state from the controller
// again.
void FindKinshipPathsConfigurationWidget::findKinshipPathsControllerSelectedPath(FindKinshipPathsController *, int)
{
    updateGUI();
}

void FindKinshipPathsConfigurationWidget::findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *)
{
    updateGUI();
}

void FindKinshipPathsConfigurationWidget::teardown()
{
    if (m_kinshipTornDown)
        return;
    // Set before the work starts, so that a second call, such as the one from the destructor,
    // returns at once.
    m_kinshipTornDown = true;
    // The delegate is cleared only if it is still this widget; another widget may have registered
    // itself with the same controller since.
    if (FindKinshipPathsController *controller = findKinshipPathsController();
        controller && controller->configurationDelegate() == this)
        controller->setFindKinshipPathsControllerConfigurationDelegate(nullptr);
    m_controller = nullptr;
    m_context = nullptr;
    BaseFloatingWidget::teardown();
}
