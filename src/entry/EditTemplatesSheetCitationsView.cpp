/*
 * Shows and edits how a template's keys are written in one citation mode. The constructor
 * describes the table as columns whose closures read a setting from a relation and write it
 * through the controller; the controller's delegate calls then lead to reload(), which refills the
 * model and the sample. Code that needs the controller goes through controller(), which gives null
 * once the view is torn down or the sheet is gone. teardown() takes the view off the controller's
 * delegates before it cuts that path.
 */
#include "EditTemplatesSheetCitationsView.h"

#include "EditTemplatesSheet.h"
#include "TemplateSheetCellViews.h"
#include "TemplateSheetTables.h"

#include "platform/L10n.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Pairs each enum number with its title in the order given. The title parameter is a plain
// function pointer, so a lambda with captures does not fit.
QList<QPair<int, QString>> choices(const QList<int> &values, QString (*title)(int))
{
    QList<QPair<int, QString>> list;
    for (int value : values)
        list.append({value, title(value)});
    return list;
}

} // namespace

// The kind decides the columns: six for sources (number, field, include, font, separator,
// brackets) and five for places, which have no font. A null sheet counts as Source and leaves the
// view without a controller.
EditTemplatesSheetCitationsViewBase::EditTemplatesSheetCitationsViewBase(QWidget *superview,
                                                                         EditTemplatesSheetBase *sheet, int mode)
    : QWidget(superview)
    , m_sheet(sheet)
    , m_mode(mode)
    , m_kind(sheet ? sheet->kind() : TemplateKind::Source)
{
    using Kind = TemplateKeyColumn::Kind;
    using R = BaseTemplateKeyRelation;
    const bool source = m_kind == TemplateKind::Source;
    // Stores one setting of this mode through the controller, one undo step.
    auto setter = [this](const QString &base) {
        // The column keeps this closure after the constructor has returned, so base is captured by
        // value. The controller is looked up at each call, so an edit after teardown changes
        // nothing.
        return [this, base](R *relation, int value) {
            if (EditTemplatesController *c = controller())
                c->setValueOfRelation(relation, R::citationKeyForKeyForCitationMode(base, m_mode), value);
        };
    };
    auto getter = [this](const QString &base) {
        return [this, base](R *relation) { return relation->citationValue(base, m_mode); };
    };
    // The cell views of the settings, the twin classes of the kind.
    auto popup = [source]() -> TemplateSheetCellView * {
        if (source)
            return new EditSourceTemplatesSheetCitationsViewPopupCellView;
        return new EditPlaceTemplatesSheetCitationsViewPopupCellView;
    };
    // A null values function makes a check box column, any other a pop-up. "includeInCitation"
    // passes nullptr and becomes Kind::Check without choices; "separator" passes a function and
    // becomes Kind::Choice. Capturing by reference works because this lambda runs only inside the
    // constructor, while the closures it stores hold copies.
    auto setting = [&](const char *identifier, const QString &title, const QString &base,
                       QList<QPair<int, QString>> (*values)()) {
        TemplateKeyColumn column{QLatin1String(identifier), title, values ? Kind::Choice : Kind::Check,
                                 {}, getter(base), setter(base), {}, {}};
        if (values)
            column.choices = [values](R *) { return values(); };
        // The same key the setter writes, built from the base name and the mode, so column and
        // stored setting stay matched.
        column.relationKey = R::citationKeyForKeyForCitationMode(base, m_mode);
        column.cellView = values ? TemplateSheetCellViews::Factory(popup)
                          : source ? TemplateSheetCellViews::Factory([] { return new EditSourceTemplatesSheetCitationsViewIncludeInCitationCellView; })
                                   : TemplateSheetCellViews::Factory([] { return new EditPlaceTemplatesSheetCitationsViewIncludeInCitationCellView; });
        return column;
    };
    QList<TemplateKeyColumn> columns;
    columns.append({QStringLiteral("number"), QStringLiteral("#"), Kind::Number, {}, {}, {}, {}, {}});
    columns.append({QStringLiteral("field"), L10n::app("_EditTemplatesSheet_Citation_Field"), Kind::Text,
                    [source](R *relation) {
                        // A relation may have no key; its field cell is then empty.
                        BaseTemplateKey *key = relation->templateKey();
                        return key ? (source ? key->nameToDisplay() : key->combinedNameToDisplay()) : QString();
                    },
                    {}, {}, {}, {}});
    columns.append(setting("includeInCitation", L10n::app("_EditTemplatesSheet_Citation_Include"), R::CitationEnabled, nullptr));
    if (source)
        columns.append(setting("font", L10n::app("_EditTemplatesSheet_Citation_Font"), R::CitationFontMode,
                               [] { return choices(R::fontModeEnumNumbers(), &R::localizedNameForFontMode); }));
    columns.append(setting("separator", L10n::app("_EditTemplatesSheet_Citation_Separator"), R::CitationTrailingMode,
                           [] { return choices(R::trailingModeEnumNumbers(), &R::localizedNameForTrailingMode); }));
    columns.append(setting("brackets", L10n::app("_EditTemplatesSheet_Citation_Brackets"), R::CitationBracketMode,
                           [] { return choices(R::bracketModeEnumNumbers(), &R::localizedNameForBracketMode); }));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (source)
        m_table = new EditSourceTemplatesSheetCitationsViewTableView(this);
    else
        m_table = new EditPlaceTemplatesSheetCitationsViewTableView(this);
    m_model = new TemplateKeyRelationsModel(columns, m_table);
    TemplateSheetTables::configure(m_table, m_model);
    // The mode is passed along, so a drag orders the keys for this view's mode. The handler leaves
    // the model alone; the new order arrives with the next reload().
    m_model->setMoveHandler([this](R *relation, int row) {
        if (EditTemplatesController *c = controller())
            c->orderTemplateKeyRelationToIndexInCitationsMode(relation, row, m_mode);
    });
    // Three views share the width of the place sheet: narrow columns, pop-ups of equal width.
    const QList<int> widths = source ? QList<int>{26, 120, 52, 86, 86} : QList<int>{24, 98, 50, 76};
    // The last column, brackets, gets no width here: there are five widths for the six source
    // columns and four for the five place columns.
    for (int column = 0; column < widths.size(); ++column)
        m_table->setColumnWidth(column, widths.at(column));
    layout->addWidget(m_table, 1);
    m_sample = new QLabel(this);
    m_sample->setWordWrap(true);
    // Markup in a source sample is rendered, while a place sample shows characters such as <
    // literally.
    m_sample->setTextFormat(source ? Qt::RichText : Qt::PlainText);
    m_sample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_sample->setMinimumHeight(36);
    layout->addWidget(m_sample);
    if (superview) {
        // A host without a layout gets one without margins; an existing layout is reused.
        if (!superview->layout()) {
            auto *host = new QVBoxLayout(superview);
            host->setContentsMargins(0, 0, 0, 0);
        }
        superview->layout()->addWidget(this);
    }
    // Comes last because a delegate call runs reload(), which needs the table, model and label.
    // The constructor does not fill the table itself.
    if (EditTemplatesController *c = controller())
        c->addDelegate(this);
}

