/*
 * Fills and lays out a row for an object of any entity: description, a date that helps to tell it
 * apart, and a thumbnail or icon. The date is chosen by detailText, from the most specific source
 * to the change date. Fields are registered once by the constructor and refilled for each row.
 */
#include "SectionedListBaseObjectCellView.h"

#include "core/dates/DateParser.h"
#include "core/model/EntityDescription.h"
#include "core/model/Person.h"
#include "core/model/BaseMedia.h"
#include "core/model/ThumbnailCache.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QLocale>

SectionedListBaseObjectCellView::SectionedListBaseObjectCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListBaseObjectCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("BaseObject"));
}

void SectionedListBaseObjectCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

namespace {

// What tells rows of one name apart: a person's life dates, an event's or fact's date, else the
// day the record last changed.
QString detailText(const BaseObject *object)
{
    if (const auto *person = dynamic_cast<const Person *>(object)) {
        const QString birth = DateParser::displayStringForDateString(person->cachedBirthDate());
        const QString death = DateParser::displayStringForDateString(person->cachedDeathDate());
        // Without dates the detail is empty and the name is centred alone. A birth of "1850"
        // stands by itself; with a death of "1900" it reads "1850 – 1900"; a death alone keeps the
        // dash in front, marking it as the end.
        if (birth.isEmpty() && death.isEmpty())
            return {};
        return death.isEmpty() ? birth : birth + QStringLiteral(" – ") + death;
    }
    // The entity is asked for the attribute before the value is read. A date that is unset or not
    // a string falls through to the change date.
    if (object->entity() && object->entity()->attribute(QStringLiteral("date")) &&
        object->value(QStringLiteral("date")).typeId() == QMetaType::QString)
        return DateParser::displayStringForDateString(object->value(QStringLiteral("date")).toString());
    const QDateTime changed = object->changeDate();
    // Converted to local time before the day is taken: a change at 23:30 UTC belongs to the next
    // day in a zone two hours ahead.
    return changed.isValid() ? DateParser::stringFromDateInDefaultFormat(changed.toLocalTime().date()) : QString();
}

} // namespace

void SectionedListBaseObjectCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                                                   const SectionedListRowItem &item)
{
    // The label is only cleared, never filled, so the text may run up to the right margin.
    m_labelImageView.clear();
    m_additionalInfo.text.clear();
    if (item.isSection() || !item.object)
        return;
    BaseObject *object = item.object;
    m_textField.text = object->objectDescription().trimmed();
    if (m_textField.text.isEmpty())
        m_textField.text = L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon"));
    m_additionalInfo.text = detailText(object);
    // Any object may be passed: kinds other than pictures and PDF documents give a null image and
    // so get their icon.
    const QImage picture = mediaThumbnailForList(listView, object, QSize(64, 64));
    m_mainImageView.image = picture.isNull() ? ImageCatalog::imageNamed(object->objectIcon(), QSize(16, 16)) : picture;
    m_mainImageView.isPlaceholder = picture.isNull();
    m_mainImageStyle.additionalImageInset = picture.isNull() ? 4 : 0;
    // Needed even at an unchanged size, since an empty or filled detail moves the name.
    layoutSectionedListBaseCellView();
}

void SectionedListBaseObjectCellView::layoutSectionedListBaseCellView()
{
    applyStandardLayout(m_labelImageView, m_additionalInfo);
}
