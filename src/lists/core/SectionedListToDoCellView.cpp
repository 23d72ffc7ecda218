#include "SectionedListToDoCellView.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/ToDo.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <cmath>

SectionedListToDoCellView::SectionedListToDoCellView()
{
    // Called here rather than left to the base constructor: while a base constructor runs, virtual
    // calls do not reach this class's overrides and the icon fields declared here do not exist
    // yet.
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListToDoCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(QStringLiteral("ToDo"));
}

QString SectionedListToDoCellView::detailLine(const QString &type, const QString &dueDate)
{
    if (!type.isEmpty() && !dueDate.isEmpty())
        return QStringLiteral("%1 \u2013 %2").arg(type, dueDate);
    return dueDate.isEmpty() ? type : dueDate;
}

// Works on its arguments alone, so the same input gives the same rectangles whatever the cell
// holds.
SectionedListToDoCellView::ToDoLayout SectionedListToDoCellView::toDoLayoutForSize(
    const QSize &size, bool hasPriority, bool hasLabel, bool hasDueDate, const QSize &nameSize,
    const QSize &detailSize)
{
    constexpr int T = 6, L = 6, TI = 6, IS = 4, IT = 2;
    constexpr int StatusSide = 24;
    ToDoLayout layout;
    const int h = size.height();
    // The icons take their space first; the cursor returned is the right limit for the texts,
    // whose width is cursor - textX.
    const int cursor = layoutIconStrip(size.width(), h, L, IS,
                                       {{hasDueDate, &layout.dueDate},
                                        {hasLabel, &layout.label},
                                        {hasPriority, &layout.priority}});
    // The status picture is centred in a square slot of side s. At a height of 48, s is 36, the 24
    // point picture sits at (12, 12) and the texts start at x = 6 + 36 + 6 = 48.
    const int s = h - 2 * T;
    layout.status = QRect(L + (s - StatusSide) / 2, (h - StatusSide) / 2, StatusSide, StatusSide);
    const int textX = L + s + TI;
    nameAndDetailBlock(textX, cursor - textX, h, IT, nameSize, detailSize, &layout.name, &layout.detail);
    return layout;
}

void SectionedListToDoCellView::setupSectionedListBaseCellView()
{
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideMiddle;
    addTextField(&m_additionalInfo);
    addImageField(&m_priorityImageView);
    addImageField(&m_labelImageView);
    addImageField(&m_dueDateImageView);
}

void SectionedListToDoCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *,
                                                                             const SectionedListRowItem &item)
{
    m_labelImageView.clear();
    m_priorityImageView.clear();
    m_dueDateImageView.clear();
    m_imageView.clear();
    m_additionalInfo.text.clear();
    // The cast below is unchecked, so header rows, null objects and other entities have to leave
    // here.
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("ToDo")))
        return;
    auto *toDo = static_cast<ToDo *>(item.object);
    m_textField.text = toDo->titleOrUnnamedString();
    const ConclusionType *type = toDo->typeConclusionType();
    const QDate due = toDo->dueDate();
    // A to-do without a type passes an empty string, so the line shows the due date alone, without
    // a dash.
    m_additionalInfo.text = detailLine(type ? type->localizedTypeNameStringForDisplay() : QString(),
                                       DateParser::stringFromDateInDefaultFormat(due));
    // A status that yields no icon name, as well as one that has its own, gets a picture: the open
    // icon stands in for the missing name.
    m_imageView.image = ImageCatalog::imageNamed(
        ToDo::platformIconForConclusionType(toDo->statusConclusionType()).isEmpty()
            ? QStringLiteral("ToDoStatusOpenIcon")
            : ToDo::platformIconForConclusionType(toDo->statusConclusionType()),
        QSize(24, 24));
    m_imageView.isPlaceholder = true;
    if (const ConclusionType *priority = toDo->priorityConclusionType()) {
        m_priorityImageView.image =
            ImageCatalog::imageNamed(ToDo::platformIconForConclusionType(priority), QSize(16, 16));
        m_priorityImageView.isPlaceholder = true;
        m_priorityImageView.toolTip = priority->localizedTypeNameStringForDisplay();
    }
    // An empty icon name means there is nothing to flag; the picture then stays cleared and the
    // layout is told that there is no due date icon.
    const QString elapsed = toDo->dueDateElapsedPlatformIcon();
    if (!elapsed.isEmpty()) {
        m_dueDateImageView.image = ImageCatalog::imageNamed(elapsed, QSize(16, 16));
        m_dueDateImageView.toolTip =
            L10n::core(QStringLiteral("_ToDo_DueDateHasElapsedTooltip"), QStringLiteral("CoreToDo"));
    }
    configureLabelImageView(m_labelImageView, toDo);
    // Must stay last: it reads hasImage() and fittedSize() of the fields filled above.
    layoutSectionedListBaseCellView();
}

void SectionedListToDoCellView::layoutSectionedListBaseCellView()
{
    // Without a detail text an invalid QSize() is passed instead of a measured one.
    const ToDoLayout layout = toDoLayoutForSize(
        size(), m_priorityImageView.hasImage(), m_labelImageView.hasImage(), m_dueDateImageView.hasImage(),
        m_textField.fittedSize(), m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize());
    m_imageView.frame = layout.status;
    m_priorityImageView.frame = layout.priority;
    m_labelImageView.frame = layout.label;
    m_dueDateImageView.frame = layout.dueDate;
    placeTextField(m_textField, layout.name);
    placeTextField(m_additionalInfo, layout.detail);
    // The separator starts where the title starts, x = 48 in a row 48 high.
    m_separatorLeftInset = layout.name.x();
}