EditTemplatesSheetCitationsViewBase::~EditTemplatesSheetCitationsViewBase()
{
    // The controller must not keep a pointer to a destroyed delegate. After an earlier teardown()
    // this returns at once.
    teardown();
}

EditTemplatesController *EditTemplatesSheetCitationsViewBase::controller() const
{
    return m_sheet && !m_tornDown ? m_sheet->controller() : nullptr;
}

const QList<BaseTemplateKeyRelation *> &EditTemplatesSheetCitationsViewBase::templateKeyRelations() const
{
    // Static, so that the returned reference stays valid when the model is gone.
    static const QList<BaseTemplateKeyRelation *> none;
    return m_model ? m_model->relations() : none;
}

void EditTemplatesSheetCitationsViewBase::reload()
{
    if (!m_model || !m_table)
        return;
    // The selection is remembered by relation, not by row, because the order may change: a key
    // selected in row 2 that moves to row 0 is selected in row 0 afterwards.
    BaseTemplateKeyRelation *remembered = nullptr;
    const QModelIndexList rows = m_table->selectionModel() ? m_table->selectionModel()->selectedRows()
                                                           : QModelIndexList();
    if (!rows.isEmpty())
        remembered = m_model->relationAtRow(rows.first().row());
    EditTemplatesController *c = controller();
    m_model->setRelations(c ? c->templateKeyRelationsForSelectedTemplateForCitationMode(m_mode)
                            : QList<BaseTemplateKeyRelation *>());
    updateCitationSample();
    // contains() compares addresses only, so a relation that has left the list is not followed,
    // and nothing is reselected.
    if (remembered && m_model->relations().contains(remembered))
        TemplateSheetTables::selectRelation(m_table, m_model, remembered);
}

void EditTemplatesSheetCitationsViewBase::updateCitationSample()
{
    if (!m_sample)
        return;
    EditTemplatesController *c = controller();
    BaseTemplate *selected = c ? c->selectedTemplate() : nullptr;
    // Without a controller or a selected template the sample is cleared.
    m_sample->setText(selected ? selected->sampleCitationsStringForCitationMode(m_mode) : QString());
}

void EditTemplatesSheetCitationsViewBase::teardown()
{
    if (m_tornDown)
        return;
    // Has to precede the two lines below: once the flag is set and the sheet cleared, the
    // controller can no longer be reached from here.
    if (m_sheet && m_sheet->controller())
        m_sheet->controller()->removeDelegate(this);
    m_tornDown = true;
    m_sheet.clear();
    // Lets go of the relation pointers before the table is torn down.
    if (m_model)
        m_model->setRelations({});
    if (m_table)
        m_table->teardown();
}
