/*
 * Builds and runs the sheet in which source or place templates are edited: the template list, the
 * details and keys of the selected template, and a row of citation views. User actions go to the
 * templates controller, whose delegate callbacks then refill the models and restore the selection
 * from the controller's state. While that happens m_syncing is set, so that a selection made by
 * code is not sent back as if the user had made it. loadNibNamed() creates the controller and
 * widgets and has to run before sheetWillAppear() can select anything. sheetWillClose() detaches
 * the sheet from the controller, and teardown() later releases everything.
 */
#include "EditTemplatesSheet.h"

#include "EditTemplateKeysSheet.h"
#include "EditTemplatesSheetCitationsView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/places/CountryInformationController.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A country's flag at list and menu size, 16 × 12 with slightly rounded corners; a null icon for
// a code without a flag.
QIcon countryFlagIcon(const QString &identifier, qreal devicePixelRatio)
{
    // The pixel ratio is held at 1.0 or more: 0.5 becomes 1.0, while 2.0 stays 2.0, so the image
    // is not requested below its nominal size.
    const QImage flag = CountryInformationController::sharedCountryInformationController()
                            ->platformFlagImageForCountryIdentifier(identifier, QSize(16, 12), 2.0,
                                                                    std::max<qreal>(1.0, devicePixelRatio));
    return flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag));
}

} // namespace

// Templates list

void TemplatesListModel::setTemplates(const QList<BaseTemplate *> &templates)
{
    // A reset makes attached views drop their selection and current index. Callers that want the
    // selection kept must set it again, as the controller callback does with
    // syncTemplateSelection().
    beginResetModel();
    m_templates = templates;
    endResetModel();
}

int TemplatesListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_templates.size());
}

int TemplatesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TemplatesListModel::data(const QModelIndex &index, int role) const
{
    // value() gives null for a row outside the list. A template can also be deleted while it is
    // still listed here, until the next setTemplates(), and its cells are then empty.
    BaseTemplate *aTemplate = m_templates.value(index.row());
    if (!aTemplate || aTemplate->isDeleted())
        return {};
    if (role == Qt::DecorationRole && index.column() == 0 && aTemplate->kind() == TemplateKind::Place)
    {
        // The model has no widget to ask, so it takes the application's ratio, which is that of
        // the sharpest screen.
        const QIcon flag = countryFlagIcon(aTemplate->countryIdentifier(), qGuiApp->devicePixelRatio());
        // An empty variant means no decoration at all, instead of a null icon handed to the view.
        return flag.isNull() ? QVariant() : QVariant(flag);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return aTemplate->nameToDisplay();
    return aTemplate->localizedAssignedCountStringIncludingDefaultMark();
}

QVariant TemplatesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Any section other than 0 gets the second title; the model has two columns, so that is
    // section 1.
    return L10n::app(section == 0 ? "_EditTemplatesSheet_TemplateColumn" : "_EditTemplatesSheet_UsedByColumn");
}

// Sheet

EditTemplatesSheetBase::EditTemplatesSheetBase(ManagedObjectContext *context, TemplateKind kind, QObject *parent)
    : BaseSheet(parent)
    , m_context(context)
    , m_kind(kind)
{
}

EditTemplatesSheetBase::~EditTemplatesSheetBase()
{
    // Covers a sheet destroyed without an explicit teardown; after an earlier one this call
    // returns at once. In a destructor the call reaches this class's teardown(), not an override
    // further down.
    teardown();
}

QString EditTemplatesSheetBase::nibName() const
{
    // loadNibNamed() accepts exactly this name, so both have to agree on the kind.
    return m_kind == TemplateKind::Source ? QStringLiteral("EditSourceTemplatesSheet")
                                          : QStringLiteral("EditPlaceTemplatesSheet");
}

QString EditTemplatesSheetBase::titleForHeader() const
{
    return L10n::app(m_kind == TemplateKind::Source ? "_EditSourceTemplatesSheet_Title"
                                                    : "_EditPlaceTemplatesSheet_Title");
}

