/*
 * Describes the options of one kind of chart object as titled controls with defaults, and carries
 * values between those options and the objects. The descriptions depend on the kind given to the
 * constructor, while reading and writing are static and switch on the kind of the object passed
 * in, so they need no instance. Descriptions, reading and writing are joined only by the property
 * names: a name missing from the reading side gives an invalid QVariant, and one missing from the
 * writing side is skipped without an error. Writing a text, a person's shown entries or a
 * background margin also refits the object's frame.
 */
#include "ChartsEditorObjectConfiguration.h"

#include "BackgroundGeneratorChartCompositorObject.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartPersonEntryRepresentation.h"
#include "EditorImageGeneratorChartCompositorObject.h"
#include "EditorLineGeneratorChartCompositorObject.h"
#include "EditorTextGeneratorChartCompositorObject.h"

#include "core/configuration/ChartFillSettingsConfigurationUserInterfaceConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConclusionsDataConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/FontConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NotesDataConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

#include <QFontMetricsF>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;

// Returns a maker that builds a new control on each call. The title is looked up when the maker
// runs, not when the description is made, and the key is held as a bare pointer, so it must be a
// string literal or otherwise outlive the maker. The optional configure step runs after the title
// is set; an empty one is skipped, because calling an empty std::function throws.
template <typename Control>
Maker titled(const char *key, std::function<void(Control *)> configure = {})
{
    return [key, configure](const BaseConfiguration *) {
        auto control = std::make_shared<Control>();
        control->setTitle(text(key));
        if (configure)
            configure(control.get());
        return control;
    };
}

// The limits are captured by value because the maker runs after this function has returned. For
// the line width, for instance, the control gets a minimum of 0.25, steps of 0.5 and two fraction
// digits.
Maker number(const char *key, double minimum, double maximum, double increment, int digits)
{
    return titled<NumberConfigurationUserInterfaceControlConfiguration>(
        key, [=](NumberConfigurationUserInterfaceControlConfiguration *c) {
            c->setMinimumRange(minimum);
            c->setMaximumRange(maximum);
            c->setIncrement(increment);
            c->setSupportedFractionDigits(digits);
        });
}

} // namespace

ChartsEditorObjectConfiguration::ChartsEditorObjectConfiguration(BaseChartCompositorObject::Kind kind)
    : m_kind(kind)
{
}

// These are the kinds for which propertyDescriptions() has a case. A kind added here needs its
// case there too, and in valueOfObject() and applyValueToObject().
bool ChartsEditorObjectConfiguration::kindHasOptions(BaseChartCompositorObject::Kind kind)
{
    switch (kind) {
    case BaseChartCompositorObject::EditorTextKind:
    case BaseChartCompositorObject::EditorLineKind:
    case BaseChartCompositorObject::EditorImageKind:
    case BaseChartCompositorObject::PersonItemKind:
    case BaseChartCompositorObject::BackgroundKind:
        return true;
    default:
        return false;
    }
}

// The kind's number is part of the name, so each kind has its own: a kind with the value 3 gives
// "ChartsEditorObjectConfiguration_3". Renumbering the enum therefore changes the names.
QString ChartsEditorObjectConfiguration::configurationClassName() const
{
    return QStringLiteral("ChartsEditorObjectConfiguration_%1").arg(int(m_kind));
}

