/*
 * Shows the title, descriptions and, if the slideshow asks for them, narrative texts of the
 * current object on a rounded dark panel. Setting an object rebuilds the text in two forms, rich
 * text for the label and plain text for callers, and then sizes the panel to fit. The panel can
 * hide itself when there is no text, but does not bring itself back.
 */
#include "media/SlideshowInformationView.h"

#include "media/SlideshowView.h"

#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/NarrativeReportGenerator.h"

#include <QPainter>
#include <QPainterPath>

SlideshowInformationView::SlideshowInformationView(SlideshowView *slideshowView)
    : QWidget(slideshowView)
    , m_slideshowView(slideshowView)
{
    resize(100, 100);
    m_informationLabel = new QLabel(this);
    m_informationLabel->setTextFormat(Qt::RichText);
    m_informationLabel->setWordWrap(true);
    m_informationLabel->setAlignment(Qt::AlignCenter);
    m_informationLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_informationLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Clicks pass through both the label and the panel to the slideshow beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SlideshowInformationView::~SlideshowInformationView()
{
    teardown();
}

// Without an object, a later updateContentsAndSize would produce empty text.
void SlideshowInformationView::teardown()
{
    m_object = nullptr;
    m_slideshowView = nullptr;
}

void SlideshowInformationView::setObject(BaseObject *object)
{
    m_object = object;
    updateContentsAndSize();
}

QString SlideshowInformationView::plainText() const
{
    return m_plainText;
}

void SlideshowInformationView::updateContentsAndSize()
{
    QString title;
    QStringList descriptions;
    QStringList narratives;
    // A null or deleted object is treated alike: the lists stay empty and the old text is cleared.
    const BaseObject *object = m_object && !m_object->isDeleted() ? m_object : nullptr;
    if (object && object->isKindOfEntity(QStringLiteral("BaseMedia"))) {
        // The entity test above is what makes this static_cast valid; the cast to Person below
        // relies on its own test in the same way.
        const auto *media = static_cast<const BaseMedia *>(object);
        title = media->title();
        descriptions = media->objectDescriptionsForAllRelatedMediaContainers();
        if (m_slideshowView && m_slideshowView->showNarrativeReportInDescription()) {
            const NarrativeReportGenerator generator(
                LocalizationManager::localizationManagerForLocaleIdentifier(
                    LocalizationManager::defaultLocalizationIdentifier()));
            for (BaseObject *r : media->mediaContainerRelations()) {
                BaseObject *container = static_cast<MediaRelation *>(r)->mediaContainer();
                // Only people have a narrative here. Media linked to two people and one other
                // container yields at most two texts.
                if (!container || container->isDeleted()
                    || !container->isKindOfEntity(QStringLiteral("Person")))
                    continue;
                const QString narrative =
                    generator.narrativeTextForPerson(static_cast<Person *>(container));
                if (!narrative.isEmpty())
                    narratives.append(narrative);
            }
        }
    }
    // Both lists are filled side by side, but only the HTML one is escaped, so a title such as "A
    // < B" shows as typed.
    QStringList html;
    QStringList plain;
    if (!title.isEmpty()) {
        html.append(QStringLiteral("<div style=\"font-size:16pt; font-weight:bold;\">%1</div>")
                        .arg(title.toHtmlEscaped()));
        plain.append(title);
    }
    if (!descriptions.isEmpty()) {
        const QString joined = descriptions.join(QStringLiteral(", "));
        html.append(QStringLiteral("<div style=\"font-size:14pt;\">%1</div>").arg(joined.toHtmlEscaped()));
        plain.append(joined);
    }
    for (const QString &narrative : narratives) {
        // Escape first, then insert the breaks; the other way round, the <br> tags would be
        // escaped and appear as text.
        QString escaped = narrative.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        html.append(QStringLiteral("<div style=\"font-size:10pt;\">%1</div>").arg(escaped));
        plain.append(narrative);
    }
    m_plainText = plain.join(QStringLiteral("\n\n"));
    m_informationLabel->setText(
        QStringLiteral("<div style=\"color:white;\">%1</div>").arg(html.join(QStringLiteral("<br>"))));
    // The height follows from the fixed width by word wrapping. It is capped at 1000, and a
    // negative answer from heightForWidth becomes 0. A text 140 high gives a panel of 140 plus
    // twice the padding.
    m_informationLabel->setFixedWidth(LabelWidth);
    const int labelHeight = std::min(1000, m_informationLabel->heightForWidth(LabelWidth));
    m_informationLabel->setGeometry(Padding, Padding, LabelWidth, std::max(0, labelHeight));
    resize(LabelWidth + 2 * Padding, std::max(0, labelHeight) + 2 * Padding);
    // This can only hide the panel: new text does not reveal one that is hidden, so whoever wants
    // it seen must show it.
    setVisible(!m_plainText.isEmpty() && isVisible());
    update();
}

void SlideshowInformationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The label is a child widget and is painted over this background.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    painter.fillPath(path, QColor(30, 30, 30, 200));
}