// Describes the key table as data for TemplateKeyRelationsModel: how each cell is read, written,
// limited to certain relations and drawn. Number, name and GEDCOM tag are common to both kinds.
// Source templates add two check columns, making five, and place templates add one choice column,
// making four.
QList<TemplateKeyColumn> EditTemplatesSheetBase::keyColumns()
{
    using Kind = TemplateKeyColumn::Kind;
    using R = BaseTemplateKeyRelation;
    // Kept as a local so that the name column's function can copy it; that function is called long
    // after this method has returned.
    const bool source = m_kind == TemplateKind::Source;
    // Makes the write function for one property. The key is copied into it, and the controller is
    // looked up at each call because teardown() resets it. The edited value arrives as an int: for
    // relationUsage a 2 stays 2, while for a check column any value but 0 becomes true.
    auto write = [this](const QString &key) {
        return [this, key](R *relation, int value) {
            if (m_controller)
                m_controller->setValueOfRelation(relation, key, key == QLatin1String("relationUsage")
                                                                    ? QVariant(value)
                                                                    : QVariant(bool(value)));
        };
    };
    QList<TemplateKeyColumn> columns;
    columns.append({QStringLiteral("number"), QStringLiteral("#"), Kind::Number, {}, {}, {}, {}, {}});
    columns.append({QStringLiteral("name"), L10n::app("_EditTemplatesSheet_Key_Name"), Kind::Text,
                    [source](R *relation) {
                        // A relation may have no key, in which case the cell is empty. Place keys
                        // show the combined name, the same form as in the menu for adding keys.
                        BaseTemplateKey *key = relation->templateKey();
                        return key ? (source ? key->nameToDisplay() : key->combinedNameToDisplay()) : QString();
                    },
                    {}, {}, {}, {}});
    columns.append({QStringLiteral("gedcom"), L10n::app("_EditTemplatesSheet_Key_Gedcom"), Kind::Text,
                    [](R *relation) {
                        BaseTemplateKey *key = relation->templateKey();
                        return key ? key->gedcomTag() : QString();
                    },
                    {}, {}, {}, {}});
    if (source) {
        columns.append({QStringLiteral("includeInTitle"), L10n::app("_EditTemplatesSheet_Key_IncludeInTitle"),
                        Kind::Check, {}, [](R *relation) { return int(relation->isTitleComponent()); },
                        write(QStringLiteral("includeInTitle")), {}, {}, QStringLiteral("includeInTitle"),
                        [] { return new EditSourceTemplatesSheetIncludeInTitleCellView; }});
        // The column's own identifier is displayAsDate, but the property read and written is
        // isDateForDisplayComponent. The key given to write() has to be the property's name, not
        // the column's.
        columns.append({QStringLiteral("displayAsDate"), L10n::app("_EditTemplatesSheet_Key_DisplayAsDate"),
                        Kind::Check, {}, [](R *relation) { return int(relation->isDateForDisplayComponent()); },
                        write(QStringLiteral("isDateForDisplayComponent")), {},
                        // Only keys of the date type can give a source's display date.
                        [](R *relation) {
                            // A relation without a key fails this test too, so the type is not
                            // read from a null key.
                            return relation->templateKey()
                                   && relation->templateKey()->type() == BaseTemplateKey::DateKeyType;
                        },
                        QStringLiteral("isDateForDisplayComponent"),
                        [] { return new EditSourceTemplatesSheetDateForDisplayCellView; }});
    } else {
        // The cell holds the usage's number, and the list pairs each number with its localized
        // title. The choices are built when asked for, in the order of relationUsageEnumNumbers().
        columns.append({QStringLiteral("usage"), L10n::app("_EditTemplatesSheet_Key_Usage"), Kind::Choice, {},
                        [](R *relation) { return relation->relationUsage(); }, write(QStringLiteral("relationUsage")),
                        [](R *) {
                            QList<QPair<int, QString>> list;
                            for (int usage : R::relationUsageEnumNumbers())
                                list.append({usage, R::localizedNameForRelationUsage(usage)});
                            return list;
                        },
                        {}, QStringLiteral("relationUsage"),
                        [] { return new EditPlaceTemplatesSheetRelationUsageCellView; }});
    }
    return columns;
}

