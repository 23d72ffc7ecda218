/*
 * Shows the conclusions or notes of a person's chart entry as a table with check boxes, and below
 * it an edit section for the selected row. The shared list control builds the table and asks its
 * subclass for the row count, identifiers and texts; the model stores no rows and passes requests
 * on to the control. A check changes the list of identifiers in the configuration, while typing
 * changes the conclusion or note object itself and then announces the unchanged list. Selection
 * lives only in the table and decides which edit widgets exist, so they must be updated and laid
 * out again whenever it changes.
 */
#include "ConfigurationViewConclusionsDataControl.h"

#include "controls/AquaSelectionTableView.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConclusionsDataConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "core/configuration/NotesDataConfigurationUserInterfaceControlConfiguration.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Layout and required height both use these two values; changing them in one place only would push
// the edit section out of the reserved space.
constexpr int ListHeight = 80;
constexpr int ListGap = 8;

// Both kinds of description carry the key path of the entry but are tried one by one here. Any
// other description, or null, gives an empty path, which the caller treats as having no entry.
QString keyPathOf(const BaseConfigurationUserInterfaceControlConfiguration *description)
{
    if (auto *c = dynamic_cast<const ConclusionsDataConfigurationUserInterfaceControlConfiguration *>(description))
        return c->keyPathOfChartPersonEntryRepresentation();
    if (auto *n = dynamic_cast<const NotesDataConfigurationUserInterfaceControlConfiguration *>(description))
        return n->keyPathOfChartPersonEntryRepresentation();
    return {};
}

using Conclusion = ChartPersonEntryRepresentation::Conclusion;
using EventConclusion = ChartPersonEntryRepresentationBaseEventConclusion;
using FamilyConclusion = ChartPersonEntryRepresentationFamilyEventConclusion;
using FactConclusion = ChartPersonEntryRepresentationPersonFactConclusion;
using Pair = ConfigurationViewConclusionsDataControl::Pair;

// Indexed by the Pair value, so the order here must follow the enumeration; a new pair needs its
// key at the same position.
const char *const PairLabelKeys[] = {"_Common_Type",        "_Common_Date",  "_Common_Age",
                                     "_Common_Place",       "_Common_Description",
                                     "_Common_Cause",       "_Common_Partner", "_Common_Value"};

// Decides which rows the edit section has for a conclusion. A person fact gets type and value; a
// person event gets type, date, age, place, description and cause; a family event gets those six
// and the partner.
bool kindShowsPair(const Conclusion &conclusion, Pair pair)
{
    const auto kind = conclusion->kind();
    const bool event = kind == ChartPersonEntryRepresentationConclusion::PersonEventKind
                       || kind == ChartPersonEntryRepresentationConclusion::FamilyEventKind;
    switch (pair) {
    case ConfigurationViewConclusionsDataControl::TypePair:
        return true;
    case ConfigurationViewConclusionsDataControl::PartnerPair:
        return kind == ChartPersonEntryRepresentationConclusion::FamilyEventKind;
    case ConfigurationViewConclusionsDataControl::ValuePair:
        return kind == ChartPersonEntryRepresentationConclusion::PersonFactKind;
    default:
        return event;
    }
}

// Reads one pair through the subclass that holds it. A pair that the conclusion does not have
// gives an empty string, because the cast yields null.
QString textOfPair(const Conclusion &conclusion, Pair pair)
{
    auto *event = dynamic_cast<EventConclusion *>(conclusion.get());
    switch (pair) {
    case ConfigurationViewConclusionsDataControl::TypePair:
        return conclusion->localizedTypeString();
    case ConfigurationViewConclusionsDataControl::DatePair:
        return event ? event->dateString() : QString();
    case ConfigurationViewConclusionsDataControl::AgePair:
        return event ? event->ageStringAtEvent() : QString();
    case ConfigurationViewConclusionsDataControl::PlacePair:
        return event ? event->locationString() : QString();
    case ConfigurationViewConclusionsDataControl::DescriptionPair:
        return event ? event->userDescription() : QString();
    case ConfigurationViewConclusionsDataControl::CausePair:
        return event ? event->cause() : QString();
    case ConfigurationViewConclusionsDataControl::PartnerPair:
        if (auto *family = dynamic_cast<FamilyConclusion *>(conclusion.get()))
            return family->partnerFullName();
        return {};
    case ConfigurationViewConclusionsDataControl::ValuePair:
        if (auto *fact = dynamic_cast<FactConclusion *>(conclusion.get()))
            return fact->factValue();
        return {};
    default:
        return {};
    }
}

