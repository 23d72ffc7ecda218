/*
 * Paints a person row from the dictionary under Qt::UserRole and turns mouse clicks on its painted
 * buttons into actions. The buttons are not widgets: buttonRect() computes their places, and
 * painting, text layout and hit testing all rely on it, so they agree as long as cellActions()
 * returns the same list in the same order. editorEvent() remembers the button and row of a press,
 * and runs the action when the release hits the same pair. Subclasses supply the actions and the
 * information line.
 */
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"

#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int ButtonHeight = 24;
constexpr int ButtonGap = 8;
constexpr int Margin = 10;

// Missing values take their comma, mark and gap with them. With birth date "1850", birth place
// "Bonn" and just a death place "Ulm" the line is "* 1850, Bonn    † Ulm"; with nothing known it
// is empty.
QString datesLine(const QVariantMap &d)
{
    auto part = [&d](const char *dateKey, const char *placeKey, const QString &mark) {
        QStringList values;
        for (const char *key : {dateKey, placeKey})
            if (const QString value = d.value(QLatin1String(key)).toString(); !value.isEmpty())
                values << value;
        return values.isEmpty() ? QString() : mark + QLatin1Char(' ') + values.join(QStringLiteral(", "));
    };
    QStringList parts;
    for (const QString &p : {part("personBirthDate", "personBirthLocation", QStringLiteral("*")),
                             part("personDeathDate", "personDeathLocation", QStringLiteral("\u2020"))})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral("    "));
}

} // namespace

FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView(
    FamilySearchBaseBackgroundScannerListPane *pane)
    : QStyledItemDelegate(nullptr)
    , m_pane(pane)
{
}

// Widths depend on the titles, so the places are worked out from the right edge inwards. With
// cellRect.right() at 499 and two buttons of the minimum width 80, the last spans 410 to 489 and
// the first 323 to 402. An index out of range gives an empty rectangle, which contains no point.
QRect FamilySearchBackgroundScannerListCellView::buttonRect(const QRect &cellRect, int actionIndex) const
{
    const QList<CellAction> actions = cellActions();
    if (actionIndex < 0 || actionIndex >= actions.size())
        return {};
    // Measured with the application font instead of the option's, because this method gets no
    // style option and must give the same widths for painting and for clicks.
    const QFontMetrics metrics(QApplication::font());
    int right = cellRect.right() - Margin;
    QRect found;
    for (int i = int(actions.size()) - 1; i >= 0; --i) {
        const int width = qMax(80, metrics.horizontalAdvance(actions.at(i).title) + 24);
        const QRect rect(right - width + 1, cellRect.center().y() - ButtonHeight / 2, width, ButtonHeight);
        if (i == actionIndex)
            found = rect;
        right = rect.left() - ButtonGap;
    }
    return found;
}

int FamilySearchBackgroundScannerListCellView::actionIndexAtPoint(const QRect &cellRect, const QPoint &point) const
{
    const int count = int(cellActions().size());
    for (int i = 0; i < count; ++i)
        if (buttonRect(cellRect, i).contains(point))
            return i;
    // Reached for a point beside the buttons, the gaps between them included.
    return -1;
}

QSize FamilySearchBackgroundScannerListCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width of 500 stands in while the option carries no usable width.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 500, RowHeight);
}

void FamilySearchBackgroundScannerListCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                       const QModelIndex &index) const
{
    const QVariantMap d = index.data(Qt::UserRole).toMap();
    const QRect cell = option.rect;
    const QPalette &palette = option.palette;
    // Paired with restore() at the end, so that clip, font and pen do not carry over into whatever
    // is painted next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    // Picture, or the gender icon on a soft plate.
    const QRect pictureRect(cell.left() + Margin, cell.center().y() - PictureSize / 2, PictureSize, PictureSize);
    const QImage picture = d.value(QStringLiteral("personPicture")).value<QImage>();
    QPainterPath clip;
    clip.addRoundedRect(pictureRect, 8, 8);
    if (!picture.isNull()) {
        painter->setClipPath(clip);
        painter->drawImage(pictureRect, picture);
        // Clipping has to end here, or the text and buttons to the right would be cut off by the
        // picture's rounded outline.
        painter->setClipping(false);
    } else {
        QColor plate = palette.color(QPalette::Text);
        plate.setAlphaF(0.08);
        painter->fillPath(clip, plate);
        const QImage gender = d.value(QStringLiteral("personGenderIcon")).value<QImage>();
        // The inset of 14 on each side leaves the icon 28 by 28 of the plate's 56.
        if (!gender.isNull())
            painter->drawImage(pictureRect.adjusted(14, 14, -14, -14), gender);
    }

    int textRight = cell.right() - Margin;
    const QList<CellAction> actions = cellActions();
    // Index 0 is the leftmost button, so the text stops one gap before it; without buttons it runs
    // to the margin.
    if (!actions.isEmpty())
        textRight = buttonRect(cell, 0).left() - ButtonGap;
    const int textLeft = pictureRect.right() + 12;
    const int lineHeight = QFontMetrics(option.font).height();
    // Centres three text lines with gaps of 2 as one block. At a line height of 16 the block is 52
    // high, starts 26 above the centre, and its lines begin at offsets 0, 18 and 36.
    const int top = cell.center().y() - (3 * lineHeight + 4) / 2;

    QFont nameFont = option.font;
    nameFont.setBold(true);
    painter->setFont(nameFont);
    painter->setPen(palette.color(QPalette::Text));
    QRect nameRect(textLeft, top, textRight - textLeft, lineHeight);
    const QImage label = d.value(QStringLiteral("labelImage")).value<QImage>();
    if (!label.isNull()) {
        const QRect labelRect(textLeft, top + (lineHeight - 12) / 2, 12, 12);
        painter->drawImage(labelRect, label);
        // setLeft() moves the left edge and keeps the right one, so the name narrows by the mark's
        // space and is elided to fit.
        nameRect.setLeft(labelRect.right() + 6);
    }
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(d.value(QStringLiteral("personFullName")).toString(),
                                                        Qt::ElideRight, nameRect.width()));
    painter->setFont(option.font);
    QColor secondary = palette.color(QPalette::Text);
    secondary.setAlphaF(0.65);
    painter->setPen(secondary);
    const QRect datesRect(textLeft, top + lineHeight + 2, textRight - textLeft, lineHeight);
    painter->drawText(datesRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(datesLine(d), Qt::ElideRight, datesRect.width()));
    const QRect infoRect(textLeft, top + 2 * lineHeight + 4, textRight - textLeft, lineHeight);
    // True means the subclass has drawn this line itself; false falls back to the information text
    // in the link colour.
    if (!paintInformation(painter, infoRect, d)) {
        painter->setPen(palette.color(QPalette::Link));
        painter->drawText(infoRect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(informationTextForDictionary(d), Qt::ElideRight,
                                                        infoRect.width()));
    }

    // The buttons, drawn as the style draws push buttons.
    for (int i = 0; i < actions.size(); ++i) {
        QStyleOptionButton button;
        button.rect = buttonRect(cell, i);
        button.text = actions.at(i).title;
        button.palette = palette;
        button.fontMetrics = option.fontMetrics;
        // Looks pressed only when both row and button match the remembered press. With no press
        // remembered the index is -1, which no button has.
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (m_pressedAction == i && m_pressedRow == index.row())
            button.state |= QStyle::State_Sunken;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }

    // The separator between rows.
    QColor line = palette.color(QPalette::Text);
    line.setAlphaF(0.1);
    painter->setPen(line);
    painter->drawLine(QPoint(textLeft, cell.bottom()), QPoint(cell.right(), cell.bottom()));
    painter->restore();
}

bool FamilySearchBackgroundScannerListCellView::editorEvent(QEvent *event, QAbstractItemModel *,
                                                            const QStyleOptionViewItem &option,
                                                            const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease
        && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int action = actionIndexAtPoint(option.rect, mouse->position().toPoint());
    // Qt sends the second press of a quick pair as a double-click event. Treating it as a press
    // lets its release count, so two fast clicks run the action twice.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_pressedAction = action;
        m_pressedRow = index.row();
        return action >= 0;
    }
    // A release counts only on the button and row where the press began, so dragging off a button
    // before letting go cancels the click.
    const bool hit = action >= 0 && action == m_pressedAction && index.row() == m_pressedRow;
    // Forgotten before the action runs, so a sheet or list change it causes does not meet a button
    // still marked as pressed.
    m_pressedAction = -1;
    m_pressedRow = -1;
    if (!hit || !m_pane)
        return action >= 0;
    const QList<CellAction> actions = cellActions();
    // Looked up at the release, from the list as it is then; a row that no longer has a person
    // runs nothing.
    Person *person = m_pane->personAtRow(index.row());
    const QVariantMap dictionary = index.data(Qt::UserRole).toMap();
    if (person && actions.at(action).perform)
        actions.at(action).perform(person, dictionary);
    return true;
}