// Creates the controller and the whole view tree in code. With a foreign name it returns false
// before anything is created. The connections come at the end because they need the finished
// widgets, their menus and their selection models.
bool EditTemplatesSheetBase::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    // Both branches are converted to a pointer to the base class, since the conditional operator
    // needs one common type and the two concrete controllers are unrelated to each other.
    m_controller = m_kind == TemplateKind::Source
                       ? std::unique_ptr<EditTemplatesController>(std::make_unique<EditSourceTemplatesController>(m_context))
                       : std::unique_ptr<EditTemplatesController>(std::make_unique<EditPlaceTemplatesController>(m_context));
    // Registered before start() is called in sheetWillAppear(), so updates sent from then on reach
    // the sheet. Both sheetWillClose() and teardown() take the registration back.
    m_controller->addDelegate(this);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    // Stretch 3 here against 2 for the citations below gives the upper part about three fifths of
    // the height that can be shared out.
    layout->addLayout(top, 3);

    // Left: the templates.
    auto *listColumn = new QVBoxLayout;
    m_templatesTable = new AquaSelectionInfoTableView(content);
    // The table is the model's parent, so the model goes with it. m_templatesModel is therefore
    // tested before use in the callbacks and in teardown.
    m_templatesModel = new TemplatesListModel(m_templatesTable);
    m_templatesTable->setModel(m_templatesModel);
    TemplateSheetTables::configureList(m_templatesTable);
    // One cell view per row shows the name, the use count and the flag.
    m_templatesTable->setColumnHidden(1, true);
    // The kind is copied into the factory under its own name, so the factory does not depend on
    // the sheet when it creates cell views.
    TemplateSheetCellViews::install(m_templatesTable, 0, [source = m_kind == TemplateKind::Source]() -> TemplateSheetCellView * {
        if (source)
            return new EditSourceTemplatesSheetTemplateCellView;
        return new EditPlaceTemplatesSheetTemplateCellView;
    }, TemplateSheetCellViews::Rows::All);
    listColumn->addWidget(m_templatesTable, 1);
    m_noTemplatesLabel = new QLabel(L10n::app(m_kind == TemplateKind::Source ? "_EditSourceTemplatesSheet_NoTemplates"
                                                                            : "_EditPlaceTemplatesSheet_NoTemplates"),
                                    content);
    m_noTemplatesLabel->setWordWrap(true);
    m_noTemplatesLabel->setEnabled(false);
    listColumn->addWidget(m_noTemplatesLabel);
    auto *templateButtons = new QHBoxLayout;
    m_addTemplateButton = new QPushButton(QStringLiteral("+"), content);
    m_removeTemplateButton = new QPushButton(QStringLiteral("−"), content);
    // data() turns the guarded pointers into plain ones, which the loop needs for its list of
    // buttons.
    for (QPushButton *button : {m_addTemplateButton.data(), m_removeTemplateButton.data()}) {
        button->setFixedWidth(32);
        // In a dialog, Return can press an auto-default button. With this off, confirming a name
        // with Return does not also add or remove a template.
        button->setAutoDefault(false);
        templateButtons->addWidget(button);
    }
    m_mergeButton = new QToolButton(content);
    m_mergeButton->setText(L10n::app("_EditTemplatesSheet_MergeButton"));
    m_mergeButton->setPopupMode(QToolButton::InstantPopup);
    // Starts empty and is filled on aboutToShow, so the entries match the templates at the moment
    // the menu opens.
    m_mergeButton->setMenu(new QMenu(m_mergeButton));
    templateButtons->addWidget(m_mergeButton);
    templateButtons->addStretch(1);
    listColumn->addLayout(templateButtons);
    top->addLayout(listColumn, 2);

    // Right: the selected template.
    m_templateContainer = new QWidget(content);
    auto *templateLayout = new QVBoxLayout(m_templateContainer);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    m_templateName = new QLineEdit(m_templateContainer);
    form->addRow(L10n::app("_EditTemplatesSheet_Name"), m_templateName);
    auto *flags = new QHBoxLayout;
    m_defaultCheckbox = new QCheckBox(L10n::app("_EditTemplatesSheet_Default"), m_templateContainer);
    m_favoriteCheckbox = new QCheckBox(L10n::app("_EditTemplatesSheet_Favorite"), m_templateContainer);
    flags->addWidget(m_defaultCheckbox);
    flags->addWidget(m_favoriteCheckbox);
    flags->addStretch(1);
    form->addRow(QString(), flags);
    // Source templates have no country. m_countryPopup stays null for them, and the code that uses
    // it has to allow for that.
    if (m_kind == TemplateKind::Place) {
        m_countryPopup = new QComboBox(m_templateContainer);
        buildCountryMenu();
        form->addRow(L10n::app("_EditTemplatesSheet_Country"), m_countryPopup);
    }
    templateLayout->addLayout(form);
    if (m_kind == TemplateKind::Source)
        m_keysTable = new EditSourceTemplatesSheetKeyTableView(m_templateContainer);
    else
        m_keysTable = new EditPlaceTemplatesSheetKeyTableView(m_templateContainer);
    m_keysModel = new TemplateKeyRelationsModel(keyColumns(), m_keysTable);
    TemplateSheetTables::configure(m_keysTable, m_keysModel);
    // A dragged row is passed on as a new position; the handler leaves the model's own list alone,
    // and the controller decides on the order.
    m_keysModel->setMoveHandler([this](BaseTemplateKeyRelation *relation, int row) {
        if (m_controller)
            m_controller->orderTemplateKeyRelationToIndex(relation, row);
    });
    m_keysTable->setColumnWidth(0, 28);
    m_keysTable->setColumnWidth(1, 200);
    m_keysTable->setColumnWidth(2, 80);
    // Column 3 is the title check for sources and the usage for places. The date column, number 4,
    // exists for sources and gets no width here.
    m_keysTable->setColumnWidth(3, 110);
    templateLayout->addWidget(m_keysTable, 1);
    auto *keyButtons = new QHBoxLayout;
    m_addKeyButton = new QToolButton(m_templateContainer);
    m_addKeyButton->setText(QStringLiteral("+"));
    m_addKeyButton->setPopupMode(QToolButton::InstantPopup);
    m_addKeyButton->setMenu(new QMenu(m_addKeyButton));
    m_removeKeyButton = new QPushButton(QStringLiteral("−"), m_templateContainer);
    m_removeKeyButton->setFixedWidth(32);
    m_removeKeyButton->setAutoDefault(false);
    m_manageKeysButton = new QPushButton(L10n::app("_EditTemplatesSheet_ManageKeys"), m_templateContainer);
    m_manageKeysButton->setAutoDefault(false);
    keyButtons->addWidget(m_addKeyButton);
    keyButtons->addWidget(m_removeKeyButton);
    keyButtons->addStretch(1);
    keyButtons->addWidget(m_manageKeysButton);
    templateLayout->addLayout(keyButtons);
    top->addWidget(m_templateContainer, 3);

    // Below: one citation view per mode.
    auto *citations = new QHBoxLayout;
    // Each pair is a mode number for the citation view and the title of its box. The order is that
    // on screen: for places the modes run 1, 2, 0, so a view's position in m_citationsViews is not
    // its mode.
    const QList<QPair<int, const char *>> modes =
        m_kind == TemplateKind::Source
            ? QList<QPair<int, const char *>>{{0, "_EditSourceTemplatesSheet_ShortCitations"},
                                              {1, "_EditSourceTemplatesSheet_LongCitations"}}
            : QList<QPair<int, const char *>>{{1, "_EditPlaceTemplatesSheet_VeryShortCitations"},
                                              {2, "_EditPlaceTemplatesSheet_ShortCitations"},
                                              {0, "_EditPlaceTemplatesSheet_NormalCitations"}};
    for (const auto &[mode, title] : modes) {
        auto *box = new QGroupBox(L10n::app(title), content);
        EditTemplatesSheetCitationsViewBase *view = nullptr;
        if (m_kind == TemplateKind::Source)
            view = new EditSourceTemplatesSheetCitationsView(box, this, mode);
        else
            view = new EditPlaceTemplatesSheetCitationsView(box, this, mode);
        m_citationsViews << view;
        citations->addWidget(box);
    }
    layout->addLayout(citations, 2);
    setContentView(content);
    content->resize(1053, 560);

    setBottomBarContentView(TemplateSheetTables::closeBar(this, 1053));

    connect(m_addTemplateButton, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->addNewTemplate();
    });
    connect(m_removeTemplateButton, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->removeSelectedTemplateWithCompletionHandler();
    });
    connect(m_mergeButton->menu(), &QMenu::aboutToShow, this, [this] { mergeTemplatePopupButtonWillPopUp(); });
    connect(m_addKeyButton->menu(), &QMenu::aboutToShow, this, [this] { addTemplateKeyPopupButtonWillPopUp(); });
    connect(m_removeKeyButton, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->removeSelectedTemplateKeyRelation();
    });
    connect(m_manageKeysButton, &QPushButton::clicked, this, [this] { manageTemplateKeysButton(m_manageKeysButton); });
    // editingFinished comes on Return and when the field loses the focus, so the name is stored
    // once per edit and not at each keystroke.
    connect(m_templateName, &QLineEdit::editingFinished, this, [this] { templateNameChanged(); });
    // clicked, not toggled: showSelectedTemplate() sets the check marks from code, which emits
    // toggled but not clicked. With toggled, merely selecting another template would write its
    // flags back.
    connect(m_defaultCheckbox, &QCheckBox::clicked, this, [this](bool on) {
        if (m_controller)
            m_controller->setSelectedTemplateAsDefault(on);
    });
    connect(m_favoriteCheckbox, &QCheckBox::clicked, this, [this](bool on) {
        if (m_controller)
            m_controller->setFavoriteOfSelectedTemplate(on);
    });
    // activated reports the user's choice and is silent on setCurrentIndex(), so showing a
    // template's country does not store it again.
    if (m_countryPopup)
        connect(m_countryPopup, &QComboBox::activated, this,
                [this](int index) { countryIdentifierTemplatePopupButonChanged(index); });
    // Connected after setModel(), because a view gets a new selection model with each model and a
    // connection to the former one would hear nothing.
    connect(m_templatesTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing || !m_controller)
            return;
        // The first selected row decides; with no row selected the controller is told null, which
        // leads to the empty state. The row is looked up in the model's own list, the one the user
        // sees.
        const QModelIndexList rows = m_templatesTable->selectionModel()->selectedRows();
        m_controller->setSelectedTemplate(rows.isEmpty() ? nullptr
                                                         : m_templatesModel->templates().value(rows.first().row()));
    });
    // The same pattern for the keys: the guard stops the echo of syncKeySelection(), and an empty
    // selection becomes a null relation.
    connect(m_keysTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing || !m_controller)
            return;
        const QModelIndexList rows = m_keysTable->selectionModel()->selectedRows();
        m_controller->setSelectedTemplateKeyRelation(rows.isEmpty() ? nullptr
                                                                    : m_keysModel->relationAtRow(rows.first().row()));
    });
    return true;
}

