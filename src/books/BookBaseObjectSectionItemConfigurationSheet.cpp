/*
 * Builds and runs the sheet that edits one person or family section, with the shared flow in the
 * base class and the differences in small overrides. loadNibNamed makes the widgets,
 * sheetWillAppear fills them from the section, and changeObject opens a picker whose commit comes
 * back through objectWidgetDidCommit. A picked object stays in the sheet as m_changedObject until
 * done writes it, together with the report list, inside one transaction. The widgets must exist
 * before sheetWillAppear runs, because it uses the name field unchecked.
 */
#include "books/BookBaseObjectSectionItemConfigurationSheet.h"
#include "books/BookSheetBottomBar.h"

#include "books/BaseReportBuildersTableViewController.h"
#include "controls/AquaSelectionTableView.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookController.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

} // namespace

// Only stores its arguments. The widgets are built later by loadNibNamed, so their accessors
// return null until then.
BookBaseObjectSectionItemConfigurationSheet::BookBaseObjectSectionItemConfigurationSheet(BookBaseObjectSection *section,
                                                                                         BookController *bookController,
                                                                                         QObject *parent)
    : BaseSheet(parent)
    , m_section(section)
    , m_bookController(bookController)
{
}

BookBaseObjectSectionItemConfigurationSheet::~BookBaseObjectSectionItemConfigurationSheet()
{
    // The picker is held by a shared pointer, so another holder may keep it alive after the sheet.
    // Without its callback it no longer reports to this sheet.
    if (m_selectionWidget)
        m_selectionWidget->setCommitCallback(nullptr);
}

QSize BookBaseObjectSectionItemConfigurationSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                                                       int titleBarHeight) const
{
    // The 520 by 460 part matches the content built in loadNibNamed, and the bars are added to the
    // height only: bars of 50 and 30 give 520 by 540.
    return QSize(520, 460 + bottomBarHeight + titleBarHeight);
}

// Ignores the name and builds the content in code, so both kinds of section share one layout.
bool BookBaseObjectSectionItemConfigurationSheet::loadNibNamed(const QString &)
{
    auto *content = new QWidget;
    content->resize(520, 460);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto *objectRow = new QHBoxLayout;
    m_nameTextField = new QLineEdit(content);
    m_nameTextField->setObjectName(QStringLiteral("nameTextField"));
    // The field only displays the choice. Being read-only and without focus, it can't be typed
    // into, and the object changes through the picker alone.
    m_nameTextField->setReadOnly(true);
    m_nameTextField->setFocusPolicy(Qt::NoFocus);
    m_changeButton = new QPushButton(booksText(QStringLiteral("_NewBookSheet_Choose")), content);
    objectRow->addWidget(m_nameTextField, 1);
    objectRow->addWidget(m_changeButton);
    column->addLayout(objectRow);
    m_reportsTableView = new AquaSelectionTableView(content);
    m_reportsTableView->setObjectName(QStringLiteral("reportsTableView"));
    column->addWidget(m_reportsTableView, 1);
    setContentView(content);

    // The helper fills plain pointers through their addresses, which the QPointer members can't
    // offer, hence the two locals that are copied over afterwards.
    QPushButton *cancelButton = nullptr;
    QPushButton *doneButton = nullptr;
    setBottomBarContentView(bookSheetCancelDoneBottomBar(this, &cancelButton, &doneButton));
    m_cancelButton = cancelButton;
    m_doneButton = doneButton;
    connect(m_doneButton, &QPushButton::clicked, this, &BookBaseObjectSectionItemConfigurationSheet::done);
    connect(m_changeButton, &QPushButton::clicked, this, &BookBaseObjectSectionItemConfigurationSheet::changeObject);
    return true;
}