// Each entry holds the property's name, its default and, where it has one, the maker of its
// control. The names must match those tested in valueOfObject() and applyValueToObject().
QList<ConfigurationPropertyDescription> ChartsEditorObjectConfiguration::propertyDescriptions() const
{
    using Color = ColorConfigurationUserInterfaceControlConfiguration;
    using Check = CheckboxConfigurationUserInterfaceControlConfiguration;
    switch (m_kind) {
    case BaseChartCompositorObject::EditorTextKind: {
        // The popup's values are Qt alignment flags, the same numbers that the text object takes
        // and gives back, so no mapping is needed in either direction.
        const Maker alignment = titled<PopupConfigurationUserInterfaceControlConfiguration>(
            "_ChartsEditor_TextAlignment", [](PopupConfigurationUserInterfaceControlConfiguration *c) {
                c->setPopupItems({{text("_ChartsEditor_AlignLeft"), Qt::AlignLeft},
                                  {text("_ChartsEditor_AlignCenter"), Qt::AlignHCenter},
                                  {text("_ChartsEditor_AlignRight"), Qt::AlignRight}});
            });
        return {{QStringLiteral("text"), QString(),
                 titled<TextConfigurationUserInterfaceControlConfiguration>(
                     "_ChartsEditor_Text",
                     [](TextConfigurationUserInterfaceControlConfiguration *c) { c->setMultiLine(true); })},
                {QStringLiteral("font"), QFont(),
                 titled<FontConfigurationUserInterfaceControlConfiguration>(
                     "_ChartsEditor_Font", [](FontConfigurationUserInterfaceControlConfiguration *c) {
                         // The limit is cut to a whole number, never rounded up, so the control
                         // cannot offer a size above the object's own maximum.
                         c->setMaximumFontSize(int(EditorTextGeneratorChartCompositorObject::MaximumFontSize));
                     })},
                {QStringLiteral("color"), QColor(Qt::black), titled<Color>("_ChartsEditor_TextColor")},
                {QStringLiteral("alignment"), qint64(Qt::AlignHCenter), alignment}};
    }
    case BaseChartCompositorObject::EditorLineKind:
        return {{QStringLiteral("lineWidth"), 2.0,
                 number("_ChartsEditor_LineWidth", 0.25, EditorLineGeneratorChartCompositorObject::MaximumLineWidth,
                        0.5, 2)},
                {QStringLiteral("color"), QColor(Qt::black), titled<Color>("_ChartsEditor_LineColor")},
                {QStringLiteral("arrowHeadAtStart"), false, titled<Check>("_ChartsEditor_ArrowHeadAtStart")},
                {QStringLiteral("arrowHeadAtEnd"), false, titled<Check>("_ChartsEditor_ArrowHeadAtEnd")}};
    case BaseChartCompositorObject::EditorImageKind:
        return {{QStringLiteral("opacity"), 1.0,
                 titled<SliderConfigurationUserInterfaceControlConfiguration>(
                     "_ChartsEditor_Opacity",
                     [](SliderConfigurationUserInterfaceControlConfiguration *c) {
                         // Opacity is kept as a fraction from 0 to 1 and only displayed as a
                         // percentage: 0.25 stands for 25 percent.
                         c->setMinimumRange(0);
                         c->setMaximumRange(1);
                         c->setSupportedFractionDigits(2);
                         c->setDisplayAsPercentValue(true);
                         c->setCanEnterNumericalValue(true);
                         // The editor makes every change one undo step, so a value for each
                         // position of the drag would leave a long row of steps behind.
                         c->setContinuouslyUpdatesValueDuringDrag(false);
                     })},
                {QStringLiteral("borderWidth"), 0.0, number("_ChartsEditor_BorderWidth", 0, 100, 1, 1)},
                {QStringLiteral("borderColor"), QColor(Qt::black), titled<Color>("_ChartsEditor_BorderColor")}};
    case BaseChartCompositorObject::PersonItemKind: {
        // Tells a list control which property holds the person's entries to choose from. The
        // parameter is auto because the two controls are of different types, and the makers below
        // copy the lambda since they run after this function has ended.
        const auto entries = [](auto *control) { control->setKeyPathOfChartPersonEntryRepresentation(EntryRepresentationKey); };
        // The last of these properties has no control maker: it only carries the entries that the
        // two list controls read through its name.
        return {{QStringLiteral("boxFillColor"), QColor(Qt::white), titled<Color>("_ChartsEditor_BoxFillColor")},
                {ShownConclusionsKey, QStringList(),
                 titled<ConclusionsDataConfigurationUserInterfaceControlConfiguration>(
                     "_ChartsEditor_ShownConclusions",
                     [entries](ConclusionsDataConfigurationUserInterfaceControlConfiguration *c) { entries(c); })},
                {ShownNotesKey, QStringList(),
                 titled<NotesDataConfigurationUserInterfaceControlConfiguration>(
                     "_ChartsEditor_ShownNotes",
                     [entries](NotesDataConfigurationUserInterfaceControlConfiguration *c) { entries(c); })},
                {EntryRepresentationKey, QVariant()}};
    }
    case BaseChartCompositorObject::BackgroundKind:
        return {{QStringLiteral("fill"), QVariant::fromValue(ChartFillSettings()),
                 titled<ChartFillSettingsConfigurationUserInterfaceConfiguration>("_ChartsEditor_BackgroundFill")},
                {QStringLiteral("margin"), 40.0, number("_ChartsEditor_BackgroundMargin", 0, 1000, 10, 0)}};
    default:
        return {};
    }
}