// Gives a fresh list without the views that are already gone. Callers can loop over it while the
// views are torn down or m_citationsViews is changed.
QList<EditTemplatesSheetCitationsViewBase *> EditTemplatesSheetBase::citationsViews() const
{
    QList<EditTemplatesSheetCitationsViewBase *> views;
    for (const auto &view : m_citationsViews)
        if (view)
            views << view;
    return views;
}

void EditTemplatesSheetBase::buildCountryMenu()
{
    if (!m_countryPopup)
        return;
    // Countries by their ISO code, titled in the language of the program, sorted by title, each
    // with its flag where there is one.
    const auto *countries = CountryInformationController::sharedCountryInformationController();
    QList<QPair<QString, QString>> entries;
    for (const QString &code : countries->allAvailableCountryIdentifiers()) {
        // A code without a title in the current language is left out, since it would appear as a
        // blank entry.
        const QString title = countries->localizedCountryNameFromCountryIdentifier(code);
        if (!title.isEmpty())
            entries.append({title, code});
    }
    // Compares as the user's locale does, so that accented names land where readers expect them:
    // in German, Österreich belongs near O and not after Z.
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    m_countryPopup->clear();
    m_countryPopup->setIconSize(QSize(16, 12));
    // Index 0 carries no code, so choosing it yields an empty string. showSelectedTemplate()
    // relies on this position when a template has no country or an unlisted one.
    m_countryPopup->addItem(L10n::core(QStringLiteral("_Common_None"), QStringLiteral("CoreCommon")));
    // The separator takes up index 1, which puts the first country at index 2. Countries are
    // therefore looked up by their code, not by their place in the sorted list.
    m_countryPopup->insertSeparator(1);
    const qreal ratio = m_countryPopup->devicePixelRatioF();
    for (const auto &[title, code] : entries)
        m_countryPopup->addItem(countryFlagIcon(code, ratio), title, code);
}

