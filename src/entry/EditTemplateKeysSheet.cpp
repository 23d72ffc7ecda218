/*
 * Shows the keys of source or place templates in a table beside a small form for the selected key.
 * The controller owns the selection and carries out the edits; the table model is a snapshot of
 * its keys, refilled when it reports a change. User input goes from widget to controller, and the
 * delegate calls bring the result back to table, buttons and fields. A flag separates selections
 * made by code from those made by the user. On closing, the delegate is detached before the model
 * is emptied, and the controller is destroyed last.
 */
#include "EditTemplateKeysSheet.h"

#include "TemplateSheetCellViews.h"
#include "TemplateSheetTables.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// The kind is copied, so the columns stay the same after the controller pointer is dropped. With
// no controller the model takes the source layout and has no rows.
TemplateKeysTableModel::TemplateKeysTableModel(EditTemplateKeysController *controller, QObject *parent)
    : QAbstractTableModel(parent)
    , m_controller(controller)
    , m_kind(controller ? controller->kind() : TemplateKind::Source)
{
}

void TemplateKeysTableModel::teardown()
{
    // Without a controller, reload leaves an empty list, so no pointer to a key remains in the
    // model.
    m_controller = nullptr;
    reload();
}

// Source keys have four columns and place keys three, without the type. The order also matters to
// sheetWillAppear, which sets widths by position.
QStringList TemplateKeysTableModel::columnIdentifiers() const
{
    if (m_kind == TemplateKind::Source)
        return {QStringLiteral("name"), QStringLiteral("gedcom"), QStringLiteral("type"), QStringLiteral("entries")};
    return {QStringLiteral("name"), QStringLiteral("gedcom"), QStringLiteral("entries")};
}

// Gives 2 for source keys and -1 for place keys. No valid index has column -1, so the tests in
// flags and setData fail for place keys without asking for the kind.
int TemplateKeysTableModel::typeColumn() const
{
    return int(columnIdentifiers().indexOf(QStringLiteral("type")));
}

void TemplateKeysTableModel::reload()
{
    beginResetModel();
    m_keys = m_controller ? m_controller->templateKeysToDisplay() : QList<BaseTemplateKey *>();
    // The entry counts are taken once per reload and then served from this map, so that painting a
    // row doesn't count again. They are as old as the last reload.
    m_entries.clear();
    for (BaseTemplateKey *key : m_keys)
        m_entries.insert(key, key->countOfKeyValues());
    endResetModel();
}

int TemplateKeysTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int TemplateKeysTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant TemplateKeysTableModel::data(const QModelIndex &index, int role) const
{
    BaseTemplateKey *key = keyAtRow(index.row());
    // Between the deletion of a key and the next reload its row still exists; it shows as empty.
    if (!key || key->isDeleted())
        return {};
    const QString column = columnIdentifiers().value(index.column());
    // Answered for every column, since the cell views find their object through this role.
    if (role == TemplateSheetCellView::RepresentedObjectRole)
        return QVariant::fromValue<BaseObject *>(key);
    if (column == QLatin1String("type")) {
        if (role == TemplateSheetCellView::RepresentedKeyRole)
            return QStringLiteral("type");
        if (role == Qt::EditRole)
            return key->type();
        if (role == Qt::DisplayRole)
            return BaseTemplateKey::localizedNameForType(key->type());
        // Each choice is a pair of type number and localized name. The number is what setData
        // later expects back, the name is what the user reads.
        if (role == TemplateSheetCellView::ChoicesRole) {
            QVariantList list;
            for (int type : BaseTemplateKey::typeEnumNumbers())
                list << QVariant::fromValue(QVariantList{type, BaseTemplateKey::localizedNameForType(type)});
            return list;
        }
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    if (column == QLatin1String("name"))
        return key->combinedNameToDisplay();
    if (column == QLatin1String("gedcom"))
        return key->gedcomTag();
    if (column == QLatin1String("entries"))
        return QString::number(m_entries.value(key));
    return QString();
}

// Only the type can be changed in the table; name and tag are edited in the form. The controller
// makes the change, so the model's own list isn't touched here.
bool TemplateKeysTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    BaseTemplateKey *key = keyAtRow(index.row());
    if (!key || role != Qt::EditRole || index.column() != typeColumn() || !m_controller)
        return false;
    m_controller->setTypeOfKey(key, value.toInt());
    return true;
}

