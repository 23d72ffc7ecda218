/*
 * Draws the part of a tree that lies in a given rectangle, with less detail the further the view
 * is zoomed out. paint() asks the container for the lines and infos there, draws the lines first
 * and then passes each info to the routine for its kind. Those routines take their texts from
 * nameLine(), datesLine() and placeLine(), which answer an empty string where a kind has nothing
 * to show. Tinted icons are kept in two small caches on the renderer, while colours depend only on
 * the dark flag and a few states such as selected or hovered.
 */
#include "InteractiveTreeViewRenderer.h"

#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "core/dates/DateParser.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreInteractiveTreeView"));
}

QColor cardColor(bool dark)
{
    return dark ? QColor(0x2c, 0x2e, 0x33) : QColor(0xff, 0xff, 0xff);
}

QColor borderColor(bool dark)
{
    return dark ? QColor(0x4a, 0x4d, 0x55) : QColor(0xc9, 0xcf, 0xd8);
}

QColor primaryText(bool dark)
{
    return dark ? QColor(0xf0, 0xf1, 0xf3) : QColor(0x1d, 0x1f, 0x24);
}

QColor secondaryText(bool dark)
{
    return dark ? QColor(0xa7, 0xab, 0xb3) : QColor(0x5f, 0x65, 0x6f);
}

QColor lineColor(bool dark)
{
    return dark ? QColor(0x72, 0x77, 0x80) : QColor(0x9a, 0xa1, 0xab);
}

// The colour is part of the cache key in tintedMask(), so the light and dark marks can be cached
// side by side.
QColor familySearchMarkColor(bool dark)
{
    return dark ? QColor(0x8c, 0xc6, 0x3f) : QColor(0x5b, 0x8c, 0x1e);
}

QFont font(qreal pixelSize, bool bold)
{
    QFont f;
    // The size is cut to a whole number, so 27.5 becomes 27. It must be at least 1, as Qt does not
    // accept a pixel size of 0.
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    return f;
}

// "* 1853  † 1921": the years alone, for a card too narrow for the dates.
QString yearsOnly(const QDate &birth, const QDate &death)
{
    QString out;
    if (birth.isValid())
        out = QStringLiteral("* ") + QString::number(birth.year());
    // The two spaces are added only after a birth year, so a death alone gives "† 1921" with
    // nothing in front.
    if (death.isValid())
        out += (out.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("† ")
               + QString::number(death.year());
    return out;
}

// Every kind other than a FamilySearch person is cast to Person here, so call this only for the
// two person kinds. paintPersonCard() keeps to that by calling it only when datesLine() gave some
// text, which no other kind does.
QString yearsOnly(const InteractiveTreeViewBaseInfo *info)
{
    if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind) {
        const auto *fs = static_cast<const InteractiveTreeViewFamilySearchPersonInfo *>(info);
        return yearsOnly(DateParser::sortableDayForDateString(fs->birthDate()),
                         DateParser::sortableDayForDateString(fs->deathDate()));
    }
    const auto *person = static_cast<const Person *>(info->object());
    return yearsOnly(person->cachedBirthDateAsDate(), person->cachedDeathDateAsDate());
}

// Dates as stored (a local person's, or as the service writes them), shown in the format the
// user chose.
QString yearsOrDates(const QString &birthText, const QString &deathText)
{
    const QString birth = DateParser::displayStringForDateString(birthText);
    const QString death = DateParser::displayStringForDateString(deathText);
    // Emptiness is tested after formatting, so a stored text that formats to nothing counts as a
    // missing date and leaves no lone "*" or "†".
    if (birth.isEmpty() && death.isEmpty())
        return {};
    QString out;
    if (!birth.isEmpty())
        out = QStringLiteral("* ") + birth;
    if (!death.isEmpty())
        out += (out.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("† ") + death;
    return out;
}
} // namespace