// Gives an invalid QVariant for a null object, an unknown name or a kind without options. To
// restore a value later, read it without a container: an unset colour then stays invalid, whereas
// with a container the style's colour is returned, and writing that back would fix it in the
// object.
QVariant ChartsEditorObjectConfiguration::valueOfObject(const BaseChartCompositorObject *object,
                                                        const QString &name,
                                                        const ChartCompositorObjectsContainer *container)
{
    if (!object)
        return {};
    // Without a chart the object's own value (an unset colour stays unset).
    const ChartCompositorStyle style = container ? container->chartCompositorStyle() : ChartCompositorStyle();
    // The style's colour is used only when the object has none and there is a container. With an
    // unset own colour and a black style colour this gives black with a container and an invalid
    // colour without one.
    const auto shown = [container](const QColor &own, const QColor &fromStyle) {
        return own.isValid() || !container ? own : fromStyle;
    };
    // The casts below are unchecked, so they rely on kind() agreeing with the object's class.
    switch (object->kind()) {
    case BaseChartCompositorObject::EditorTextKind: {
        auto *t = static_cast<const EditorTextGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("text")) return t->text();
        if (name == QLatin1String("font")) return t->font();
        if (name == QLatin1String("color")) return shown(t->color(), style.textColor());
        // Widened to qint64 to have the same type as the default in propertyDescriptions().
        if (name == QLatin1String("alignment")) return qint64(t->horizontalAlignment());
        break;
    }
    case BaseChartCompositorObject::EditorLineKind: {
        auto *l = static_cast<const EditorLineGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("lineWidth")) return l->lineWidth();
        if (name == QLatin1String("color")) return shown(l->color(), style.lineColor());
        if (name == QLatin1String("arrowHeadAtStart")) return l->arrowHeadAtStart();
        if (name == QLatin1String("arrowHeadAtEnd")) return l->arrowHeadAtEnd();
        break;
    }
    case BaseChartCompositorObject::EditorImageKind: {
        auto *i = static_cast<const EditorImageGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("opacity")) return i->opacity();
        if (name == QLatin1String("borderWidth")) return i->borderWidth();
        // No style colour steps in here, unlike for the text and line colours: the object's own
        // value is returned with or without a container.
        if (name == QLatin1String("borderColor")) return i->borderColor();
        break;
    }
    case BaseChartCompositorObject::PersonItemKind: {
        auto *p = static_cast<const ChartCompositorPersonItemObject *>(object);
        // The style's fill depends on the gender, so two boxes with no colour of their own can
        // read differently.
        if (name == QLatin1String("boxFillColor"))
            return shown(p->boxFillColor(), style.boxFillColorForGender(p->gender()));
        if (name == ShownConclusionsKey)
            return p->shownConclusionUniqueIDs();
        if (name == ShownNotesKey)
            return p->shownNoteUniqueIDs();
        // A missing representation becomes an invalid QVariant, like the property's default, and
        // not a valid one that holds a null pointer.
        if (name == EntryRepresentationKey)
            return p->entryRepresentation() ? QVariant::fromValue(p->entryRepresentation()) : QVariant();
        break;
    }
    case BaseChartCompositorObject::BackgroundKind: {
        auto *b = static_cast<const BackgroundGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("fill")) {
            // Fill settings of the background's own are returned as they are. Without them the
            // result is invalid when there is no container; with one, the plain colour, the
            // object's or else the style's, is wrapped in fill settings so that the control still
            // has something to show.
            if (b->hasFillSettings() || !container)
                return b->hasFillSettings() ? QVariant::fromValue(b->fillSettings()) : QVariant();
            return QVariant::fromValue(ChartFillSettings(shown(b->color(), style.predominantBackgroundColor())));
        }
        if (name == QLatin1String("margin")) return b->margin();
        break;
    }
    default:
        break;
    }
    return {};
}