// Starts the controller and picks the first selection: the context's default template for this
// kind, else the first one in the list, else none. Without a controller, that is before
// loadNibNamed(), it does nothing.
void EditTemplatesSheetBase::sheetWillAppear()
{
    if (!m_controller)
        return;
    // Comes before the selection, because the fallback below reads the controller's template list.
    m_controller->start();
    BaseTemplate *selected = !m_context                       ? nullptr
                             : m_kind == TemplateKind::Source ? m_context->defaultSourceTemplateOrReplacementIfNotSet(false)
                                                              : m_context->defaultPlaceTemplateOrReplacementIfNotSet(false);
    if (!selected && !m_controller->templatesToDisplay().isEmpty())
        selected = m_controller->templatesToDisplay().front();
    m_controller->setSelectedTemplate(selected);
    // Also with nothing to select: the sheet shows its empty state.
    showSelectedTemplate();
    updateKeyButtons();
}

void EditTemplatesSheetBase::sheetWillClose()
{
    // No callback reaches a closing sheet, and its tables let go of the database's objects.
    if (m_controller)
        m_controller->removeDelegate(this);
    // teardown() goes through the remaining views again, so a view can receive this call twice.
    for (EditTemplatesSheetCitationsViewBase *view : citationsViews())
        view->teardown();
    if (m_keysModel)
        m_keysModel->setRelations({});
    if (m_templatesModel)
        m_templatesModel->setTemplates({});
}