// Counterpart of textOfPair; the cases of both must stay in step. It writes through the pointer
// into the conclusion object, and text for a pair the conclusion does not have is dropped.
void setTextOfPair(const Conclusion &conclusion, Pair pair, const QString &text)
{
    auto *event = dynamic_cast<EventConclusion *>(conclusion.get());
    switch (pair) {
    case ConfigurationViewConclusionsDataControl::TypePair:
        conclusion->setLocalizedTypeString(text);
        break;
    case ConfigurationViewConclusionsDataControl::DatePair:
        if (event)
            event->setDateString(text);
        break;
    case ConfigurationViewConclusionsDataControl::AgePair:
        if (event)
            event->setAgeStringAtEvent(text);
        break;
    case ConfigurationViewConclusionsDataControl::PlacePair:
        if (event)
            event->setLocationString(text);
        break;
    case ConfigurationViewConclusionsDataControl::DescriptionPair:
        if (event)
            event->setUserDescription(text);
        break;
    case ConfigurationViewConclusionsDataControl::CausePair:
        if (event)
            event->setCause(text);
        break;
    case ConfigurationViewConclusionsDataControl::PartnerPair:
        if (auto *family = dynamic_cast<FamilyConclusion *>(conclusion.get()))
            family->setPartnerFullName(text);
        break;
    case ConfigurationViewConclusionsDataControl::ValuePair:
        if (auto *fact = dynamic_cast<FactConclusion *>(conclusion.get()))
            fact->setFactValue(text);
        break;
    default:
        break;
    }
}

} // namespace

// Model

ConfigurationViewEntryDataListModel::ConfigurationViewEntryDataListModel(
    ConfigurationViewEntryDataListControl *control)
    : QAbstractTableModel(control)
    , m_control(control)
{
}

int ConfigurationViewEntryDataListModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows. The count is asked of the control
    // each time, not remembered.
    return parent.isValid() ? 0 : m_control->numberOfRows();
}

int ConfigurationViewEntryDataListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ConfigurationViewEntryDataListModel::data(const QModelIndex &index, int role) const
{
    // The entry can shrink after an index was made, so the row is checked against the present
    // count before the control is asked for it.
    if (!index.isValid() || index.row() >= m_control->numberOfRows())
        return {};
    // The check state is worked out from the configured identifiers on each request, so there is
    // no second copy to keep in step.
    if (index.column() == CheckColumn && role == Qt::CheckStateRole)
        return m_control->checkedUniqueIDs().contains(m_control->uniqueIDOfRow(index.row()))
                   ? Qt::Checked
                   : Qt::Unchecked;
    if (index.column() == TextColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return m_control->textOfRow(index.row());
    return {};
}

// Accepts changes for the check column alone; texts are changed through the edit section, which is
// why flags does not mark any cell as editable.
bool ConfigurationViewEntryDataListModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole)
        return false;
    m_control->toggleCheckOfRow(index.row()); // a click toggles, whatever state it brings
    return true;
}

Qt::ItemFlags ConfigurationViewEntryDataListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == CheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// There is nothing to load: the reset makes the view ask for everything again. It also drops the
// selection.
void ConfigurationViewEntryDataListModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Announces a single cell instead of a reset, so the selection, and with it the field being typed
// in, survives an edit.
void ConfigurationViewEntryDataListModel::reloadTextOfRow(int row)
{
    const QModelIndex cell = index(row, TextColumn);
    emit dataChanged(cell, cell);
}

// Shared list control

std::shared_ptr<ChartPersonEntryRepresentation>
ConfigurationViewEntryDataListControl::personChartEntryRepresentationFromConfigurationObject() const
{
    ConfigurationUserInterface *object = configurationObject();
    const QString keyPath = keyPathOf(userInterfaceControlConfiguration().get());
    // Null stands for no entry: no configuration object, no key path, or a value of another type
    // under that path. The row counts then become 0.
    if (!object || keyPath.isEmpty())
        return nullptr;
    return object->value(keyPath).value<std::shared_ptr<ChartPersonEntryRepresentation>>();
}

QStringList ConfigurationViewEntryDataListControl::checkedUniqueIDs() const
{
    const QVariant value = valueFromConfiguration();
    return value.isValid() ? value.toStringList() : QStringList();
}

// Rewrites the whole list with one identifier added or taken out. From a, b, toggling a gives b,
// and toggling it again gives b, a, so the order is that of checking and not of the rows.
// Identifiers that belong to no present row are kept.
void ConfigurationViewEntryDataListControl::toggleCheckOfRow(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    QStringList ids = checkedUniqueIDs();
    const QString id = uniqueIDOfRow(row);
    if (ids.contains(id))
        ids.removeAll(id);
    else
        ids.append(id);
    setValueInConfiguration(ids);
}