// Values are converted by QVariant, so an invalid one becomes an invalid colour, zero, false or an
// empty list. That is how a colour read as unset can be written back as unset.
void ChartsEditorObjectConfiguration::applyValueToObject(BaseChartCompositorObject *object,
                                                         const QString &name, const QVariant &value)
{
    if (!object)
        return;
    switch (object->kind()) {
    case BaseChartCompositorObject::EditorTextKind: {
        auto *t = static_cast<EditorTextGeneratorChartCompositorObject *>(object);
        // Text over the maximum length loses its end before it is stored, so the frame below is
        // measured from the shortened text.
        if (name == QLatin1String("text"))
            t->setText(value.toString().left(EditorTextGeneratorChartCompositorObject::MaximumTextLength));
        else if (name == QLatin1String("font") && value.typeId() == QMetaType::QFont) {
            // Only a value that is exactly a QFont gets here. Another type leaves the font alone,
            // though the frame is still refitted below.
            t->setFont(value.value<QFont>());
            t->setFontSize(t->fontSize()); // within the limits
        } else if (name == QLatin1String("color"))
            t->setColor(value.value<QColor>());
        else if (name == QLatin1String("alignment"))
            t->setHorizontalAlignment(int(value.toLongLong()));
        // The frame grows and shrinks with the text, about its centre.
        QRectF frame(QPointF(), t->sizeNeededForText());
        // A frame of 80 by 20 at (100, 100) has its centre at (140, 110); if the text now needs
        // 120 by 20, the new frame starts at (80, 100) around the same centre. This runs for every
        // property of a text, colour and alignment included.
        frame.moveCenter(t->frame().center());
        t->setFrame(frame);
        return;
    }
    case BaseChartCompositorObject::EditorLineKind: {
        auto *l = static_cast<EditorLineGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("lineWidth")) l->setLineWidth(value.toDouble());
        else if (name == QLatin1String("color")) l->setColor(value.value<QColor>());
        else if (name == QLatin1String("arrowHeadAtStart")) l->setArrowHeadAtStart(value.toBool());
        else if (name == QLatin1String("arrowHeadAtEnd")) l->setArrowHeadAtEnd(value.toBool());
        return;
    }
    case BaseChartCompositorObject::EditorImageKind: {
        auto *i = static_cast<EditorImageGeneratorChartCompositorObject *>(object);
        if (name == QLatin1String("opacity")) i->setOpacity(value.toDouble());
        else if (name == QLatin1String("borderWidth")) i->setBorderWidth(value.toDouble());
        else if (name == QLatin1String("borderColor")) i->setBorderColor(value.value<QColor>());
        return;
    }
    case BaseChartCompositorObject::PersonItemKind: {
        auto *p = static_cast<ChartCompositorPersonItemObject *>(object);
        if (name == QLatin1String("boxFillColor")) {
            p->setBoxFillColor(value.value<QColor>());
        } else if (name == ShownConclusionsKey || name == ShownNotesKey) {
            // Taken before the setter runs, because the difference in lines is what resizes the
            // box.
            const int before = p->numberOfEntryLines();
            if (name == ShownConclusionsKey)
                p->setShownConclusionUniqueIDs(value.toStringList());
            else
                p->setShownNoteUniqueIDs(value.toStringList());
            // The box grows or shrinks by the lines the chosen entries add, about its top.
            const int added = p->numberOfEntryLines() - before;
            if (added != 0) {
                // No container is passed in, so the line height is worked out from the default
                // style's font at 85 percent of its size: 12 points would become 10.2.
                QFont font = ChartCompositorStyle().font();
                font.setPointSizeF(font.pointSizeF() * 0.85);
                QRectF frame = p->frame();
                // setHeight() leaves the top edge in place and moves the bottom one. Going from 2
                // lines to 5 at a line height of 12 adds 36, and going back takes 36 off; the
                // lower bound of 1 keeps the height positive when many lines go.
                frame.setHeight(std::max(1.0, frame.height() + added * QFontMetricsF(font).height()));
                p->setFrame(frame);
            }
        } else if (name == EntryRepresentationKey) {
            // An invalid value gives a null pointer here, which clears the representation. The
            // frame is not adjusted in this branch.
            p->setEntryRepresentation(value.value<std::shared_ptr<ChartPersonEntryRepresentation>>());
        }
        return;
    }
    case BaseChartCompositorObject::BackgroundKind: {
        auto *b = static_cast<BackgroundGeneratorChartCompositorObject *>(object);
        // The invalid value that clears the settings below is what valueOfObject() returns without
        // a container for a background that has no fill settings.
        if (name == QLatin1String("fill")) {
            // Undoing the first fill goes back to the plain colour.
            if (value.canConvert<ChartFillSettings>() && value.isValid())
                b->setFillSettings(value.value<ChartFillSettings>());
            else
                b->clearFillSettings();
        } else if (name == QLatin1String("margin")) {
            // The frame keeps the chart inside the new margin.
            const double grow = value.toDouble() - b->margin();
            // The difference has to be taken before this line replaces the old margin. From 40 to
            // 60 it is 20, so each side of the frame moves out by 20 and a frame of 500 by 300
            // becomes 540 by 340; from 60 to 40 the sides move back in.
            b->setMargin(value.toDouble());
            b->setFrame(b->frame().adjusted(-grow, -grow, grow, grow));
        }
        return;
    }
    default:
        return;
    }
}
