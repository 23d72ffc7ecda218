#include "lists/multicolumn/LargeSectionedMultiColumnBaseListWidget.h"

#include "core/database/Question.h"
#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/lists/SectionedMultiColumnListInformation.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "panes/NibCache.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

QString listText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("Edit"));
}

const bool nibsRegistered = [] {
    LargeSectionedMultiColumnBaseListWidget::registerNib(QStringLiteral("LargeSectionedMultiColumnPersonListWidget"));
    LargeSectionedMultiColumnBaseListWidget::registerNib(QStringLiteral("LargeSectionedMultiColumnFamilyListWidget"));
    return true;
}();

} // namespace

void LargeSectionedMultiColumnBaseListWidget::registerNib(const QString &className)
{
    NibCache::registerNib(className, [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(1024, 600);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 10, 0, 10);
        layout->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->setContentsMargins(12, 0, 12, 0);
        auto *search = new QLineEdit(view);
        search->setPlaceholderText(listText("_LargeListWidget_SearchPlaceholder"));
        search->setClearButtonEnabled(true);
        search->setFixedWidth(260);
        top->addWidget(search);
        top->addStretch(1);
        auto *options = new QToolButton(view);
        options->setIcon(QIcon(QPixmap::fromImage(ImageCatalog::imageNamed(QStringLiteral("OptionsIcon"), QSize(16, 16)))));
        options->setToolTip(listText("_LargeListWidget_ColumnsButton"));
        options->setAutoRaise(true);
        top->addWidget(options);
        layout->addLayout(top);
        auto *area = new QWidget(view);
        area->setMinimumSize(200, 100);
        layout->addWidget(area, 1);
        auto *bottom = new QHBoxLayout;
        bottom->setContentsMargins(12, 0, 12, 0);
        auto *add = new QPushButton(listText("_LargeListWidget_AddButton"), view);
        auto *remove = new QPushButton(commonText("_Common_DeleteButton"), view);
        bottom->addWidget(add);
        bottom->addWidget(remove);
        bottom->addStretch(1);
        auto *select = new QPushButton(commonText("_Common_SelectButton"), view);
        select->setDefault(true);
        bottom->addWidget(select);
        layout->addLayout(bottom);
        if (auto *widget = qobject_cast<LargeSectionedMultiColumnBaseListWidget *>(owner))
            widget->setNibOutlets(area, search, options, select, add, remove);
        contents.contentView = view;
        return contents;
    });
}

LargeSectionedMultiColumnBaseListWidget::LargeSectionedMultiColumnBaseListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst, PreferenceStore *objectForHandlingPreferences,
    QObject *parent)
    : BaseFloatingWidget(parent)
    , m_managedObjectContext(context)
    , m_objectToSelectFirst(objectToSelectFirst)
    , m_objectForHandlingPreferences(objectForHandlingPreferences)
{
    setContentViewSpacing(0);
}

LargeSectionedMultiColumnBaseListWidget::~LargeSectionedMultiColumnBaseListWidget()
{
    LargeSectionedMultiColumnBaseListWidget::teardown();
}

std::shared_ptr<LargeSectionedMultiColumnBaseListWidget>
LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(const QString &className, ManagedObjectContext *context,
                                                             BaseObject *objectToSelectFirst,
                                                             PreferenceStore *objectForHandlingPreferences)
{
    if (className == QLatin1String("LargeSectionedMultiColumnPersonListWidget"))
        return std::make_shared<LargeSectionedMultiColumnPersonListWidget>(context, objectToSelectFirst,
                                                                           objectForHandlingPreferences);
    if (className == QLatin1String("LargeSectionedMultiColumnFamilyListWidget"))
        return std::make_shared<LargeSectionedMultiColumnFamilyListWidget>(context, objectToSelectFirst,
                                                                           objectForHandlingPreferences);
    return nullptr;
}

bool LargeSectionedMultiColumnBaseListWidget::isWidgetClassAvailable(const QString &className)
{
    return className == QLatin1String("LargeSectionedMultiColumnPersonListWidget")
           || className == QLatin1String("LargeSectionedMultiColumnFamilyListWidget");
}

