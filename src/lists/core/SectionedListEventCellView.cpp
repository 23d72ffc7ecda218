#include "SectionedListEventCellView.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/Place.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"

SectionedListEventCellView::SectionedListEventCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation>
SectionedListEventCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("Event"));
}

void SectionedListEventCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_additionalInfo.font = cellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideRight;
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

QString SectionedListEventCellView::nameLine(const QString &type, const QString &date,
                                             const QString &place)
{
    // Filled with arg() so that a "%" in a date or place stays text.
    if (!date.isEmpty() && !place.isEmpty())
        return type + QStringLiteral(" - %1, %2").arg(date, place);
    if (!place.isEmpty())
        return type + QStringLiteral(" - %1").arg(place);
    if (!date.isEmpty())
        return type + QStringLiteral(" - %1").arg(date);
    return type;
}

void SectionedListEventCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *, const SectionedListRowItem &item)
{
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Event")))
        return;
    auto *event = static_cast<Event *>(item.object);
    const ConclusionType *type = event->conclusionType();
    QString place;
    if (auto *assigned = static_cast<Place *>(event->assignedPlace())) {
        place = assigned->shortLocationString();
        if (!place.isEmpty()) {
            const QString detail =
                event->assignedPlaceDetail()
                    ? event->assignedPlaceDetail()->value(QStringLiteral("name")).toString()
                    : QString();
            if (!detail.isEmpty())
                place += QStringLiteral(" (%1)").arg(detail);
        }
    }
    m_textField.text = nameLine(type ? type->localizedTypeNameStringForDisplay() : QString(),
                                DateParser::displayStringForDateString(event->date()), place);
    m_additionalInfo.text.clear();
    if (event->isKindOfEntity(QStringLiteral("PersonEvent"))) {
        if (auto *person = static_cast<Person *>(event->eventOwner()))
            m_additionalInfo.text = person->fullNameWithMarriedNameAndNumberingSystem();
    } else if (event->isKindOfEntity(QStringLiteral("FamilyEvent"))) {
        if (auto *family = static_cast<Family *>(event->eventOwner()))
            m_additionalInfo.text = family->familyName();
    }
    // Types without an icon of their own show the general event icon.
    QString icon = event->objectIcon();
    if (!ImageCatalog::contains(icon))
        icon = QStringLiteral("EventsListReportMaskIcon");
    m_mainImageView.image = ImageCatalog::imageNamed(icon, QSize(16, 16));
    m_mainImageView.isPlaceholder = true;
    m_mainImageStyle.additionalImageInset = 4;
    configureLabelImageView(m_labelImageView, event);
    layoutSectionedListBaseCellView();
}

void SectionedListEventCellView::layoutSectionedListBaseCellView()
{
    applyStandardLayout(m_labelImageView, m_additionalInfo);
}