QColor InteractiveTreeViewRenderer::genderColor(int gender, bool dark)
{
    switch (gender) {
    case Person::Male: return dark ? QColor(0x5a, 0x9c, 0xe6) : QColor(0x3b, 0x82, 0xd6);
    case Person::Female: return dark ? QColor(0xe8, 0x74, 0xa6) : QColor(0xd9, 0x55, 0x8f);
    // Any value other than the two above gets the neutral grey, so a card always has a stripe
    // colour.
    default: return dark ? QColor(0x9a, 0x9e, 0xa6) : QColor(0x8b, 0x91, 0x9a);
    }
}

QColor InteractiveTreeViewRenderer::backgroundColor(bool dark)
{
    return dark ? QColor(0x1e, 0x1f, 0x23) : QColor(0xf2, 0xf4, 0xf7);
}

QString InteractiveTreeViewRenderer::nameLine(const InteractiveTreeViewBaseInfo *info)
{
    switch (info->kind()) {
    case InteractiveTreeViewBaseInfo::PersonKind: {
        const QString name = static_cast<const Person *>(info->object())->fullName();
        // A person without a name gets a placeholder text, so the card never shows an empty name
        // line.
        return name.isEmpty() ? text("_InteractiveTreeView_UnnamedPerson") : name;
    }
    case InteractiveTreeViewBaseInfo::AddRelativeKind:
        switch (static_cast<const InteractiveTreeViewAddRelativeInfo *>(info)->relation()) {
        case InteractiveTreeRelation::Father: return text("_InteractiveTreeView_AddFatherCard");
        case InteractiveTreeRelation::Mother: return text("_InteractiveTreeView_AddMotherCard");
        case InteractiveTreeRelation::Partner: return text("_InteractiveTreeView_AddPartnerCard");
        case InteractiveTreeRelation::Child: return text("_InteractiveTreeView_AddChildCard");
        case InteractiveTreeRelation::Sibling: return text("_InteractiveTreeView_AddSiblingCard");
        }
        // Reached only for a relation value outside the five cases above.
        return {};
    case InteractiveTreeViewBaseInfo::FamilySearchPersonKind:
        return static_cast<const InteractiveTreeViewFamilySearchPersonInfo *>(info)->displayName();
    case InteractiveTreeViewBaseInfo::AssociateRelationKind:
        return static_cast<const InteractiveTreeViewAssociateRelationInfo *>(info)->relationTitle();
    // Family badges and connections carry no text.
    default:
        return {};
    }
}

QString InteractiveTreeViewRenderer::datesLine(const InteractiveTreeViewBaseInfo *info)
{
    if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind) {
        const auto *fs = static_cast<const InteractiveTreeViewFamilySearchPersonInfo *>(info);
        return yearsOrDates(fs->birthDate(), fs->deathDate());
    }
    // Besides FamilySearch persons only local persons have dates. The check also guards the cast
    // below, since the object of another kind need not be a Person.
    if (info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return {};
    const auto *person = static_cast<const Person *>(info->object());
    return yearsOrDates(person->cachedBirthDate(), person->cachedDeathDate());
}

