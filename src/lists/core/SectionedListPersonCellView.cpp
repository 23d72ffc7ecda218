#include "SectionedListPersonCellView.h"

#include "SectionedListView.h"

#include "core/dates/DateParser.h"
#include "core/model/Person.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/UserDefaults.h"

SectionedListPersonCellView::SectionedListPersonCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation>
SectionedListPersonCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("Person"));
}

void SectionedListPersonCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_textField.font = cellFontOfSize(12, QFont::Medium);
    m_textField.elideMode = Qt::ElideMiddle;
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideRight;
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
    addImageField(&m_personGroup);
    addImageField(&m_familySearch);
}

void SectionedListPersonCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *listView, const SectionedListRowItem &item)
{
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Person")))
        return;
    auto *person = static_cast<Person *>(item.object);
    QString name = person->fullNameWithAllConfiguredAdditionalNames().trimmed();
    if (name.isEmpty())
        name = L10n::core(QStringLiteral("_Common_UnnamedPerson"), QStringLiteral("CoreCommon"));
    m_textField.text = name;
    const bool useFaceRect = UserDefaults::standardUserDefaults().boolForKey(
        QStringLiteral("EditUseVisionForFaceDetection"));
    const QImage thumbnail = person->bestThumbnailImageWithSize(QSize(64, 64), useFaceRect);
    m_hasThumbnailImage = !thumbnail.isNull();
    m_mainImageView.image = m_hasThumbnailImage ? thumbnail : person->genderIcon();
    m_mainImageView.isPlaceholder = !m_hasThumbnailImage;
    m_additionalInfo.text = DateParser::displayStringForDateString(person->cachedBirthDate());
    configureLabelImageView(m_labelImageView, person);
    m_familySearch.clear();
    if (listView && listView->showFamilySearchInformation())
        m_familySearch.image = person->isConnectedToFamilySearchIcon();
    m_personGroup.clear();
    m_personGroup.image = person->combinedPersonGroupsImage();
    layoutSectionedListBaseCellView();
}

SectionedListPersonCellView::Layout
SectionedListPersonCellView::layoutForSize(const QSize &size, const LayoutInput &input)
{
    constexpr int T = 6, L = 6, TI = 6, IS = 4, IT = 2;
    Layout out;
    const int w = size.width();
    const int h = size.height();
    const int cursor = layoutIconStrip(w, h, L, IS,
                                       {{input.hasFamilySearch, &out.familySearch},
                                        {input.hasPersonGroup, &out.personGroup},
                                        {input.hasLabel, &out.label}});
    const int side = h - 2 * T;
    const QRect square = input.hasThumbnail
                             ? QRect(L, T, side, side)
                             : QRect(L + (side - SmallIconSide) / 2, T + (side - SmallIconSide) / 2,
                                     SmallIconSide, SmallIconSide);
    out.mainImage =
        square.adjusted(-input.imageInset, -input.imageInset, input.imageInset, input.imageInset);
    out.textX = L + side + TI;
    nameAndDetailBlock(out.textX, cursor - out.textX, h, IT, input.nameSize, input.detailSize,
                       &out.name, &out.detail);
    return out;
}

void SectionedListPersonCellView::layoutSectionedListBaseCellView()
{
    LayoutInput input;
    input.hasThumbnail = m_hasThumbnailImage;
    input.hasLabel = m_labelImageView.hasImage();
    input.hasPersonGroup = m_personGroup.hasImage();
    input.hasFamilySearch = m_familySearch.hasImage();
    input.nameSize = m_textField.fittedSize();
    input.detailSize = m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize();
    input.imageInset = int(m_mainImageStyle.imageInset);
    const Layout layout = layoutForSize(size(), input);
    m_mainImageView.frame = layout.mainImage;
    m_labelImageView.frame = layout.label;
    m_personGroup.frame = layout.personGroup;
    m_familySearch.frame = layout.familySearch;
    placeTextField(m_textField, layout.name);
    placeTextField(m_additionalInfo, layout.detail);
    m_additionalInfo.toolTip.clear();
    m_separatorLeftInset = layout.textX;
}