QVariant TemplateKeysTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // An unknown section gives an empty string and so no header. Otherwise the identifier
    // completes the text key: section 1 gives _EditTemplateKeysSheet_Column_gedcom.
    const QString column = columnIdentifiers().value(section);
    if (column.isEmpty())
        return {};
    return L10n::app(QStringLiteral("_EditTemplateKeysSheet_Column_") + column);
}

Qt::ItemFlags TemplateKeysTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == typeColumn() && m_controller && m_controller->canEdit())
        flags |= Qt::ItemIsEditable;
    return flags;
}

EditTemplateKeysSheetBase::EditTemplateKeysSheetBase(ManagedObjectContext *context, TemplateKind kind,
                                                     QObject *parent)
    : BaseSheet(parent)
    , m_kind(kind)
    , m_controller(std::make_unique<EditTemplateKeysController>(context, kind))
{
    // The constructor only connects the two; the controller is started in sheetWillAppear, when
    // the widgets exist.
    m_controller->setDelegate(this);
}

EditTemplateKeysSheetBase::~EditTemplateKeysSheetBase()
{
    teardown();
}

QString EditTemplateKeysSheetBase::nibName() const
{
    return m_kind == TemplateKind::Source ? QStringLiteral("EditSourceTemplateKeysSheet")
                                          : QStringLiteral("EditPlaceTemplateKeysSheet");
}

QString EditTemplateKeysSheetBase::titleForHeader() const
{
    return L10n::app(m_kind == TemplateKind::Source ? "_EditSourceTemplateKeysSheet_Title"
                                                    : "_EditPlaceTemplateKeysSheet_Title");
}

bool EditTemplateKeysSheetBase::loadNibNamed(const QString &name)
{
    // The controller is null after teardown, and then no content can be built.
    if (name != nibName() || !m_controller)
        return false;
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);

    auto *listColumn = new QVBoxLayout;
    m_table = new AquaSelectionInfoTableView(content);
    // The model belongs to the table but only borrows the controller, which is why teardown
    // empties the model before the controller is destroyed.
    m_model = new TemplateKeysTableModel(m_controller.get(), m_table);
    m_table->setModel(m_model);
    TemplateSheetTables::configureList(m_table);
    // Place keys have no type column, so no cell view is installed for them.
    if (m_model->typeColumn() >= 0)
        TemplateSheetCellViews::install(m_table, m_model->typeColumn(),
                                        [] { return new EditSourceTemplateKeysSheetTypeCellView; });
    listColumn->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    m_addButton = new QPushButton(QStringLiteral("+"), content);
    m_removeButton = new QPushButton(QStringLiteral("−"), content);
    for (QPushButton *button : {m_addButton.data(), m_removeButton.data()}) {
        button->setFixedWidth(32);
        // Otherwise Return in a text field could press one of these buttons, because push buttons
        // in a dialog are auto-default.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_mergeButton = new QToolButton(content);
    m_mergeButton->setText(L10n::app("_EditTemplateKeysSheet_MergeButton"));
    m_mergeButton->setPopupMode(QToolButton::InstantPopup);
    auto *mergeMenu = new QMenu(m_mergeButton);
    m_mergeButton->setMenu(mergeMenu);
    // The menu is filled each time it opens, since its entries depend on the selected key and on
    // the keys present at that moment.
    connect(mergeMenu, &QMenu::aboutToShow, this, [this] { mergeTemplateKeyPopupButtonWillPopUp(); });
    buttons->addWidget(m_mergeButton);
    buttons->addStretch(1);
    listColumn->addLayout(buttons);
    layout->addLayout(listColumn, 3);

    m_container = new QWidget(content);
    auto *form = new QFormLayout(m_container);
    form->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_container);
    form->addRow(L10n::app(m_kind == TemplateKind::Source ? "_EditTemplateKeysSheet_Name"
                                                          : "_EditTemplateKeysSheet_LocalName"),
                 m_nameField);
    if (m_kind == TemplateKind::Place) {
        m_internationalField = new QLineEdit(m_container);
        form->addRow(L10n::app("_EditTemplateKeysSheet_InternationalName"), m_internationalField);
        connect(m_internationalField, &QLineEdit::editingFinished, this, [this] { internationalNameChanged(); });
    }
    m_gedcomField = new QLineEdit(m_container);
    // This limits just the length while typing; whether the tag is accepted is decided by the
    // controller when the edit ends.
    m_gedcomField->setMaxLength(31);
    form->addRow(L10n::app("_EditTemplateKeysSheet_GedcomTag"), m_gedcomField);
    auto *rule = new QLabel(L10n::app("_EditTemplateKeysSheet_GedcomTagRule"), m_container);
    rule->setWordWrap(true);
    rule->setEnabled(false);
    form->addRow(QString(), rule);
    layout->addWidget(m_container, 2, Qt::AlignTop);
    setContentView(content);
    content->resize(900, 452);

    setBottomBarContentView(TemplateSheetTables::closeBar(this, 900));

    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->addNewKey();
    });
    connect(m_removeButton, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->removeSelectedKey();
    });
    // One field serves both kinds: it edits the local name of a place key and the plain name of a
    // source key.
    connect(m_nameField, &QLineEdit::editingFinished, this, [this] {
        if (m_kind == TemplateKind::Place)
            localNameChanged();
        else
            nameChanged();
    });
    connect(m_gedcomField, &QLineEdit::editingFinished, this, [this] { gedcomTagChanged(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selections made by syncSelection come from the controller and must not be sent back to
        // it.
        if (m_syncing || !m_controller || !m_model)
            return;
        const QModelIndexList rows = m_table->selectionModel()->selectedRows();
        m_controller->setSelectedTemplateKey(rows.isEmpty() ? nullptr : m_model->keyAtRow(rows.first().row()));
    });
    return true;
}