void BookBaseObjectSectionItemConfigurationSheet::sheetWillAppear()
{
    // The placeholder is set in every case but shows only while the field is empty, that is, when
    // the section has no object yet.
    m_nameTextField->setPlaceholderText(booksText(placeholderKey()));
    if (BaseObject *object = m_section ? m_section->baseObject() : nullptr)
        m_nameTextField->setText(displayNameOfObject(object));
    updateDoneButton();
    // The table controller is made here rather than with the widgets, so the report rows are set
    // up when the sheet is about to appear. It has the sheet as its parent and goes away with it.
    m_reportsTableViewController = new BaseReportBuildersTableViewController(m_reportsTableView, m_section, this);
}

void BookBaseObjectSectionItemConfigurationSheet::changeObject()
{
    // makeSelectionWidget uses m_section and its context without checking them, so this test has
    // to come first.
    if (!m_section || !m_section->managedObjectContext())
        return;
    // An earlier picker may still be around. Dropping its callback keeps a late commit there from
    // replacing a choice made in the new one.
    if (m_selectionWidget)
        m_selectionWidget->setCommitCallback(nullptr);
    m_selectionWidget = makeSelectionWidget();
    // The callback captures a plain pointer, not the shared one: a widget whose own callback owned
    // it would keep itself alive for ever.
    BaseObjectSelectionWidget *widget = m_selectionWidget.get();
    // The guarded pointer turns null when the sheet is destroyed, and the callback then does
    // nothing.
    QPointer<BookBaseObjectSectionItemConfigurationSheet> self(this);
    widget->setCommitCallback([self, widget] {
        if (self)
            self->objectWidgetDidCommit(widget);
    });
    widget->showAttachedToView(m_changeButton, QSize(), BaseFloatingWidget::Edge(1));
}

void BookBaseObjectSectionItemConfigurationSheet::objectWidgetDidCommit(BaseObjectSelectionWidget *widget)
{
    BaseObject *object = widget ? objectFromCommittedWidget(widget) : nullptr;
    // Committing without a choice keeps what the sheet has.
    if (!object)
        return;
    // Only remembered here. The section keeps its old object until done, so closing the sheet
    // without Done leaves it unchanged.
    m_changedObject = object;
    const QString name = displayNameOfObject(object);
    // displayNameOfObject returns a null string for an object of the wrong kind, and the old text
    // then stays. An empty string that isn't null still replaces it.
    if (!name.isNull())
        m_nameTextField->setText(name);
    updateDoneButton();
}

void BookBaseObjectSectionItemConfigurationSheet::updateDoneButton()
{
    // Either a fresh pick or an object already stored is enough. The reports have no say, so Done
    // stays available with all of them switched off.
    if (m_doneButton)
        m_doneButton->setEnabled(m_changedObject || (m_section && m_section->baseObject()));
}

void BookBaseObjectSectionItemConfigurationSheet::done()
{
    // This method is public and can be called without a click, so the button's state is checked
    // again as the test for a complete choice.
    if (!m_doneButton || !m_doneButton->isEnabled())
        return;
    if (m_section && m_bookController) {
        BookBaseObjectSection *section = m_section;
        BaseObject *changed = m_changedObject;
        // The lambda works on references to the locals here, so it has to run before
        // performTransaction returns.
        m_bookController->performTransaction(booksText(QStringLiteral("_BookEditor_Undo_ChangeItem")), [&] {
            // The unique ID and the class name change together, since the ID alone doesn't tell
            // whether it belongs to a person or a family. Without a pick both keep their stored
            // values.
            if (changed) {
                section->setBaseObjectUniqueID(changed->value(QStringLiteral("uniqueID")).toString());
                section->setBaseObjectClassName(baseObjectClassName());
            }
            saveReportsConfiguration();
        });
    }
    // The result is set before close, so it is already in place while the sheet closes.
    setModalSessionResult(1);
    close(m_doneButton);
}

// Takes the switched-on classes from the table as they stand at this moment, top to bottom, so the
// row order becomes the order passed on for the section. Before sheetWillAppear there is no table
// controller and nothing is written.
void BookBaseObjectSectionItemConfigurationSheet::saveReportsConfiguration()
{
    if (m_bookController && m_section && m_reportsTableViewController)
        m_bookController->updateBaseObjectSection(m_section, m_reportsTableViewController->activeReportBuilderClasses());
}

