/*
 * Fills one result row with labels and stacks them for a given width. setObjectValue reads the
 * texts from the place, using the locale and short-name setting of the query, and creates, updates
 * or deletes a label for each. A null label pointer is the only record that a text is absent, and
 * the layout skips it. Measuring and placing share layoutForWidth, so the height a row is given
 * matches what is drawn in it. setQuery has to come before setObjectValue, which reads the query
 * just once.
 */
#include "PlaceLookupCellView.h"

#include "core/places/PlaceLookupControllerPinQuery.h"
#include "core/places/PlaceLookupControllerResultPlace.h"
#include "platform/L10n.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLocale>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

enum ColourRole { LabelColour = 0, SecondaryColour = 1, TertiaryColour = 2 };

QFont controlFont(bool small, bool bold)
{
    QFont font;
    if (small)
        font.setPointSizeF(font.pointSizeF() - 1.5);
    font.setBold(bold);
    return font;
}

// Returns the label's natural width, capped at the given width, and its wrapped height, capped at
// 1000. The width is raised to at least 1 because callers subtract margins and may pass zero or
// less. A null label gives an invalid QSize of -1 by -1, which loses any std::max against a real
// label.
QSize measured(QLabel *label, int width)
{
    if (!label)
        return {};
    const int w = std::max(1, width);
    const int h = std::min(1000, label->heightForWidth(w) > 0 ? label->heightForWidth(w) : label->sizeHint().height());
    const int natural = std::min(w, label->sizeHint().width());
    return QSize(int(std::ceil(double(natural))), int(std::ceil(double(h))));
}

} // namespace

PlaceLookupCellView::PlaceLookupCellView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

// Brings one label in line with its text: an empty text deletes it, otherwise it is created on
// first need and reused afterwards. The alpha is set as an absolute value, so refreshing a label
// does not fade it further.
void PlaceLookupCellView::updateLabel(QPointer<QLabel> &label, const QString &text, const QFont &font, int colourRole)
{
    if (text.isEmpty()) {
        delete label.data();
        label.clear();
        return;
    }
    if (!label) {
        label = new QLabel(this);
        label->setWordWrap(true);
        // Plain text keeps markup characters in a place name from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->show();
    }
    label->setFont(font);
    label->setText(text);
    QPalette palette = label->palette();
    QColor colour = palette.color(QPalette::WindowText);
    if (colourRole == SecondaryColour)
        colour.setAlphaF(0.7);
    else if (colourRole == TertiaryColour)
        colour.setAlphaF(0.45);
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void PlaceLookupCellView::setObjectValue(PlaceLookupControllerResultPlace *place)
{
    // Only a bare pointer is kept, so the caller must keep the place alive for as long as
    // objectValue() is used.
    m_place = place;
    QString locale;
    bool preferShort = false;
    // The query is held weakly. If it is gone, the names are asked for with a null locale and
    // without the short forms.
    if (auto query = m_query.lock()) {
        locale = query->configuration()->displayLocalizationIdentifier();
        preferShort = query->configuration()->displayShortPlaceComponents();
    }
    const auto name = place ? place->nameStringForType(PlaceLookupControllerResultPlace::PlaceName, locale, preferShort, true) : QString();
    const auto country = place ? place->nameStringForType(PlaceLookupControllerResultPlace::CountryName, locale, preferShort, true) : QString();
    updateLabel(m_placeNameLabel, name, controlFont(false, true), LabelColour);
    updateLabel(m_countryNameLabel, country, controlFont(false, false), SecondaryColour);
    if (m_countryNameLabel)
        m_countryNameLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const QImage flag = place ? place->platformFlagSmallIconImage() : QImage();
    if (flag.isNull()) {
        delete m_countryFlagImageView.data();
        m_countryFlagImageView.clear();
    } else {
        if (!m_countryFlagImageView) {
            m_countryFlagImageView = new QLabel(this);
            auto *shadow = new QGraphicsDropShadowEffect(m_countryFlagImageView);
            shadow->setBlurRadius(1);
            shadow->setOffset(0.25, 0.25);
            shadow->setColor(QColor(0, 0, 0, 128));
            m_countryFlagImageView->setGraphicsEffect(shadow);
            m_countryFlagImageView->setScaledContents(true);
            m_countryFlagImageView->show();
        }
        m_countryFlagImageView->setPixmap(QPixmap::fromImage(flag));
    }
    updateLabel(m_administrativeDivisionsLabel,
                place ? place->concatenatedAdminStringsWithLocale(locale, preferShort) : QString(), controlFont(true, false),
                LabelColour);
    QString feature;
    // The two-argument arg() fills both markers in one pass, so a percent sign in the translated
    // word is not taken for a marker.
    if (place && !place->featureCode().isEmpty())
        feature = QStringLiteral("%1: %2").arg(L10n::core(QStringLiteral("_Common_Type"), QStringLiteral("CoreCommon")),
                                               place->localizedFeatureName());
    updateLabel(m_localizedFeatureCodeLabel, feature, controlFont(true, false), SecondaryColour);
    QString population;
    // Zero and negative counts are treated as unknown and remove the label. A count of 1234567
    // reads 1,234,567 in a US English locale.
    if (place && place->population() >= 1)
        population = L10n::core(QStringLiteral("_Common_Population"), QStringLiteral("CoreCommon"))
                         .arg(QLocale().toString(place->population()));
    updateLabel(m_populationLabel, population, controlFont(true, false), TertiaryColour);
    if (m_place && m_place->isOnlineResult())
        setToolTip(L10n::core(QStringLiteral("_PlaceLookup_OnlineResult"), QStringLiteral("CorePlaceLookup")));
    layoutForWidth(width(), true);
}

int PlaceLookupCellView::requiredHeightForWidth(int width)
{
    return layoutForWidth(width, false);
}

void PlaceLookupCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), true);
}