QString InteractiveTreeViewRenderer::placeLine(const InteractiveTreeViewBaseInfo *info)
{
    if (info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return {};
    const auto *person = static_cast<const Person *>(info->object());
    const Event *event = person->birthEvent();
    // The birth place is preferred. The death event steps in both when there is no birth event and
    // when there is one without a place; if that has no place either, the line stays empty.
    if (!event || !event->assignedPlace())
        event = person->deathEvent();
    if (!event || !event->assignedPlace())
        return {};
    return static_cast<Place *>(event->assignedPlace())->placeName();
}

QImage InteractiveTreeViewRenderer::genderIcon(int gender, int pixels, const QColor &color)
{
    // Packs three values into one number: the colour in the low 32 bits, the size from bit 32 and
    // the gender from bit 48. The size must stay below 65536 or it would run into the gender, and
    // the 0xff mask keeps a negative gender from setting all the bits above.
    const quint64 key = (quint64(gender & 0xff) << 48) | (quint64(pixels) << 32) | color.rgba();
    auto it = m_genderIcons.constFind(key);
    if (it != m_genderIcons.constEnd())
        return *it;
    QImage mask = Person::genderIconForGender(gender);
    // Stays null when there is no picture for the gender. The null image is cached too, so the
    // lookup is not repeated at each paint.
    QImage out;
    if (!mask.isNull()) {
        mask = mask.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&mask);
        // SourceIn keeps the alpha of the mask and replaces its colour, so the fill below colours
        // the shape and leaves the transparent parts clear. This needs a format with an alpha
        // channel, hence the conversion above.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(mask.rect(), color);
        p.end();
        out = mask;
    }
    // The whole cache is dropped once it holds more than 64 images. The test runs before the
    // insert, so it can reach 65 entries, and what is still needed is simply made again.
    if (m_genderIcons.size() > 64)
        m_genderIcons.clear();
    m_genderIcons.insert(key, out);
    return out;
}

QImage InteractiveTreeViewRenderer::tintedMask(const QString &name, int pixels, const QColor &color)
{
    // Name, size and colour all shape the result, so all three are in the key. The two numbers
    // come last, which keeps keys distinct even if a name contains a '#'.
    const QString key = name + QLatin1Char('#') + QString::number(pixels) + QLatin1Char('#')
                        + QString::number(color.rgba());
    auto it = m_masks.constFind(key);
    if (it != m_masks.constEnd())
        return *it;
    QImage mask = ImageCatalog::imageNamed(name, QSize(pixels, pixels));
    if (!mask.isNull()) {
        mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(mask.rect(), color);
    }
    // The same limit as for the gender icons; the painter above has ended with its block, so the
    // finished image is what gets stored.
    if (m_masks.size() > 64)
        m_masks.clear();
    m_masks.insert(key, mask);
    return mask;
}