void EditTemplateKeysSheetBase::sheetWillAppear()
{
    if (m_controller)
        m_controller->start();
    // Starting the controller may already have filled the model through the delegate call; only an
    // empty model is loaded here.
    if (m_table && m_model && m_model->rowCount() == 0)
        m_model->reload();
    if (m_table) {
        // Widths go to the leading columns by position: name, tag and type for source keys, name
        // and tag for place keys. The entries column gets none here.
        const QList<int> widths = m_kind == TemplateKind::Source ? QList<int>{230, 90, 110} : QList<int>{300, 90};
        for (int column = 0; column < widths.size(); ++column)
            m_table->setColumnWidth(column, widths.at(column));
    }
    updateButtonsAndFields();
}

void EditTemplateKeysSheetBase::editTemplateKeysControllerDidUpdateTemplateKeysToDisplay(EditTemplateKeysController *)
{
    if (!m_model)
        return;
    // While the rows are replaced, a lost selection must not reach the controller as a choice of
    // no key. The flag is plain and not a counter, and syncSelection clears it at its end, so that
    // call comes after this block.
    m_syncing = true;
    m_model->reload();
    m_syncing = false;
    syncSelection();
    updateButtonsAndFields();
}

void EditTemplateKeysSheetBase::editTemplateKeysControllerDidChangeSelectedTemplateKey(EditTemplateKeysController *,
                                                                                  BaseTemplateKey *)
{
    updateButtonsAndFields();
    syncSelection();
}