BookPersonSectionItemConfigurationSheet::BookPersonSectionItemConfigurationSheet(BookPersonSection *personSection,
                                                                                 BookController *bookController,
                                                                                 QObject *parent)
    : BookBaseObjectSectionItemConfigurationSheet(personSection, bookController, parent)
{
}

QString BookPersonSectionItemConfigurationSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookPersonSectionItemConfigurationSheet_HeaderTitle"));
}

BookPersonSection *BookPersonSectionItemConfigurationSheet::personSection() const
{
    // Gives null both when the section has been deleted and when it is of another kind.
    return qobject_cast<BookPersonSection *>(m_section.data());
}

Person *BookPersonSectionItemConfigurationSheet::changedPerson() const
{
    // Null while nothing has been picked, even if the section itself has a person.
    return dynamic_cast<Person *>(changedObject());
}

QString BookPersonSectionItemConfigurationSheet::displayNameOfObject(BaseObject *object) const
{
    auto *person = dynamic_cast<Person *>(object);
    return person ? person->fullNameWithBirthDateIfAvailable() : QString();
}

std::shared_ptr<BaseObjectSelectionWidget> BookPersonSectionItemConfigurationSheet::makeSelectionWidget()
{
    auto widget = std::make_shared<PersonSelectionWidget>(m_section->managedObjectContext());
    // The person offered first is the one stored in the section, not one picked earlier in this
    // sheet: with A stored and B just picked, reopening the picker still offers A.
    if (BookPersonSection *section = personSection())
        widget->setPersonToSelectFirst(section->person());
    return widget;
}

BaseObject *BookPersonSectionItemConfigurationSheet::objectFromCommittedWidget(BaseObjectSelectionWidget *widget) const
{
    auto *picker = qobject_cast<PersonSelectionWidget *>(widget);
    return picker ? picker->selectedPerson() : nullptr;
}

BookFamilySectionItemConfigurationSheet::BookFamilySectionItemConfigurationSheet(BookFamilySection *familySection,
                                                                                 BookController *bookController,
                                                                                 QObject *parent)
    : BookBaseObjectSectionItemConfigurationSheet(familySection, bookController, parent)
{
}

QString BookFamilySectionItemConfigurationSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookFamilySectionItemConfigurationSheet_HeaderTitle"));
}

BookFamilySection *BookFamilySectionItemConfigurationSheet::familySection() const
{
    return qobject_cast<BookFamilySection *>(m_section.data());
}

Family *BookFamilySectionItemConfigurationSheet::changedFamily() const
{
    return dynamic_cast<Family *>(changedObject());
}

// Returns a null string for anything but a family, which objectWidgetDidCommit takes as a sign to
// leave the field alone.
QString BookFamilySectionItemConfigurationSheet::displayNameOfObject(BaseObject *object) const
{
    auto *family = dynamic_cast<Family *>(object);
    return family ? family->familyName() : QString();
}

std::shared_ptr<BaseObjectSelectionWidget> BookFamilySectionItemConfigurationSheet::makeSelectionWidget()
{
    // Families use the general object picker, which has to be told the entity, the button title
    // and that a single choice is wanted.
    auto widget = std::make_shared<ObjectSelectionWidget>(m_section->managedObjectContext());
    if (BookFamilySection *section = familySection(); section && section->family())
        widget->setObjectToSelectFirst(section->family());
    widget->setSelectButtonTitle(commonText("_Common_SelectButton"));
    widget->setEntityNameToFetch(QStringLiteral("Family"));
    widget->setAllowsMultiselect(false);
    return widget;
}

BaseObject *BookFamilySectionItemConfigurationSheet::objectFromCommittedWidget(BaseObjectSelectionWidget *widget) const
{
    // The widget isn't checked here, because objectWidgetDidCommit calls this only with one that
    // isn't null. An empty selection gives null, which keeps the current object.
    const ObjectList selected = widget->selectedObjects();
    return selected.empty() ? nullptr : selected.back();
}