QImage InteractiveTreeViewRenderer::photoFor(const InteractiveTreeViewBaseInfo *info, int pixels)
{
    if (info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return {};
    const auto *person = static_cast<const Person *>(info->object());
    // A person without media is answered at once, without asking for a thumbnail. The caller takes
    // the null image as a sign to draw the gender mark.
    if (person->mediaRelations().empty())
        return {};
    // The shared thumbnail cache keeps this bounded and decodes each picture once.
    return person->bestThumbnailImageWithSize(QSize(pixels, pixels), true);
}

void InteractiveTreeViewRenderer::paint(QPainter *painter,
                                        const InteractiveTreeViewInfoContainer &container,
                                        const QRectF &treeRect,
                                        const InteractiveTreeViewRenderOptions &options)
{
    const bool animating = options.animatedRects != nullptr;
    // While animating, infos may be drawn away from their own place: query generously.
    const QRectF query = animating ? container.bounds().united(treeRect) : treeRect;
    const bool detailed = options.zoom >= SimpleCardZoom;
    // Below SimpleCardZoom person cards are plain filled rectangles, so smoothing is switched off
    // for the whole pass.
    painter->setRenderHint(QPainter::Antialiasing, detailed);
    // Lines are stored for the final places of the cards, so during an animation they would not
    // meet the moving cards and are left out.
    if (!animating) {
        QPen pen(lineColor(options.dark), 1.5);
        // A cosmetic pen keeps its width on the screen whatever the painter's scale. Without it,
        // at a zoom of 0.2 the 1.5 wide lines would shrink to 0.3 pixels; from 0.5 up they scale
        // with the tree.
        pen.setCosmetic(options.zoom < 0.5);
        painter->setPen(pen);
        const auto lines = container.linesInRect(query);
        // drawLines() wants one contiguous array while the query gives pointers, so the lines are
        // copied and drawn in a single call.
        std::vector<QLineF> batch;
        batch.reserve(lines.size());
        for (const QLineF *line : lines)
            batch.push_back(*line);
        if (!batch.empty())
            painter->drawLines(batch.data(), int(batch.size()));
    }
    // Infos come in building order, so later ones are painted over earlier ones. infoAtPoint()
    // searches from the end for the same reason: what is on top is also what gets hit.
    const auto infos = container.infosInRect(query);
    for (const InteractiveTreeViewBaseInfo *info : infos) {
        QRectF rect = info->rect();
        qreal opacity = 1;
        if (animating) {
            // The map is keyed by the index of the info in the container, so it fits only the
            // build it was made for. An info in the map is drawn at its moving rect and fully
            // opaque; one that is missing from it stays at its own place and fades in.
            auto it = options.animatedRects->constFind(info->index());
            if (it != options.animatedRects->constEnd())
                rect = *it;
            else
                opacity = options.appearingOpacity;
            // The query covered the whole tree, so what is outside the visible part is dropped
            // here, by the rect it is really drawn at.
            if (!rect.intersects(treeRect) || opacity <= 0.01)
                continue;
        }
        const bool selected = std::find(options.selectedInfos.begin(), options.selectedInfos.end(),
                                        info)
                              != options.selectedInfos.end();
        if (opacity < 1)
            painter->setOpacity(opacity);
        paintInfo(painter, info, rect, options, selected);
        // Opacity is painter state, so it is set back to keep the next info from being faded as
        // well.
        if (opacity < 1)
            painter->setOpacity(1);
    }
}

void InteractiveTreeViewRenderer::paintInfo(QPainter *painter, const InteractiveTreeViewBaseInfo *info,
                                            const QRectF &rect,
                                            const InteractiveTreeViewRenderOptions &options,
                                            bool selected)
{
    // Add any new kind to this switch: without a case it is silently not drawn, as there is no
    // default.
    switch (info->kind()) {
    case InteractiveTreeViewBaseInfo::PersonKind:
    case InteractiveTreeViewBaseInfo::FamilySearchPersonKind:
        paintPersonCard(painter, info, rect, options, selected);
        break;
    case InteractiveTreeViewBaseInfo::AddRelativeKind:
        paintAddCard(painter, info, rect, options, selected);
        break;
    case InteractiveTreeViewBaseInfo::FamilyKind:
        paintFamilyBadge(painter, info, rect, options, selected);
        break;
    case InteractiveTreeViewBaseInfo::AssociateRelationKind:
        paintRelationBadge(painter, info, rect, options, selected);
        break;
    case InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind:
        // The connection is already drawn among the lines. Only a selected or hovered one gets
        // this thicker stroke, level through the middle of its rect.
        if (selected || info == options.hoveredInfo) {
            painter->setPen(QPen(options.accentColor, 3));
            painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
        }
        break;
    }
}

void InteractiveTreeViewRenderer::paintPersonCard(QPainter *painter,
                                                  const InteractiveTreeViewBaseInfo *info,
                                                  const QRectF &rect,
                                                  const InteractiveTreeViewRenderOptions &options,
                                                  bool selected)
{
    const bool dark = options.dark;
    // Null for a FamilySearch person, which has no local Person behind it. The label at the end of
    // this method depends on that.
    const Person *person = info->kind() == InteractiveTreeViewBaseInfo::PersonKind
                               ? static_cast<const Person *>(info->object())
                               : nullptr;
    const bool isFamilySearch = info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind;
    const int gender = person ? person->gender()
                       : isFamilySearch ? static_cast<const InteractiveTreeViewFamilySearchPersonInfo *>(info)->gender()
                                        : int(Person::UnknownGender);
    const QColor stripe = genderColor(gender, dark);
    // The kind must be tested before the cast, as FamilySearch cards come through here too and are
    // a different type.
    const bool isLink = info->kind() == InteractiveTreeViewBaseInfo::PersonKind
                        && static_cast<const InteractiveTreeViewPersonInfo *>(info)->isLink();
    const bool hovered = info == options.hoveredInfo;
    const bool isRoot = info == options.rootInfo;

    // The coarsest level: a flat rect and a stripe twice as wide as the usual 6, so that it still
    // shows at this scale. Selection recolours the whole card, since there is no border to carry
    // it.
    if (options.zoom < SimpleCardZoom) {
        painter->fillRect(rect, selected ? options.accentColor : cardColor(dark));
        painter->fillRect(QRectF(rect.left(), rect.top(), 12, rect.height()), stripe);
        return;
    }

    QPainterPath path;
    path.addRoundedRect(rect, 10, 10);
    QColor fill = cardColor(dark);
    // The root colour wins over the hover colour, so a hovered root looks the same as before.
    if (isRoot)
        fill = dark ? QColor(0x2f, 0x3a, 0x4d) : QColor(0xea, 0xf2, 0xff);
    else if (hovered)
        fill = dark ? QColor(0x35, 0x38, 0x3f) : QColor(0xf7, 0xf9, 0xfc);
    painter->fillPath(path, fill);
    // The gender band along the left edge.
    painter->save();
    // The clip cuts the square band to the rounded corners. It has to be undone by restore(), or
    // the outer half of the border below would be cut off.
    painter->setClipPath(path);
    painter->fillRect(QRectF(rect.left(), rect.top(), 6, rect.height()), stripe);
    painter->restore();
    QPen border(selected ? options.accentColor : borderColor(dark), selected ? 2.5 : 1);
    if (isLink)
        border.setStyle(Qt::DashLine);
    painter->setPen(border);
    // Earlier drawing may have left a brush set, and drawPath() would then fill over the card and
    // its band.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);

    // A square of 44, centred in height: a card 64 high leaves 10 above and 10 below.
    const QRectF photoRect(rect.left() + 14, rect.top() + (rect.height() - 44) / 2, 44, 44);
    if (options.zoom < FullDetailZoom) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(stripe.red(), stripe.green(), stripe.blue(), 70));
        painter->drawEllipse(photoRect);
        // Leaves 8 after the disc and 6 before the right edge. On a card 200 wide starting at 0,
        // the disc ends at 58 and the text runs from 66 to 194.
        const QRectF textRect(photoRect.right() + 8, rect.top() + 6, rect.right() - photoRect.right() - 14,
                              rect.height() - 12);
        if (options.zoom >= NameOnlyZoom) {
            // The name alone, at a size that stays readable on the screen.
            const QFont nameFont = font(std::min<qreal>(11 / options.zoom, 34), true);
            painter->setFont(nameFont);
            painter->setPen(primaryText(dark));
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetricsF(nameFont).elidedText(nameLine(info), Qt::ElideRight,
                                                                 textRect.width()));
        } else {
            // A bar stands in for text too small to read. In Qt a factor below 100 makes lighter()
            // darken, so 60 dims the bar on a dark card and 140 pales it on a light one.
            painter->fillRect(QRectF(textRect.left(), rect.top() + 22, textRect.width() * 0.8, 10),
                              secondaryText(dark).lighter(dark ? 60 : 140));
        }
        return;
    }

    // Photo, or the gender mark on a tinted disc.
    QImage photo;
    // Asks for 88 pixels, twice the drawn size of 44, so the photo stays sharp when enlarged up to
    // double.
    if (options.showPhotos)
        photo = photoFor(info, 88);
    painter->setPen(Qt::NoPen);
    if (!photo.isNull()) {
        // Clipping to the circle makes a photo fill the same disc as the gender mark would.
        QPainterPath circle;
        circle.addEllipse(photoRect);
        painter->save();
        painter->setClipPath(circle);
        painter->drawImage(photoRect, photo);
        painter->restore();
    } else {
        painter->setBrush(QColor(stripe.red(), stripe.green(), stripe.blue(), dark ? 60 : 38));
        painter->drawEllipse(photoRect);
        // The inset of 10 leaves a square of 24, so the icon is made at twice its drawn size.
        const QImage icon = genderIcon(gender, 48, stripe);
        if (!icon.isNull())
            painter->drawImage(photoRect.adjusted(10, 10, -10, -10), icon);
    }

    const qreal textLeft = photoRect.right() + 10;
    const qreal textWidth = rect.right() - 10 - textLeft;
    const QString name = nameLine(info);
    const QFont smallFont = font(11, false);
    const QFontMetricsF smallMetrics(smallFont);
    QString dates = options.showDates ? datesLine(info) : QString();
    // Full dates that do not fit give way to the years alone, as cutting them off could hide the
    // death date. Should the years be too wide as well, they are elided further down.
    if (!dates.isEmpty() && smallMetrics.horizontalAdvance(dates) > textWidth)
        dates = yearsOnly(info);
    const QString place = options.showPlaces ? placeLine(info) : QString();
    // Each non-empty text adds 1, so this is 1 to 3 lines.
    const int lines = 1 + !dates.isEmpty() + !place.isEmpty();
    // Centres the text block in height, counting 16 for the name and 15 for each further line.
    // Three lines make 46, so on a card 64 high the text starts 9 below the top.
    qreal y = rect.top() + (rect.height() - (16 + (lines - 1) * 15)) / 2;
    const QFont nameFont = font(13, true);
    painter->setFont(nameFont);
    painter->setPen(primaryText(dark));
    const QFontMetricsF nameMetrics(nameFont);
    painter->drawText(QRectF(textLeft, y, textWidth, 17), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(name, Qt::ElideRight, textWidth));
    y += 18;
    painter->setFont(smallFont);
    painter->setPen(secondaryText(dark));
    // An empty line takes no space, so without dates the place moves up right below the name. This
    // matches the count used for centring.
    for (const QString &line : {dates, place}) {
        if (line.isEmpty())
            continue;
        painter->drawText(QRectF(textLeft, y, textWidth, 14), Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(line, Qt::ElideRight, textWidth));
        y += 15;
    }
    // The link mark and the FamilySearch mark share this corner. They cannot collide, because only
    // a local person's card can be a link.
    if (isLink)
        painter->drawImage(QPointF(rect.right() - 20, rect.top() + 6),
                           tintedMask(QStringLiteral("InteractiveTreeLinkIcon"), 14,
                                      secondaryText(dark)));
    // A person only FamilySearch knows carries the service's mark where a link card has its own.
    if (isFamilySearch)
        painter->drawImage(QPointF(rect.right() - 20, rect.top() + 6),
                           tintedMask(QStringLiteral("FamilySearchMaskIcon"), 14, familySearchMarkColor(dark)));
    if (person) {
        // Starts as true, so a label is drawn only if the call clears the flag and also gives an
        // image. It goes 6 from the right and bottom edges, clear of the mark in the upper corner.
        bool noLabel = true;
        const QImage label = person->labelImageByExludingEmptyMark(true, &noLabel);
        if (!noLabel && !label.isNull())
            painter->drawImage(QRectF(rect.right() - 18, rect.bottom() - 18, 12, 12), label);
    }
}