QSize LargeSectionedMultiColumnBaseListWidget::preferredSizeForScreenSize(const QSize &screenSize,
                                                                          const QSize &windowSize) const
{
    const QSize minimum = minimalWidgetSize();
    const QSize maximum = maximalWidgetSize();
    const int width = qMin(screenSize.width(), defaultWidgetSize().width());
    const int height = qMin(screenSize.height(), windowSize.height()) - 100;
    return {qBound(minimum.width(), width, maximum.width()), qBound(minimum.height(), height, maximum.height())};
}

std::optional<SectionedMultiColumnListInformation> LargeSectionedMultiColumnBaseListWidget::multiColumnListInformation() const
{
    if (entityName().isEmpty())
        return std::nullopt;
    return SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(entityName());
}

void LargeSectionedMultiColumnBaseListWidget::setNibOutlets(QWidget *listContentView, QLineEdit *searchField,
                                                            QToolButton *optionsButton, QPushButton *select,
                                                            QPushButton *add, QPushButton *remove)
{
    m_listContentView = listContentView;
    m_searchField = searchField;
    m_optionsButton = optionsButton;
    m_selectObjectButton = select;
    m_addObjectButton = add;
    m_deleteObjectButton = remove;
    QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
    connect(searchField, &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->searchStringChanged(text);
    });
    connect(optionsButton, &QToolButton::clicked, this, [self, optionsButton] {
        if (self)
            self->openListConfigurationView(optionsButton);
    });
    connect(select, &QPushButton::clicked, this, [self, select] {
        if (self)
            self->selectObject(select);
    });
    connect(add, &QPushButton::clicked, this, [self] {
        if (self)
            self->addObject();
    });
    connect(remove, &QPushButton::clicked, this, [self] {
        if (self)
            self->removeObject();
    });
}

void LargeSectionedMultiColumnBaseListWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    std::optional<SectionedMultiColumnListInformation> information = multiColumnListInformation();
    if (!information || !m_listContentView)
        return;
    information->setAutosaveName(AutosaveNamePrefix + QLatin1Char('-') + entityName());
    m_listView = new SectionedMultiColumnListView(m_listContentView->rect(), *information, false,
                                                  m_managedObjectContext, m_listContentView);
    auto *layout = new QVBoxLayout(m_listContentView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listView);
    m_listView->setSectionedMultiColumnListViewDelegate(this);
    m_listView->setAllowsMultipleSelection(m_allowsMultiselect);
    m_listView->setAllowsDeletion(!m_runInReadOnlyMode);
    if (rowHeight() > 0)
        m_listView->setRowHeight(rowHeight());
    if (m_objectToSelectFirst && !m_objectToSelectFirst->isDeleted())
        m_listView->setSelectedObjects({m_objectToSelectFirst});
    if (m_addObjectButton)
        m_addObjectButton->setVisible(canAddObjects() && !m_runInReadOnlyMode);
    if (m_deleteObjectButton)
        m_deleteObjectButton->setVisible(!m_runInReadOnlyMode);
    updateButtonsForSelectedObjects();
}

void LargeSectionedMultiColumnBaseListWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (m_searchField)
        m_searchField->setFocus();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

void LargeSectionedMultiColumnBaseListWidget::widgetWillClose()
{
    BaseFloatingWidget::widgetWillClose();
    if (m_listView)
        m_listView->storeTableColumnInformation();
}

void LargeSectionedMultiColumnBaseListWidget::updateButtonsForSelectedObjects()
{
    const size_t count = m_listView ? m_listView->selectedObjects().size() : 0;
    if (m_deleteObjectButton)
        m_deleteObjectButton->setEnabled(count > 0 && !m_runInReadOnlyMode);
    if (m_selectObjectButton)
        m_selectObjectButton->setEnabled(count == 1);
    if (m_addObjectButton)
        m_addObjectButton->setEnabled(canAddObjects() && !m_runInReadOnlyMode);
}

void LargeSectionedMultiColumnBaseListWidget::searchStringChanged(const QString &text)
{
    SectionedListController *controller = m_listView ? m_listView->sectionedListController() : nullptr;
    if (controller && controller->searchOptions())
        controller->searchOptions()->setSearchString(text);
}

void LargeSectionedMultiColumnBaseListWidget::openListConfigurationView(QWidget *sender)
{
    if (!m_listView || !sender)
        return;
    // The list's own column menu: which columns show, and whether sections are used.
    QMenu *menu = m_listView->newColumnOptionsMenu(sender);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(sender->mapToGlobal(QPoint(0, sender->height())));
}

