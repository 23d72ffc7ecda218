/*
 * Fills and lays out one row of the batch lookup list. setObjectValue asks the sheet's batch
 * controller about the object, creates, updates or deletes the child widgets to match, and then
 * places them. Measuring and placing share layoutForWidth, so the height that is reported and the
 * height that is used agree. The result depends on which children exist at that moment, so the
 * object has to be set before requiredHeightForWidth is asked.
 */
#include "BatchPlaceLookupSheetCellView.h"

#include "BatchPlaceLookupSheet.h"

#include "controls/ControlsSpinner.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupBatchQueryController.h"
#include "platform/L10n.h"

#include <QLabel>

#include <algorithm>

namespace {

QString commonText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreCommon"));
}

// Changes just the opacity of the text colour. The alpha replaces the old one instead of
// multiplying it, so repeated updates with 0.45 stay at 0.45.
void setColourAlpha(QLabel *label, qreal alpha)
{
    QPalette palette = label->palette();
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(alpha);
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Empty text deletes the label, so layoutForWidth leaves no gap for it; other text reuses the
// label or creates it on first need. The pointer comes by reference because the caller's member
// must change.
QLabel *ensureLabel(QPointer<QLabel> &label, QWidget *parent, const QString &text, bool bold, bool small, qreal alpha)
{
    if (text.isEmpty()) {
        delete label.data();
        label.clear();
        return nullptr;
    }
    if (!label) {
        label = new QLabel(parent);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
    }
    QFont font = label->font();
    font.setBold(bold);
    // Starts from the default font, not the label's own, so a reused label does not shrink by
    // another 1.5 points at each update.
    if (small)
        font.setPointSizeF(QFont().pointSizeF() - 1.5);
    label->setFont(font);
    label->setText(text);
    setColourAlpha(label, alpha);
    return label;
}

int labelHeight(QLabel *label, int width)
{
    if (!label)
        return 0;
    // A height that is not positive falls back to the size hint, and 1000 pixels is the upper
    // limit for one label.
    const int h = label->heightForWidth(std::max(1, width));
    return std::min(1000, h > 0 ? h : label->sizeHint().height());
}

} // namespace

BatchPlaceLookupSheetCellView::BatchPlaceLookupSheetCellView(const QRect &frame, BatchPlaceLookupSheet *sheet,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
{
    setGeometry(frame);
}

void BatchPlaceLookupSheetCellView::setObjectValue(BaseObject *object)
{
    m_object = object;
    PlaceLookupBatchQueryController *batch = m_sheet ? m_sheet->placeLookupBatchQueryController() : nullptr;
    // Kept apart from the count, because 0 found can mean either not queried yet or queried
    // without a match.
    const bool queried = batch && object && batch->resultPlacesHaveBeenQueriedForPlaceOrPlaceDetail(object);
    const int found = batch && object ? int(batch->resultPlacesForPlaceOrPlaceDetail(object).size()) : 0;
    const bool assigned = batch && object && batch->placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(object);
    const bool isPlace = object && object->isKindOfEntity(QStringLiteral("Place"));
    QString name;
    QString placeName;
    if (object) {
        if (isPlace) {
            name = static_cast<Place *>(object)->normalLocationString();
            if (name.isEmpty())
                name = commonText("_Common_UnnamedPlace");
        } else {
            name = object->value(QStringLiteral("name")).toString();
            if (name.isEmpty())
                name = commonText("_Common_UnnamedPlaceDetail");
            if (auto *place = static_cast<Place *>(object->toOne(QStringLiteral("place"))))
                placeName = place->normalLocationString();
        }
    }
    // A waiting row and a row without matches are both dimmed; full strength needs a finished
    // query with at least one place.
    const bool matched = queried && found > 0;
    ensureLabel(m_nameLabel, this, name, true, false, matched ? 1.0 : 0.45);
    ensureLabel(m_placeLabel, this, placeName, true, true, matched ? 0.7 : 0.45);
    QString foundText;
    if (queried)
        foundText = found == 1 ? L10n::core(QStringLiteral("_BatchLookup_FoundPlace"), QStringLiteral("CorePlaceLookup"))
                               : L10n::core(QStringLiteral("_BatchLookup_FoundPlaces"), QStringLiteral("CorePlaceLookup")).arg(found);
    ensureLabel(m_foundLabel, this, foundText, false, true, found > 0 ? 0.7 : 0.45);
    // Icon and spinner are created or deleted only when the state changes, and both must be
    // settled before the layout, which derives its margins from them.
    if (assigned && !m_statusIcon) {
        m_statusIcon = new QLabel(QStringLiteral("\u2713"), this);
        m_statusIcon->setAlignment(Qt::AlignCenter);
        QFont font = m_statusIcon->font();
        font.setBold(true);
        m_statusIcon->setFont(font);
        m_statusIcon->show();
    } else if (!assigned && m_statusIcon) {
        delete m_statusIcon.data();
    }
    if (!queried && !m_spinner) {
        m_spinner = new ControlsSpinner(this);
        m_spinner->resize(16, 16);
        m_spinner->show();
        m_spinner->startAnimation();
    } else if (queried && m_spinner) {
        delete m_spinner.data();
    }
    // New content need not change the widget's size, so no resize event can be relied on to place
    // the children.
    layoutForWidth(width(), true);
}

int BatchPlaceLookupSheetCellView::requiredHeightForWidth(int width)
{
    return layoutForWidth(width, false);
}

void BatchPlaceLookupSheetCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), true);
}

int BatchPlaceLookupSheetCellView::layoutForWidth(int width, bool reallyPlace)
{
    // Example: at width 300, a row with check mark and no spinner has 300 - 44 - 16 = 240 for
    // text; one with just a 16 wide spinner has 300 - 16 - 40 = 244.
    const int left = m_statusIcon ? 44 : 16;
    const int right = m_spinner ? m_spinner->width() + 24 : 16;
    const int textWidth = std::max(1, width - left - right);
    // Labels of 18 and 14 pixels give 12 + 18 + 14 + 12 = 56, and a 16 high spinner then sits at
    // 28 - 8 = 20.
    int y = 12;
    for (QLabel *label : {m_nameLabel.data(), m_placeLabel.data(), m_foundLabel.data()}) {
        if (!label)
            continue;
        const int h = labelHeight(label, textWidth);
        if (reallyPlace)
            label->setGeometry(left, y, textWidth, h);
        y += h;
    }
    const int height = y + 12;
    if (reallyPlace) {
        if (m_spinner)
            m_spinner->move(width - 16 - m_spinner->width(), height / 2 - m_spinner->height() / 2);
        if (m_statusIcon)
            m_statusIcon->setGeometry(16, 0, 16, height);
    }
    return height;
}