void InteractiveTreeViewRenderer::paintAddCard(QPainter *painter, const InteractiveTreeViewBaseInfo *info,
                                               const QRectF &rect,
                                               const InteractiveTreeViewRenderOptions &options,
                                               bool selected)
{
    const bool dark = options.dark;
    const bool hovered = info == options.hoveredInfo;
    QPainterPath path;
    // The pen straddles the outline, so the inset of 1 keeps even the 2 wide border of a selected
    // card inside the rect.
    path.addRoundedRect(rect.adjusted(1, 1, -1, -1), 10, 10);
    // Filled like the tree's background instead of like a card, so the slot looks empty until it
    // is hovered.
    QColor fill = backgroundColor(dark);
    if (hovered)
        fill = dark ? QColor(0x2a, 0x2c, 0x31) : QColor(0xfa, 0xfb, 0xfd);
    painter->fillPath(path, fill);
    QPen pen(selected || hovered ? options.accentColor : borderColor(dark), selected ? 2 : 1.2,
             Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    // Further out only the dashed outline is left, without plus or title.
    if (options.zoom < FullDetailZoom)
        return;
    const QColor color = hovered || selected ? options.accentColor : secondaryText(dark);
    const QRectF plus(rect.left() + 16, rect.center().y() - 9, 18, 18);
    // The title below is drawn with this pen too, so the plus and the text change colour together.
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(QLineF(plus.center().x(), plus.top(), plus.center().x(), plus.bottom()));
    painter->drawLine(QLineF(plus.left(), plus.center().y(), plus.right(), plus.center().y()));
    const QFont f = font(12, false);
    painter->setFont(f);
    // The title starts 46 from the left edge of the card and ends 10 before the right one; a card
    // 200 wide leaves it 144.
    const qreal left = plus.right() + 12;
    painter->drawText(QRectF(left, rect.top(), rect.right() - 10 - left, rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(f).elidedText(nameLine(info), Qt::ElideRight,
                                                  rect.right() - 10 - left));
}

void InteractiveTreeViewRenderer::paintFamilyBadge(QPainter *painter,
                                                   const InteractiveTreeViewBaseInfo *info,
                                                   const QRectF &rect,
                                                   const InteractiveTreeViewRenderOptions &options,
                                                   bool selected)
{
    const bool dark = options.dark;
    const bool hovered = info == options.hoveredInfo;
    const auto *family = static_cast<const Family *>(info->object());
    painter->setPen(QPen(selected || hovered ? options.accentColor : lineColor(dark),
                         selected ? 2.5 : 1.5));
    // A badge that is the root of the tree gets a tint of the accent colour. On dark the factor of
    // 70 makes it darker, on light 170 makes it paler.
    painter->setBrush(info == options.rootInfo ? options.accentColor.lighter(dark ? 70 : 170)
                                               : cardColor(dark));
    painter->drawEllipse(rect);
    if (options.zoom < FullDetailZoom)
        return;
    // Two rings for a marriage, one for any other couple.
    const QColor ring = selected || hovered ? options.accentColor : secondaryText(dark);
    painter->setPen(QPen(ring, 1.3));
    painter->setBrush(Qt::NoBrush);
    // A badge 30 wide gives a radius of 6. The marriage rings then sit 3.3 to each side of the
    // centre, so they overlap like linked rings.
    const qreal r = rect.width() * 0.2;
    // Without a family object the single ring is drawn.
    if (family && family->isMarried()) {
        painter->drawEllipse(QPointF(rect.center().x() - r * 0.55, rect.center().y()), r, r);
        painter->drawEllipse(QPointF(rect.center().x() + r * 0.55, rect.center().y()), r, r);
    } else {
        painter->drawEllipse(rect.center(), r, r);
    }
}

void InteractiveTreeViewRenderer::paintRelationBadge(QPainter *painter,
                                                     const InteractiveTreeViewBaseInfo *info,
                                                     const QRectF &rect,
                                                     const InteractiveTreeViewRenderOptions &options,
                                                     bool selected)
{
    const bool dark = options.dark;
    QPainterPath path;
    // A radius of half the height rounds the ends fully, giving a pill shape.
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter->fillPath(path, cardColor(dark));
    painter->setPen(QPen(selected || info == options.hoveredInfo ? options.accentColor
                                                                 : lineColor(dark),
                         selected ? 2 : 1));
    painter->drawPath(path);
    if (options.zoom < FullDetailZoom)
        return;
    const QFont f = font(10, false);
    painter->setFont(f);
    painter->setPen(secondaryText(dark));
    // The padding of 8 on each side must match the 16 taken off the width for eliding, or a long
    // title would be shortened to the wrong length.
    painter->drawText(rect.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                      QFontMetricsF(f).elidedText(nameLine(info), Qt::ElideRight, rect.width() - 16));
}