void ConfigurationViewEntryDataListControl::announceEditedEntry()
{
    // The checked set is announced again as it is (nothing is stored that was not).
    auto *base = dynamic_cast<BaseConfiguration *>(configurationObject());
    // A configuration object of another type, or one without this property, gets no announcement.
    if (base && base->hasPropertyName(propertyName()))
        base->setValue(base->value(propertyName()), propertyName(), false, true, false);
}

// Gives -1 without a table, without a selection, or when the selected row lies beyond the present
// count. Callers can therefore use any result from 0 up as an index into the entry's list.
int ConfigurationViewEntryDataListControl::selectedRow() const
{
    if (!m_tableView || !m_tableView->selectionModel())
        return -1;
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.front().row() >= numberOfRows())
        return -1;
    return rows.front().row();
}

void ConfigurationViewEntryDataListControl::teardown()
{
    // The view goes before the model it reads from. The guarded pointers clear themselves, but
    // m_model is set to null by hand because updateValueInUserInterface tests it.
    delete m_tableView.data();
    delete m_model;
    m_model = nullptr;
    delete m_placeholder.data();
    ConfigurationViewBaseLeafControl::teardown();
}

void ConfigurationViewEntryDataListControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const int controlSize = userInterfaceControlConfiguration()->controlSize();
    m_tableView = new AquaSelectionTableView(this);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setFont(systemFontForControlSize(controlSize));
    // Rows are 14 high for control size 1 and 12 for size 2; other sizes keep the header's
    // default.
    if (controlSize == 1 || controlSize == 2)
        m_tableView->verticalHeader()->setDefaultSectionSize(controlSize == 1 ? 14 : 12);
    m_model = new ConfigurationViewEntryDataListModel(this);
    m_tableView->setModel(m_model);
    // A section's resize mode can be set only once the section exists, so this has to follow
    // setModel.
    m_tableView->horizontalHeader()->setSectionResizeMode(
        ConfigurationViewEntryDataListModel::CheckColumn, QHeaderView::Fixed);
    m_tableView->setColumnWidth(ConfigurationViewEntryDataListModel::CheckColumn, 26);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    // setModel gives the view a new selection model, so connecting before it would miss the
    // selection changes. Layout follows the update because the update may have made new widgets
    // that have no position yet.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateControlsInEditSection();
        layoutControlsInEditSectionStartingAtYPosition(editSectionTop());
    });
    m_tableView->show();
    m_model->reload();
    // Nothing is selected yet and no signal will say so; this call puts up the placeholder.
    updateControlsInEditSection();
}

// With the present values the edit section starts at 88.
int ConfigurationViewEntryDataListControl::editSectionTop() const
{
    return ListHeight + ListGap;
}

void ConfigurationViewEntryDataListControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    if (m_tableView)
        m_tableView->setGeometry(0, 0, width(), ListHeight);
    layoutControlsInEditSectionStartingAtYPosition(editSectionTop());
}

int ConfigurationViewEntryDataListControl::requiredHeightForWidth(int width)
{
    // The parts are simply added: an edit section of 200 and an explanation of 30 need 200 + 88 +
    // 30 = 318.
    return requiredHeightForEditSection() + ListHeight + ListGap + requiredHeightForExplanationForWidth(width);
}

void ConfigurationViewEntryDataListControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLeafControl::updateValueInUserInterface(value);
    if (!m_model)
        return;
    // Same rows: only the check boxes change, so the selection stays.
    if (m_model->rowCount() == numberOfRows() && m_model->rowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 1));
    else
        m_model->reload();
    // Needed even though selection changes are connected: a model reset clears the selection
    // without emitting selectionChanged, and the edited texts may differ while the same row stays
    // selected.
    updateControlsInEditSection();
    layoutControlsInEditSectionStartingAtYPosition(editSectionTop());
}

// Can be called repeatedly with the same value: an existing label is kept, and hiding deletes it,
// which clears the guarded pointer, so the next call with true makes a new one.
void ConfigurationViewEntryDataListControl::showPlaceholder(bool show)
{
    if (!show) {
        delete m_placeholder.data();
        return;
    }
    if (m_placeholder)
        return;
    m_placeholder = new QLabel(
        L10n::app(QStringLiteral("_ConfigurationViewConclusionsDataControl_NothingSelectedPlaceholder")), this);
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = m_placeholder->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::tertiaryLabelColor());
    m_placeholder->setPalette(palette);
    m_placeholder->show();
}