void EditTemplatesSheetBase::editTemplatesControllerDidUpdateTemplatesToDisplay(EditTemplatesController *)
{
    if (!m_templatesModel || !m_controller)
        return;
    // The reset disturbs the table's selection. Without the flag, a selection change during it
    // could reach the controller as the user clearing the choice.
    m_syncing = true;
    m_templatesModel->setTemplates(m_controller->templatesToDisplay());
    m_syncing = false;
    // The reset has dropped the selected row; it is found again by the template the controller
    // still holds, even if its position has changed.
    syncTemplateSelection();
    updateTemplateButtons();
    // isHidden() tells whether the container itself was hidden, whereas isVisible() would also be
    // false while the whole sheet is not yet on screen. The label needs both conditions: no
    // template selected and an empty list.
    if (m_noTemplatesLabel && m_templateContainer)
        m_noTemplatesLabel->setVisible(m_templateContainer->isHidden() && m_controller->templatesToDisplay().isEmpty());
}

void EditTemplatesSheetBase::editTemplatesControllerDidChangeSelectedTemplate(EditTemplatesController *, BaseTemplate *)
{
    syncTemplateSelection();
    showSelectedTemplate();
}

// Fills the detail fields from the controller's selected template, or clears and hides them when
// there is none. It writes nothing back, because the widgets' connected signals do not fire on
// changes made from code.
void EditTemplatesSheetBase::showSelectedTemplate()
{
    BaseTemplate *selected = m_controller ? m_controller->selectedTemplate() : nullptr;
    if (m_templateName)
        m_templateName->setText(selected ? selected->nameToDisplay() : QString());
    if (m_defaultCheckbox)
        m_defaultCheckbox->setChecked(selected && selected->isDefaultTemplate());
    if (m_favoriteCheckbox)
        m_favoriteCheckbox->setChecked(selected && selected->isFavoriteTemplate());
    if (m_countryPopup) {
        const QString country = selected ? selected->countryIdentifier() : QString();
        // A country that is empty or not in the menu gives -1, which the next line turns into
        // index 0, the entry for none. A code found at index 7 is shown as 7.
        const int found = country.isEmpty() ? -1 : m_countryPopup->findData(country);
        m_countryPopup->setCurrentIndex(found < 0 ? 0 : found);
    }
    updateTemplateButtons();
    if (m_templateContainer)
        m_templateContainer->setHidden(!selected);
    // This asks the context, not the displayed list: the label appears when nothing is selected
    // and the database holds no template of this kind. Without a context it stays hidden.
    if (m_noTemplatesLabel)
        m_noTemplatesLabel->setVisible(!selected && m_context && !(m_kind == TemplateKind::Source
                                                                      ? m_context->anySourceTemplateInContext()
                                                                      : m_context->anyPlaceTemplateInContext()));
}