void LargeSectionedMultiColumnBaseListWidget::chooseObject(BaseObject *object)
{
    if (m_hasChosen)
        return;
    m_hasChosen = true;
    if (m_delegate)
        m_delegate->largeSectionedMultiColumnBaseListWidgetDidSelectObject(this, object);
    close();
}

void LargeSectionedMultiColumnBaseListWidget::selectObject(QObject *sender)
{
    if (!m_listView || sender == m_listView)
        return;
    const ObjectList selected = m_listView->selectedObjects();
    chooseObject(selected.empty() ? nullptr : selected.front());
}

void LargeSectionedMultiColumnBaseListWidget::addObject()
{
    if (m_runInReadOnlyMode || !m_managedObjectContext || !canAddObjects())
        return;
    BaseObject *object = createNewObject();
    if (!object)
        return;
    m_managedObjectContext->processPendingChanges();
    chooseObject(object);
}

void LargeSectionedMultiColumnBaseListWidget::removeObject()
{
    if (m_runInReadOnlyMode || !m_listView || !m_managedObjectContext)
        return;
    // The objects to go are fixed now, before the question, so a later selection changes nothing.
    const ObjectList objects = m_listView->selectedObjects();
    if (objects.empty())
        return;
    Question question(L10n::app(QStringLiteral("_LargeListWidget_DeleteQuestion"), QStringLiteral("Edit"))
                          .arg(objects.size()),
                      L10n::app(QStringLiteral("_LargeListWidget_DeleteQuestionInformative"), QStringLiteral("Edit")));
    question.setOkButtonTitle(commonText("_Common_DeleteButton"));
    question.setCancelButtonTitle(commonText("_Common_CancelButton"));
    QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
    QWidget *window = contentView() ? contentView()->window() : nullptr;
    QuestionPresentationHelper::showQuestion(&question, window, [self, objects](int answer) {
        if (!self || answer != Question::OKAnswer || !self->m_managedObjectContext)
            return;
        for (BaseObject *object : objects)
            if (object && !object->isDeleted())
                self->removeObjectFromContext(object);
        self->m_managedObjectContext->processPendingChanges();
        self->updateButtonsForSelectedObjects();
    });
}

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *,
                                                                                          const ObjectList &)
{
    updateButtonsForSelectedObjects();
}

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDidDoubleClickObject(
    SectionedMultiColumnListView *, BaseObject *object)
{
    if (object)
        chooseObject(object);
}

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDeleteObjects(SectionedMultiColumnListView *,
                                                                                       const ObjectList &)
{
    removeObject();
}

void LargeSectionedMultiColumnBaseListWidget::teardown()
{
    if (m_widgetTornDown)
        return;
    m_widgetTornDown = true;
    if (m_listView) {
        m_listView->setSectionedMultiColumnListViewDelegate(nullptr);
        m_listView->teardown();
    }
    m_objectToSelectFirst = nullptr;
    m_objectForHandlingPreferences = nullptr;
    m_managedObjectContext = nullptr;
    m_delegate = nullptr;
    BaseFloatingWidget::teardown();
}

// --- Entity classes ------------------------------------------------------------------------

BaseObject *LargeSectionedMultiColumnPersonListWidget::createNewObject()
{
    ManagedObjectContext *context = managedObjectContext();
    Person *person = context ? context->createNewPerson() : nullptr;
    if (person && !context->startPerson())
        context->setStartPerson(person);
    return person;
}

void LargeSectionedMultiColumnPersonListWidget::removeObjectFromContext(BaseObject *object)
{
    if (object->isKindOfEntity(QStringLiteral("Person")))
        managedObjectContext()->removePerson(static_cast<Person *>(object));
}

BaseObject *LargeSectionedMultiColumnFamilyListWidget::createNewObject()
{
    ManagedObjectContext *context = managedObjectContext();
    return context ? context->createNewFamily() : nullptr;
}

void LargeSectionedMultiColumnFamilyListWidget::removeObjectFromContext(BaseObject *object)
{
    if (object->isKindOfEntity(QStringLiteral("Family")))
        managedObjectContext()->removeFamily(object);
}