// Computes the height of the cell and, only if reallyPlace is set, also moves the labels. This
// lets requiredHeightForWidth try a width without disturbing what is on screen.
int PlaceLookupCellView::layoutForWidth(int width, bool reallyPlace)
{
    const int flagWidth = m_countryFlagImageView ? 20 : 0; // 16 for the flag, then a gap
    QSize name = measured(m_placeNameLabel, width - 32);
    QSize country = measured(m_countryNameLabel, width - 32);
    // If both names and the flag do not fit on one line, each name wraps in its own half. At width
    // 400 the limit is 352, so 200 + 140 + 20 = 360 switches to columns of 176 for the name and
    // 156 for the country.
    if (m_placeNameLabel && m_countryNameLabel && name.width() + country.width() + flagWidth >= width - 48) {
        name = measured(m_placeNameLabel, width / 2 - 24);
        country = measured(m_countryNameLabel, width / 2 - 24 - flagWidth);
        name.setWidth(width / 2 - 24);
    }
    if (reallyPlace) {
        if (m_placeNameLabel)
            m_placeNameLabel->setGeometry(16, 12, name.width(), name.height());
        if (m_countryNameLabel)
            m_countryNameLabel->setGeometry(width - 16 - country.width(), 12, country.width(), country.height());
        if (m_countryFlagImageView)
            m_countryFlagImageView->setGeometry(width - 16 - country.width() - flagWidth, 14, 16, 12);
    }
    int y = (m_placeNameLabel || m_countryNameLabel) ? 12 + std::max(name.height(), country.height()) : 12;
    for (QLabel *label : {m_administrativeDivisionsLabel.data(), m_localizedFeatureCodeLabel.data(), m_populationLabel.data()}) {
        if (!label)
            continue;
        const QSize size = measured(label, width - 32);
        if (reallyPlace)
            label->setGeometry(16, y, width - 32, size.height());
        y += size.height();
    }
    return y + 12;
}
