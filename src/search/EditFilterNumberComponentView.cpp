/*
 * Edits a whole number in a line edit and stores it in the filter as a number, not as text. The
 * constructor shows the stored value; later edits are parsed in controlTextDidChange and handed to
 * the base class, which writes them after its delay.
 */
#include "search/EditFilterNumberComponentView.h"

#include "search/EditFilterTextComponentView.h"

#include "core/query/QueryObjectsControllerBaseFilter.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

EditFilterNumberComponentView::EditFilterNumberComponentView(EditSubFilterView *filterView,
                                                             const QueryObjectsControllerFilterComponent *component,
                                                             const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    m_textField = EditFilterTextComponentView::createComponentLineEdit(
        this, component ? component->placeholderLocalizationKey() : QString());
    // Limits typing to what can become an int, while unfinished input such as a lone minus sign
    // can still stand in the field.
    m_textField->setValidator(new QIntValidator(m_textField));
    const QVariant value = filter() ? filter()->selectionDictionary().value(componentKey) : QVariant();
    if (value.isValid())
        m_textField->setText(QString::number(value.toLongLong()));
    // textEdited is emitted for the user's edits but not for setText, so showing a stored value
    // never schedules a write.
    connect(m_textField, &QLineEdit::textEdited, this, &EditFilterNumberComponentView::controlTextDidChange);
    updateViewAppearance();
}

void EditFilterNumberComponentView::controlTextDidChange()
{
    // Parsed by the rules of the default locale. Text that is not a number, an empty field
    // included, parses as 0, so the scheduled value is a valid number and the key stays in the
    // selection.
    scheduleCommitOfValue(QVariant::fromValue<qlonglong>(QLocale().toLongLong(m_textField->text())));
}

void EditFilterNumberComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    if (!m_textField)
        return;
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, componentViewTintColor());
    m_textField->setPalette(palette);
}

QSize EditFilterNumberComponentView::layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool)
{
    return layoutField(m_textField, EditFilterTextComponentView::fittingSizeOfLineEdit(m_textField),
                       SmallestContentWidth, 0, width, setFrames);
}

void EditFilterNumberComponentView::updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView)
{
    linkKeyView(m_textField, firstKeyView, lastKeyView);
}