void EditTemplateKeysSheetBase::syncSelection()
{
    if (!m_table || !m_model || !m_controller || !m_table->selectionModel())
        return;
    m_syncing = true;
    // A key that isn't in the list, or no key at all, gives a negative row and clears the
    // selection.
    const int row = m_model->rowOfKey(m_controller->selectedTemplateKey());
    if (row < 0)
        m_table->selectionModel()->clearSelection();
    else
        m_table->selectionModel()->select(m_model->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

// Brings buttons and fields to the controller's state, and also serves to undo refused input. It
// can be called at any time, because setText doesn't emit editingFinished and so starts no new
// edit.
void EditTemplateKeysSheetBase::updateButtonsAndFields()
{
    BaseTemplateKey *key = m_controller ? m_controller->selectedTemplateKey() : nullptr;
    const bool writable = m_controller && m_controller->canEdit();
    if (m_addButton)
        m_addButton->setEnabled(writable);
    if (m_removeButton)
        m_removeButton->setEnabled(m_controller && m_controller->canRemoveSelectedKey());
    // Merging needs a partner: with one key in the list the button stays disabled.
    if (m_mergeButton)
        m_mergeButton->setEnabled(writable && key && m_controller->templateKeysToDisplay().size() > 1);
    if (m_nameField)
        m_nameField->setText(key ? (m_kind == TemplateKind::Source ? key->nameToDisplay() : key->localName()) : QString());
    if (m_internationalField)
        m_internationalField->setText(key ? key->internationalNameToDisplay() : QString());
    if (m_gedcomField)
        m_gedcomField->setText(key ? key->gedcomTag() : QString());
    // The international field exists for place keys only, hence the null test. Read-only fields,
    // unlike disabled ones, still let their text be selected and copied.
    for (QLineEdit *field : {m_nameField.data(), m_internationalField.data(), m_gedcomField.data()})
        if (field)
            field->setReadOnly(!writable);
    // With no key selected the whole form is hidden.
    if (m_container)
        m_container->setVisible(key);
}

void EditTemplateKeysSheetBase::mergeTemplateKeyPopupButtonWillPopUp()
{
    if (!m_mergeButton || !m_mergeButton->menu() || !m_controller)
        return;
    QMenu *menu = m_mergeButton->menu();
    menu->clear();
    BaseTemplateKey *survivor = m_controller->selectedTemplateKey();
    // A disabled entry that serves as the menu's heading.
    QAction *title = menu->addAction(L10n::app("_EditTemplateKeysSheet_MergeMenuTitle"));
    title->setEnabled(false);
    for (BaseTemplateKey *other : m_controller->mergeableTemplateKeysForKey(survivor)) {
        QAction *item = menu->addAction(other->combinedNameToDisplay());
        // The surviving key is fixed when the menu opens. The other one is looked up again on the
        // click, by pointer comparison alone, so a key that has left the list is not touched.
        connect(item, &QAction::triggered, this, [this, survivor, other] {
            if (m_controller && m_controller->templateKeysToDisplay().contains(other))
                m_controller->mergeSurvivingTemplateKeyWithOtherKey(survivor, other);
        });
    }
}

void EditTemplateKeysSheetBase::nameChanged()
{
    if (!m_controller || !m_nameField || !m_controller->selectedTemplateKey())
        return;
    if (!m_controller->setNameOfSelectedKey(m_nameField->text()))
        updateButtonsAndFields(); // refused or unchanged: the field shows the stored name
}

void EditTemplateKeysSheetBase::internationalNameChanged()
{
    // Leaving the field also ends an edit when no key is selected; there is nothing to write then.
    if (!m_controller || !m_internationalField || !m_controller->selectedTemplateKey())
        return;
    if (!m_controller->setInternationalNameOfSelectedKey(m_internationalField->text()))
        updateButtonsAndFields();
}

void EditTemplateKeysSheetBase::gedcomTagChanged()
{
    if (!m_controller || !m_gedcomField || !m_controller->selectedTemplateKey())
        return;
    if (!m_controller->setGedcomTagOfSelectedKey(m_gedcomField->text())) {
        // A tag the controller doesn't take is signalled with a beep, while the name fields just
        // return to the stored text.
        QApplication::beep();
        updateButtonsAndFields(); // the stored tag again
    }
}

void EditTemplateKeysSheetBase::editTemplateKeysControllerWantsToAskQuestion(EditTemplateKeysController *,
                                                                         const Question &question,
                                                                         std::function<void(int)> completion)
{
    // The question arrives by reference and may be gone before the user answers, so a copy is
    // shown, and the callback keeps that copy alive.
    auto shown = std::make_shared<Question>(question);
    QuestionPresentationHelper::showQuestion(shown.get(), sheet(), [shown, completion](int answer) {
        if (completion)
            completion(answer);
    });
}

void EditTemplateKeysSheetBase::close(QObject *sender)
{
    // A name being typed is kept: taking the focus away ends the edit.
    if (sheet() && sheet()->focusWidget())
        sheet()->focusWidget()->clearFocus();
    // Must follow the focus change: the editingFinished handlers it sets off still need the
    // controller and the selected key.
    BaseSheet::close(sender);
}

void EditTemplateKeysSheetBase::sheetWillClose()
{
    // The table lets go of the database's objects; nothing reaches a closing sheet.
    if (m_controller)
        m_controller->setDelegate(nullptr);
    if (m_model)
        m_model->teardown();
}

void EditTemplateKeysSheetBase::teardown()
{
    // The destructor calls this again after an explicit teardown; the flag makes the second run do
    // nothing.
    if (m_tornDownKeys)
        return;
    m_tornDownKeys = true;
    if (m_controller) {
        m_controller->setDelegate(nullptr);
        m_controller->teardown();
    }
    if (m_model)
        m_model->teardown();
    if (m_table)
        m_table->teardown();
    BaseSheet::teardown();
    // Comes last, after the model has dropped its pointer to the controller. The handlers test for
    // a null controller, so a late signal ends there.
    m_controller.reset();
}