// Places the placeholder, if there is one, and returns the y where the next control may start.
// Subclasses call this first and go on from the result.
int ConfigurationViewEntryDataListControl::layoutControlsInEditSectionStartingAtYPosition(int y)
{
    if (!m_placeholder)
        return y;
    const int h = fittingHeightOfLabel(m_placeholder, width(), requiredHeightForEditSection());
    m_placeholder->setGeometry(0, y, width(), h);
    return y + h;
}

QLabel *ConfigurationViewEntryDataListControl::editSectionLabelWithText(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setFont(systemFontForControlSize(1));
    label->setWordWrap(true);
    // A child made after its parent is already on screen stays hidden until it is shown
    // explicitly; the edit widgets are made on selection, so this is the usual case.
    label->show();
    return label;
}

QLineEdit *ConfigurationViewEntryDataListControl::editSectionTextField()
{
    auto *field = new QLineEdit(this);
    field->setFont(systemFontForControlSize(1));
    field->show();
    return field;
}

// Conclusions

ConfigurationViewConclusionsDataControl::~ConfigurationViewConclusionsDataControl()
{
    // Called here because the base destructor can no longer reach this class's teardown.
    ConfigurationViewConclusionsDataControl::teardown();
}

void ConfigurationViewConclusionsDataControl::teardown()
{
    // Labels and fields that are not there are null pointers, and deleting those does nothing.
    for (int pair = 0; pair < PairCount; ++pair) {
        delete m_labels[pair].data();
        delete m_fields[pair].data();
    }
    ConfigurationViewEntryDataListControl::teardown();
}

int ConfigurationViewConclusionsDataControl::numberOfRows() const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? int(representation->allSortedConclusions().size()) : 0;
}

// The row must be in range, as at() throws otherwise; the model and toggleCheckOfRow compare it
// with numberOfRows before asking.
QString ConfigurationViewConclusionsDataControl::uniqueIDOfRow(int row) const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? representation->allSortedConclusions().at(size_t(row))->coreDataEntryUniqueID()
                          : QString();
}

QString ConfigurationViewConclusionsDataControl::textOfRow(int row) const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? representation->allSortedConclusions().at(size_t(row))->localizedTypeString()
                          : QString();
}

ChartPersonEntryRepresentation::Conclusion ConfigurationViewConclusionsDataControl::selectedConclusion() const
{
    const int row = selectedRow();
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    // The row is tested first, because -1 turned into size_t would be a huge index. Null means
    // that there is nothing to edit.
    return row >= 0 && representation ? representation->allSortedConclusions().at(size_t(row)) : nullptr;
}

// Brings the edit widgets in line with the selected conclusion, reusing those that still fit.
// Going from a family event to a person fact removes date, age, place, description, cause and
// partner, keeps type and adds value. New widgets get their position in the layout call that
// follows.
void ConfigurationViewConclusionsDataControl::updateControlsInEditSection()
{
    const Conclusion conclusion = selectedConclusion();
    showPlaceholder(!conclusion);
    for (int index = 0; index < PairCount; ++index) {
        const auto pair = Pair(index);
        // Without a conclusion this holds for all pairs, so the edit section is emptied and just
        // the placeholder remains.
        if (!conclusion || !kindShowsPair(conclusion, pair)) {
            delete m_labels[pair].data();
            delete m_fields[pair].data();
            continue;
        }
        if (!m_labels[pair])
            m_labels[pair] = editSectionLabelWithText(
                L10n::localizedString(QStringLiteral("core"), QLatin1String(PairLabelKeys[pair]),
                                      QString(), QStringLiteral("CoreCommon")));
        if (!m_fields[pair]) {
            m_fields[pair] = editSectionTextField();
            // textEdited is sent for typing but not for setText, so filling a field does not write
            // into the conclusion.
            connect(m_fields[pair], &QLineEdit::textEdited, this,
                    [this, pair](const QString &text) { fieldTextDidChange(pair, text); });
        }
        // A field being typed in keeps its cursor.
        if (m_fields[pair]->text() != textOfPair(conclusion, pair))
            m_fields[pair]->setText(textOfPair(conclusion, pair));
    }
}

// Looks up the selected conclusion at the time of typing instead of remembering one, since the
// same field is reused when another row is selected.
void ConfigurationViewConclusionsDataControl::fieldTextDidChange(Pair pair, const QString &text)
{
    const Conclusion conclusion = selectedConclusion();
    if (!conclusion)
        return;
    // The text must be stored before the row is refreshed, because the model reads it back from
    // the conclusion.
    setTextOfPair(conclusion, pair, text);
    // The table shows the type only, so edits of other pairs leave its rows unchanged.
    if (pair == TypePair && model())
        model()->reloadTextOfRow(selectedRow());
    announceEditedEntry();
}