// Makes the table show the controller's selection, never the reverse. m_syncing has to be reset at
// the end on both branches, or later clicks in the list would be ignored.
void EditTemplatesSheetBase::syncTemplateSelection()
{
    if (!m_templatesTable || !m_templatesModel || !m_controller || !m_templatesTable->selectionModel())
        return;
    m_syncing = true;
    // -1 when nothing is selected or the selected template is not displayed; the table's selection
    // is then cleared.
    const int row = int(m_templatesModel->templates().indexOf(m_controller->selectedTemplate()));
    QItemSelectionModel *selection = m_templatesTable->selectionModel();
    if (row < 0) {
        selection->clearSelection();
    } else {
        // The Rows flag extends the selection to the hidden second column. selectedRows() counts a
        // row only if all of it is selected.
        selection->select(m_templatesModel->index(row, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The row and a margin around it come into view.
        const QRect rect = m_templatesTable->visualRect(m_templatesModel->index(row, 0));
        // A null rectangle means the view has no visible place for the row, so there is nothing to
        // scroll to.
        if (!rect.isNull()) {
            QScrollBar *bar = m_templatesTable->verticalScrollBar();
            const int top = rect.top() - ScrollMargin;
            const int bottom = rect.bottom() + ScrollMargin;
            const int height = m_templatesTable->viewport()->height();
            // The rectangle is relative to the viewport. With a margin of 20, a row starting at
            // -10 gives top = -30 and the bar goes back by 30; a row ending at 290 in a viewport
            // 300 high gives bottom = 310 and the bar goes forward by 10. The bar keeps the value
            // within its range at the first and last rows. If both edges stick out, the top wins.
            if (top < 0)
                bar->setValue(bar->value() + top);
            else if (bottom > height)
                bar->setValue(bar->value() + bottom - height);
        }
    }
    m_syncing = false;
}

// Refills the key table and restores its selection in the same order as for the templates: reset
// under the flag, then selection, then buttons.
void EditTemplatesSheetBase::editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(EditTemplatesController *)
{
    if (!m_keysModel || !m_controller)
        return;
    m_syncing = true;
    m_keysModel->setRelations(m_controller->templateKeyRelationsToDisplay());
    m_syncing = false;
    syncKeySelection();
    updateKeyButtons();
    // Counts and the default mark change with the relations and the sources.
    if (m_templatesModel && m_templatesModel->rowCount() > 0)
        emit m_templatesModel->dataChanged(m_templatesModel->index(0, 0),
                                           m_templatesModel->index(m_templatesModel->rowCount() - 1, 1));
}

void EditTemplatesSheetBase::editTemplatesControllerDidChangeSelectedTemplateKeyRelation(EditTemplatesController *,
                                                                                     BaseTemplateKeyRelation *)
{
    // The relation passed in is ignored and the controller's current one is read instead, so both
    // key callbacks end in the same state.
    syncKeySelection();
    updateKeyButtons();
}

void EditTemplatesSheetBase::syncKeySelection()
{
    if (!m_keysTable || !m_keysModel || !m_controller)
        return;
    // Selecting a row here emits selectionChanged, whose handler would otherwise call the
    // controller again from within its own callback.
    m_syncing = true;
    TemplateSheetTables::selectRelation(m_keysTable, m_keysModel, m_controller->selectedTemplateKeyRelation());
    m_syncing = false;
}

void EditTemplatesSheetBase::updateTemplateButtons()
{
    const bool writable = m_controller && m_controller->canEdit();
    if (m_addTemplateButton)
        m_addTemplateButton->setEnabled(writable);
    // Removal has its own rule in the controller, so it is asked directly and canEdit() is not
    // tested here.
    if (m_removeTemplateButton)
        m_removeTemplateButton->setEnabled(m_controller && m_controller->canRemoveSelectedTemplate());
    // Merging needs a second template: with one in the list the button stays off, with two it can
    // be used. Testing writable first also keeps a null controller from being called.
    if (m_mergeButton)
        m_mergeButton->setEnabled(writable && m_controller->selectedTemplate()
                                  && m_controller->templatesToDisplay().size() > 1);
    // The element type is spelled out because the guarded pointers are of different classes. Null
    // entries are skipped, such as the country menu in the sheet for sources.
    for (QWidget *w : std::initializer_list<QWidget *>{m_templateName, m_defaultCheckbox, m_favoriteCheckbox,
                                                       m_countryPopup, m_manageKeysButton})
        if (w)
            w->setEnabled(writable);
}

void EditTemplatesSheetBase::updateKeyButtons()
{
    BaseTemplate *selected = m_controller ? m_controller->selectedTemplate() : nullptr;
    const bool writable = m_controller && m_controller->canEdit();
    // Goes off as well when the template already has every key it could take, so the menu does not
    // open with a heading alone.
    if (m_addKeyButton)
        m_addKeyButton->setEnabled(writable && selected
                                   && !selected->availableTemplateKeysToAddToSelectedTemplate().isEmpty());
    if (m_removeKeyButton)
        m_removeKeyButton->setEnabled(m_controller && m_controller->canRemoveSelectedTemplateKeyRelation());
}

void EditTemplatesSheetBase::addTemplateKeyPopupButtonWillPopUp()
{
    if (!m_addKeyButton || !m_addKeyButton->menu() || !m_controller)
        return;
    QMenu *menu = m_addKeyButton->menu();
    // Clearing deletes the actions the menu owns, and their connections with them, so entries from
    // an earlier opening cannot fire.
    menu->clear();
    QAction *title = menu->addAction(L10n::app("_EditTemplatesSheet_AddKeyMenuTitle"));
    // Disabled, so that it serves as a heading and cannot be chosen.
    title->setEnabled(false);
    BaseTemplate *selected = m_controller->selectedTemplate();
    if (!selected)
        return;
    for (BaseTemplateKey *key : selected->availableTemplateKeysToAddToSelectedTemplate()) {
        QAction *item = menu->addAction(m_kind == TemplateKind::Source ? key->nameToDisplay()
                                                                      : key->combinedNameToDisplay());
        // The key is fixed when the menu opens, but the receiving template is whichever one the
        // controller has selected when the entry is chosen.
        connect(item, &QAction::triggered, this, [this, key] {
            if (m_controller)
                m_controller->addTemplateKeyToSelectedTemplate(key);
        });
    }
}

void EditTemplatesSheetBase::mergeTemplatePopupButtonWillPopUp()
{
    if (!m_mergeButton || !m_mergeButton->menu() || !m_controller)
        return;
    QMenu *menu = m_mergeButton->menu();
    menu->clear();
    QAction *title = menu->addAction(L10n::app("_EditTemplatesSheet_MergeMenuTitle"));
    title->setEnabled(false);
    // The selected template is the one that remains; it is noted when the menu opens and used even
    // if the selection has changed by the time an entry is chosen.
    BaseTemplate *survivor = m_controller->selectedTemplate();
    for (BaseTemplate *other : m_controller->mergeableTemplatesForTemplate(survivor)) {
        QAction *item = menu->addAction(other->nameToDisplay());
        connect(item, &QAction::triggered, this, [this, survivor, other] {
            // Looks again whether the other template is still listed, since the list may have
            // changed while the menu was open. contains() compares pointers and does not touch the
            // object.
            if (m_controller && m_controller->templatesToDisplay().contains(other))
                m_controller->mergeSurvivingTemplateWithOtherTemplate(survivor, other);
        });
    }
}

void EditTemplatesSheetBase::templateNameChanged()
{
    if (!m_controller || !m_templateName || !m_controller->selectedTemplate())
        return;
    // A refused name makes the field return to the name the template still has, so the sheet does
    // not show a text that was not stored.
    if (!m_controller->setNameOfSelectedTemplate(m_templateName->text()))
        m_templateName->setText(m_controller->selectedTemplate()->nameToDisplay());
}

void EditTemplatesSheetBase::countryIdentifierTemplatePopupButonChanged(int index)
{
    if (!m_controller || !m_countryPopup || index < 0)
        return;
    // The entry for none has no data, so its string is empty and the template's country is
    // cleared.
    m_controller->setCountryIdentifierOfSelectedTemplate(m_countryPopup->itemData(index).toString());
}

void EditTemplatesSheetBase::manageTemplateKeysButton(QObject *)
{
    // sheet() is the window the key sheet is attached to, so nothing can open before this sheet
    // has one.
    if (!m_context || !sheet())
        return;
    std::shared_ptr<BaseSheet> keys;
    if (m_kind == TemplateKind::Source)
        keys = std::make_shared<EditSourceTemplateKeysSheet>(m_context);
    else
        keys = std::make_shared<EditPlaceTemplateKeysSheet>(m_context);
    // Keeps the key sheet alive after this method returns and lets teardown() reach it. Opening it
    // another time replaces the earlier one.
    m_keysSheet = keys;
    // A sheet on the sheet.
    keys->openAsSheetModalForWindow(sheet());
}

bool EditTemplatesSheetBase::editTemplatesControllerWantsToAskQuestion(EditTemplatesController *,
                                                                      const Question &question,
                                                                      std::function<void(int)> completion)
{
    // The question arrives by reference and may be gone before the user answers. The copy is
    // shared with the callback, which keeps it alive as long as the presentation holds on to that
    // callback.
    auto shown = std::make_shared<Question>(question);
    QuestionPresentationHelper::showQuestion(shown.get(), sheet(), [shown, completion](int answer) {
        if (completion)
            completion(answer);
    });
    // Returned whatever the answer is; the answer itself travels through completion.
    return true;
}

void EditTemplatesSheetBase::close(QObject *sender)
{
    // Taking the focus away makes a name field that is being edited emit editingFinished, so the
    // name is stored while the controller is still connected. After the close it would be lost.
    if (sheet() && sheet()->focusWidget())
        sheet()->focusWidget()->clearFocus();
    BaseSheet::close(sender);
}

// Releases everything in dependency order: the key sheet on top, the citation views, the
// controller's callbacks, the models' contents, then the tables and the base sheet. The controller
// object is destroyed near the end, so the parts torn down before it do not meet a dangling
// pointer.
void EditTemplatesSheetBase::teardown()
{
    if (m_tornDownTemplates)
        return;
    // Set before the work starts, so a call that comes back here during the teardown, or later
    // from the destructor, returns at once.
    m_tornDownTemplates = true;
    if (m_keysSheet)
        m_keysSheet->teardown();
    m_keysSheet.reset();
    for (EditTemplatesSheetCitationsViewBase *view : citationsViews())
        view->teardown();
    m_citationsViews.clear();
    if (m_controller) {
        // Removed before the controller's own teardown, so changes it reports while ending do not
        // reach a half-dismantled sheet.
        m_controller->removeDelegate(this);
        m_controller->teardown();
    }
    // The models give up their pointers to relations and templates before the tables are torn
    // down. The tests are needed because the widgets, and the models they own, may be gone
    // already.
    if (m_keysModel)
        m_keysModel->setRelations({});
    if (m_templatesModel)
        m_templatesModel->setTemplates({});
    if (m_keysTable)
        m_keysTable->teardown();
    if (m_templatesTable)
        m_templatesTable->teardown();
    BaseSheet::teardown();
    m_controller.reset();
    // With the context null, manageTemplateKeysButton() returns early and showSelectedTemplate()
    // no longer queries the database.
    m_context = nullptr;
}
