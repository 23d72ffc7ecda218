#include "SectionedListFamilyCellView.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/Person.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"

#include <cmath>

SectionedListFamilyCellView::SectionedListFamilyCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation>
SectionedListFamilyCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("Family"));
}

void SectionedListFamilyCellView::setupSectionedListBaseCellView()
{
    const QFont nameFont = cellFontOfSize(12, QFont::Medium);
    for (SectionedListCellTextField *field : {&m_partner1, &m_partner2}) {
        field->font = nameFont;
        field->elideMode = Qt::ElideMiddle;
        addTextField(field);
    }
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideRight;
    m_children.font = cellFontOfSize(10);
    m_children.color = CommonColorsHelper::secondaryLabelColor();
    m_children.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_children.elideMode = Qt::ElideRight;
    addTextField(&m_additionalInfo);
    addTextField(&m_children);
    addImageField(&m_partner1Image);
    addImageField(&m_partner2Image);
    addImageField(&m_labelImageView);
    // The name field of the base stays empty: the partners take its place.
    m_textField.text.clear();
}

void SectionedListFamilyCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *, const SectionedListRowItem &item)
{
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Family")))
        return;
    auto *family = static_cast<Family *>(item.object);
    const auto fill = [](Person *partner, SectionedListCellTextField &name,
                         SectionedListCellImageField &icon) {
        icon.clear();
        if (partner) {
            icon.image = partner->genderIcon();
            icon.isPlaceholder = true;
            name.text = partner->fullName().trimmed();
            if (name.text.isEmpty())
                name.text = L10n::core(QStringLiteral("_Common_UnnamedPerson"),
                                       QStringLiteral("CoreCommon"));
        } else {
            name.text =
                L10n::core(QStringLiteral("_Common_UnknownPerson"), QStringLiteral("CoreCommon"));
        }
    };
    fill(family->man(), m_partner1, m_partner1Image);
    fill(family->woman(), m_partner2, m_partner2Image);
    configureLabelImageView(m_labelImageView, family);
    m_additionalInfo.text = DateParser::displayStringForDateString(family->firstMarriageDate());
    m_children.text = family->stringWithAllChildNamesSortedByBirthDate();
    layoutSectionedListBaseCellView();
}

void SectionedListFamilyCellView::setBackgroundStyle(bool emphasized)
{
    SectionedListBaseCellView::setBackgroundStyle(emphasized);
    m_children.color = detailColor();
}

SectionedListFamilyCellView::Layout
SectionedListFamilyCellView::layoutForSize(const QSize &size, const LayoutInput &input)
{
    constexpr int L = 6, IT = 2;
    Layout out;
    const int w = size.width();
    const int h = size.height();
    const int column = int(std::ceil((w - 2 * L - IT) / 2.0));
    const int nameWidth = input.hasLabel ? column - 8 : column;
    const int x1 = L;
    const int x2 = L + nameWidth + IT;
    out.twoLines = !input.detailSize.isEmpty() || !input.childrenSize.isEmpty();
    if (!out.twoLines) {
        const int rowHeight = qMax(input.partner1Size.height(), input.partner2Size.height());
        const int iconY = (h - SmallIconSide) / 2;
        const int nameY = (h - rowHeight) / 2;
        out.partner1Image = QRect(x1, iconY, SmallIconSide, SmallIconSide);
        out.partner1 = QRect(x1 + 18, nameY, nameWidth - 18, rowHeight);
        out.partner2Image = QRect(x2, iconY, SmallIconSide, SmallIconSide);
        out.partner2 = QRect(x2 + 18, nameY, nameWidth - 18, rowHeight);
        if (input.hasLabel)
            out.label = QRect(w - L - SmallIconSide, iconY, SmallIconSide, SmallIconSide);
        return out;
    }
    // Names just above the middle, date and children below it.
    const int iconBottom = int(std::floor(IT + h / 2.0 - 2));
    const int nameBottom = int(std::floor(IT + h / 2.0 - 1));
    const int iconY = h - iconBottom - SmallIconSide;
    out.partner1Image = QRect(x1, iconY, SmallIconSide, SmallIconSide);
    out.partner2Image = QRect(x2, iconY, SmallIconSide, SmallIconSide);
    out.partner1 = QRect(x1 + 18, h - nameBottom - input.partner1Size.height(), nameWidth - 18,
                         input.partner1Size.height());
    out.partner2 = QRect(x2 + 18, h - nameBottom - input.partner2Size.height(), nameWidth - 18,
                         input.partner2Size.height());
    if (input.hasLabel)
        out.label = QRect(w - L - SmallIconSide, iconY, SmallIconSide, SmallIconSide);
    const int dateWidth = qBound(0, input.detailSize.width(), 80);
    const int detailHeight = qMax(0, input.detailSize.height());
    const int detailBottom = int(std::floor(h / 2.0 - detailHeight - IT - 1));
    out.detail = QRect(L, h - detailBottom - detailHeight, dateWidth, detailHeight);
    const int childrenHeight = qMax(0, input.childrenSize.height());
    const int childrenBottom = int(std::floor(h / 2.0 - childrenHeight - IT - 1));
    out.children = QRect(L + dateWidth + IT, h - childrenBottom - childrenHeight,
                         w - 2 * L - IT - dateWidth, childrenHeight);
    return out;
}

void SectionedListFamilyCellView::layoutSectionedListBaseCellView()
{
    LayoutInput input;
    input.hasLabel = m_labelImageView.hasImage();
    input.partner1Size = m_partner1.fittedSize();
    input.partner2Size = m_partner2.fittedSize();
    input.detailSize = m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize();
    input.childrenSize = m_children.isEmpty() ? QSize() : m_children.fittedSize();
    const Layout layout = layoutForSize(size(), input);
    m_partner1Image.frame = layout.partner1Image;
    m_partner2Image.frame = layout.partner2Image;
    m_labelImageView.frame = layout.label;
    placeTextField(m_partner1, layout.partner1);
    placeTextField(m_partner2, layout.partner2);
    placeTextField(m_additionalInfo, layout.detail);
    m_additionalInfo.toolTip.clear();
    placeTextField(m_children, layout.children);
    m_separatorLeftInset = m_leftRightSpacing + 18;
}