// Puts a label and its field side by side and returns the y of the next row. At width 200 the
// label is 72 wide and the field runs from 80 to the right edge, 8 pixels apart. A label 30 high
// beside a field 18 high moves y on by 34.
int ConfigurationViewConclusionsDataControl::layoutLabelAndValueControl(QLabel *label, QWidget *value,
                                                                       int y, int width)
{
    const int labelWidth = int(0.4 * width) - 8;
    // At width 20 the label column comes to 0, so the text is measured with a width of at least 1.
    const int h1 = fittingHeightOfLabel(label, std::max(1, labelWidth), 100);
    // A small field: one line of its font.
    const int h2 = std::min(100, value->fontMetrics().height() + 5);
    label->setGeometry(0, y, labelWidth, h1);
    value->setGeometry(int(0.4 * width), y, width - int(0.4 * width), h2);
    return y + std::max(h1, h2) + 4;
}

int ConfigurationViewConclusionsDataControl::layoutControlsInEditSectionStartingAtYPosition(int y)
{
    y = ConfigurationViewEntryDataListControl::layoutControlsInEditSectionStartingAtYPosition(y);
    // Rows close up: y moves on only for pairs that have widgets, so missing pairs leave no gap.
    for (int pair = 0; pair < PairCount; ++pair)
        if (m_labels[pair] && m_fields[pair])
            y = layoutLabelAndValueControl(m_labels[pair], m_fields[pair], y, width());
    return y;
}

// Notes

ConfigurationViewNotesDataControl::~ConfigurationViewNotesDataControl()
{
    ConfigurationViewNotesDataControl::teardown();
}

void ConfigurationViewNotesDataControl::teardown()
{
    // Deleted while this class is still whole, as the field's lambda calls selectedNote and
    // through it this class's overrides.
    delete m_notesField.data();
    ConfigurationViewEntryDataListControl::teardown();
}

int ConfigurationViewNotesDataControl::numberOfRows() const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? int(representation->allNotes().size()) : 0;
}

QString ConfigurationViewNotesDataControl::uniqueIDOfRow(int row) const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? representation->allNotes().at(size_t(row))->coreDataEntryUniqueID() : QString();
}

// The whole note text serves as both the cell text and its tooltip, since the model uses this for
// the two roles.
QString ConfigurationViewNotesDataControl::textOfRow(int row) const
{
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return representation ? representation->allNotes().at(size_t(row))->text() : QString();
}

ChartPersonEntryRepresentation::Note ConfigurationViewNotesDataControl::selectedNote() const
{
    const int row = selectedRow();
    const auto representation = personChartEntryRepresentationFromConfigurationObject();
    return row >= 0 && representation ? representation->allNotes().at(size_t(row)) : nullptr;
}

// A single field is made for the first selected note and reused for later ones; it is deleted when
// no note is selected.
void ConfigurationViewNotesDataControl::updateControlsInEditSection()
{
    const auto note = selectedNote();
    showPlaceholder(!note);
    if (!note) {
        delete m_notesField.data();
        return;
    }
    if (!m_notesField) {
        m_notesField = new QPlainTextEdit(this);
        m_notesField->setFont(systemFontForControlSize(1));
        m_notesField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Unlike textEdited of a line edit, textChanged is also sent when the program sets the
        // text.
        connect(m_notesField, &QPlainTextEdit::textChanged, this, [this] {
            const auto selected = selectedNote();
            // When the field has just been filled from the selected note the two texts match, and
            // this test stops the fill from being announced as an edit.
            if (!selected || !m_notesField || selected->text() == m_notesField->toPlainText())
                return;
            // Stored first, so that the refreshed row and whoever hears the announcement see the
            // new text.
            selected->setText(m_notesField->toPlainText());
            if (model())
                model()->reloadTextOfRow(selectedRow());
            announceEditedEntry();
        });
        m_notesField->show();
    }
    // setPlainText resets the cursor and the undo history, so it is skipped while the field
    // already shows the note's text.
    if (m_notesField->toPlainText() != note->text())
        m_notesField->setPlainText(note->text());
}

int ConfigurationViewNotesDataControl::layoutControlsInEditSectionStartingAtYPosition(int y)
{
    y = ConfigurationViewEntryDataListControl::layoutControlsInEditSectionStartingAtYPosition(y);
    if (!m_notesField)
        return y;
    // The field has a fixed height of 60 and scrolls longer notes; starting at 88, the section
    // ends at 148.
    m_notesField->setGeometry(0, y, width(), 60);
    return y + 60;
}
