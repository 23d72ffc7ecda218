/*
 * Lets the user choose a font through three pop-ups for family, variant and size, and keeps them
 * in step with the configuration. It works in two modes, fixed in buildSubviews: all installed
 * families with QFont values, or a given list of available fonts with font descriptions as values.
 * A value from the configuration selects family, then variant, then size, because the variant list
 * is refilled from the chosen family; a choice by the user takes the same path back through
 * setFontInConfiguration. Since previewing every installed family is costly, the family pop-up
 * starts with the current family and is filled on first use, helped by a process-wide cache and a
 * timer that loads faces in advance.
 */
#include "ConfigurationViewFontControl.h"

#include "core/configuration/FontConfigurationUserInterfaceControlConfiguration.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

using FontControlDescription = FontConfigurationUserInterfaceControlConfiguration;
using FontDescription = FontConfigurationUserInterfaceControlConfigurationFontDescription;

// One instance serves all controls of the process. Nothing here locks, so it belongs to the GUI
// thread.
struct FontCache
{
    QStringList families;
    // Control size → the full family list has been made for it (the entries are cheap to
    // make again from the families; what costs is loading every face, done once).
    QHash<int, bool> fullListsByControlSize;
    // Set once and not reset, so the font database connection and the warm-up timer are made a
    // single time.
    bool prepared = false;
    // Not null exactly while the warm-up runs; isFontWarmUpRunning relies on that.
    QTimer *warmUpTimer = nullptr;
    QStringList warmUpFamilies;
};

FontCache &cache()
{
    static FontCache c;
    return c;
}

// Opens the family pop-up's full list the moment its list is about to show.
class PopupOpenWatcher : public QObject
{
public:
    // The pop-up is the parent, so the watcher is deleted along with it and needs no owner in the
    // control.
    PopupOpenWatcher(ConfigurationViewFontControl *control, QComboBox *popup)
        : QObject(popup)
        , m_control(control)
    {
        popup->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Any key counts, not just those that open the list, since keys can also change the
        // selection of a closed pop-up. The filter sees the event before the pop-up does, so the
        // list is full by the time it reacts; the event itself is passed on.
        if (m_control && (type == QEvent::MouseButtonPress || (type == QEvent::KeyPress)))
            m_control->fontPopupMenuWillOpen();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<ConfigurationViewFontControl> m_control;
};

} // namespace

ConfigurationViewFontControl::ConfigurationViewFontControl(const Description &userInterfaceConfiguration,
                                                           ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseLabeledControl(userInterfaceConfiguration, configurationView, displayIntent)
{
}

ConfigurationViewFontControl::~ConfigurationViewFontControl()
{
    ConfigurationViewFontControl::teardown();
}

// Class side ------------------------------------------------------------------------------------

QString ConfigurationViewFontControl::familyOfFont(const QFont &font)
{
    // A generic family ("Sans Serif") is shown as the installed family it stands for.
    const QString drawnIn = QFontInfo(font).family();
    // If the resolved family is not among the installed ones, the name the font itself asks for is
    // kept.
    return QFontDatabase::families().contains(drawnIn) ? drawnIn : font.family();
}

// Gives an empty string when the family has no styles; otherwise some style is always found,
// however distant.
QString ConfigurationViewFontControl::styleOfFont(const QFont &font, const QString &family)
{
    // A font that names one of the family's styles is that style.
    const QStringList styles = QFontDatabase::styles(family);
    if (!font.styleName().isEmpty() && styles.contains(font.styleName()))
        return font.styleName();
    // Else the installed style of the family nearest to the font's weight and slant.
    QString best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString &style : styles) {
        // Aliases of generic families know no weights: the style's name tells.
        const int weight = QFontDatabase::weight(family, style);
        const bool boldName = style.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
        const bool italicName = style.contains(QLatin1String("Italic"), Qt::CaseInsensitive) ||
                                style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
        // A plain font is no condensed or expanded one.
        const bool stretched = style.contains(QLatin1String("Condensed"), Qt::CaseInsensitive) ||
                               style.contains(QLatin1String("Expanded"), Qt::CaseInsensitive) ||
                               style.contains(QLatin1String("Narrow"), Qt::CaseInsensitive);
        const bool plainWidth = font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched;
        // The smallest sum wins. Slant weighs most: 10000 exceeds any difference in weight, so an
        // upright bold beats a regular italic for an upright font. For an upright font of weight
        // 400, Regular scores 0, Condensed 50, Bold (700) 300 and Italic 10000. A style without a
        // known weight scores 0 or 500, by whether its name agrees with the font on being bold.
        const int distance = (stretched && plainWidth ? 50 : 0) + (weight >= 0 ? std::abs(weight - font.weight()) : boldName == font.bold() ? 0 : 500) +
                             ((weight >= 0 ? QFontDatabase::italic(family, style) || italicName : italicName) != font.italic()
                                  ? 10000
                                  : 0);
        // The strict comparison lets the style listed first win a tie.
        if (distance < bestDistance)
            bestDistance = distance, best = style;
    }
    return best;
}

// Reads the family list, keeps it current when fonts are installed or removed, and starts loading
// faces in the background. Further calls return at once.
void ConfigurationViewFontControl::cacheFontFamiliesAndPrepareForFontSetChanges()
{
    FontCache &c = cache();
    if (c.prepared)
        return;
    c.prepared = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { fontSetDidChange(); });
    rebuildFontFamilies();
    // A copy, because the timer uses it up from the end while the cached list must stay whole.
    c.warmUpFamilies = c.families;
    c.warmUpTimer = new QTimer(QCoreApplication::instance());
    // One family is handled per tick, which keeps the interface responsive: 200 families take at
    // least 10 seconds, and one more tick finds the list empty and ends the warm-up.
    c.warmUpTimer->setInterval(50);
    QObject::connect(c.warmUpTimer, &QTimer::timeout, c.warmUpTimer, [] {
        FontCache &c = cache();
        if (c.warmUpFamilies.isEmpty()) {
            c.warmUpTimer->stop();
            // The timer is still sending its signal here, so it is deleted later from the event
            // loop and not on the spot.
            c.warmUpTimer->deleteLater();
            c.warmUpTimer = nullptr;
            return;
        }
        const QString family = c.warmUpFamilies.takeLast();
        const QStringList styles = QFontDatabase::styles(family);
        if (!styles.isEmpty())
            (void)QFontMetrics(QFontDatabase::font(family, styles.first(), 12)).height();
    });
    c.warmUpTimer->start();
}

bool ConfigurationViewFontControl::isFontWarmUpRunning()
{
    return cache().warmUpTimer != nullptr;
}

void ConfigurationViewFontControl::rebuildFontFamilies()
{
    cache().families = QFontDatabase::families();
}

// Dropping the marks for the full lists makes pop-ups built from now on start with the current
// family alone, until one of their size is opened.
void ConfigurationViewFontControl::fontSetDidChange()
{
    rebuildFontFamilies();
    cache().fullListsByControlSize.clear();
}

// Also works before the cache was prepared: an empty list is read on demand.
QStringList ConfigurationViewFontControl::cachedFontFamilies()
{
    if (cache().families.isEmpty())
        rebuildFontFamilies();
    return cache().families;
}

// For display alone: ".Some-Font" becomes "Some Font". The untouched name is kept as item data,
// since lookups need the exact spelling.
QString ConfigurationViewFontControl::cleanupFontNameOrFamilyName(const QString &name)
{
    QString cleaned = name;
    cleaned.remove(QLatin1Char('.'));
    cleaned.replace(QLatin1Char('-'), QLatin1Char(' '));
    return cleaned;
}

// Steps grow with the size: 8, 9, 10, then by 2 up to 20, then by 4, as in 20, 24, 28. With a
// maximum of 288 the last entry is 288 itself; a maximum below 8 gives an empty list.
QList<int> ConfigurationViewFontControl::fontSizesUpTo(int maximumFontSize)
{
    QList<int> sizes;
    for (int size = 8; size <= maximumFontSize; size += size < 10 ? 1 : size < 20 ? 2 : 4)
        sizes << size;
    return sizes;
}

// Building ---------------------------------------------------------------------------------------

void ConfigurationViewFontControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    auto *d = dynamic_cast<FontControlDescription *>(userInterfaceControlConfiguration().get());
    m_isInAvailableFontsMode = d && d->availableFontsToDisplay().has_value();
    const int controlSize = userInterfaceControlConfiguration()->controlSize();
    const auto make = [&](void (ConfigurationViewFontControl::*method)()) {
        auto *popup = new QComboBox(this);
        popup->setFont(systemFontForControlSize(controlSize));
        // QComboBox sends activated for choices by the user, not for setCurrentIndex, so selecting
        // items from code does not write back to the configuration.
        connect(popup, &QComboBox::activated, this, method);
        return popup;
    };
    m_fontPopupMenu = make(&ConfigurationViewFontControl::fontPopupChanged);
    m_fontVariantPopupMenu = make(&ConfigurationViewFontControl::fontVariantPopupChanged);
    m_fontSizePopupMenu = make(&ConfigurationViewFontControl::fontSizePopupChanged);
    new PopupOpenWatcher(this, m_fontPopupMenu);
    // The short list is enough to show the current value; the watcher made above asks for the
    // rest.
    rebuildFontPopup(false);
    rebuildFontSizePopup();
}

QFont ConfigurationViewFontControl::previewFont(const QString &family, const QString &style) const
{
    QFont font = style.isEmpty() ? QFont(family) : QFontDatabase::font(family, style, 12);
    font.setPointSizeF(12);
    // Faces much taller than the pop-up's line are drawn smaller.
    const int limit = userInterfaceControlConfiguration()->controlSize() == 1   ? 17
                      : userInterfaceControlConfiguration()->controlSize() == 2 ? 14
                                                                                : 18;
    const int height = QFontMetrics(font).height();
    // The size shrinks in proportion: with a limit of 17 and a height of 20, 12 points become
    // 10.2.
    if (height > limit)
        font.setPointSizeF(12.0 * limit / height);
    return font;
}

// Fills the family pop-up with the available fonts, all installed families or just the current
// one, and records in m_hasFullFamilyList whether opening it has anything left to add. Clearing
// loses the selection, so callers select the family again.
void ConfigurationViewFontControl::rebuildFontPopup(bool buildFullIfNotAvailable)
{
    if (!m_fontPopupMenu)
        return;
    const QSignalBlocker blocker(m_fontPopupMenu);
    m_fontPopupMenu->clear();
    const auto addFamily = [&](const QString &title, const QVariant &object, const QString &previewFamily) {
        m_fontPopupMenu->addItem(cleanupFontNameOrFamilyName(title));
        const int row = m_fontPopupMenu->count() - 1;
        // The item data depends on the mode: an index into the available fonts, or the exact
        // family name. rebuildFontVariantPopup and the searches for a family read it the same way.
        m_fontPopupMenu->setItemData(row, object, RepresentedObjectRole);
        if (!previewFamily.isEmpty())
            m_fontPopupMenu->setItemData(row, previewFont(previewFamily, QString()), Qt::FontRole);
    };
    auto *d = dynamic_cast<FontControlDescription *>(userInterfaceControlConfiguration().get());
    if (m_isInAvailableFontsMode && d) {
        const auto &families = *d->availableFontsToDisplay();
        // A family without variant names is listed in the pop-up's own font, without a preview.
        for (int i = 0; i < families.size(); ++i)
            addFamily(families[i].fontFamilyName(), i,
                      families[i].fontVariantNames().isEmpty() ? QString() : families[i].fontFamilyName());
        m_hasFullFamilyList = true;
        return;
    }
    const int controlSize = userInterfaceControlConfiguration()->controlSize();
    // Once one control of this size has been given the full list, others of that size get it as
    // soon as they are built.
    if (cache().fullListsByControlSize.value(controlSize) || buildFullIfNotAvailable) {
        for (const QString &family : cachedFontFamilies())
            addFamily(family, family, family);
        cache().fullListsByControlSize.insert(controlSize, true);
        m_hasFullFamilyList = true;
        return;
    }
    // Until a family list of this size was wanted: the current family alone.
    const QVariant value = valueFromConfiguration();
    // Without a font as value the pop-up stays empty until it is opened.
    if (value.typeId() == QMetaType::QFont) {
        const QString family = familyOfFont(value.value<QFont>());
        addFamily(family, family, family);
    }
    m_hasFullFamilyList = false;
}

void ConfigurationViewFontControl::fontPopupMenuWillOpen()
{
    // Runs on every key or mouse press, so after the first filling the flag makes it return at
    // once.
    if (m_isInAvailableFontsMode || m_hasFullFamilyList || !m_fontPopupMenu)
        return;
    rebuildFontPopup(true);
    const QVariant value = valueFromConfiguration();
    if (value.typeId() == QMetaType::QFont) {
        // Refilling made another item current, so the configured family is selected again. If it
        // is not in the list the index is -1 and nothing is selected.
        const int index = m_fontPopupMenu->findData(familyOfFont(value.value<QFont>()), RepresentedObjectRole);
        const QSignalBlocker blocker(m_fontPopupMenu);
        m_fontPopupMenu->setCurrentIndex(index);
    }
}

// Lists the variants of the family now current in the family pop-up, so that one has to be
// selected first. When items are added, QComboBox makes the first one current; callers that want
// another select it afterwards.
void ConfigurationViewFontControl::rebuildFontVariantPopup()
{
    if (!m_fontVariantPopupMenu || !m_fontPopupMenu)
        return;
    const QSignalBlocker blocker(m_fontVariantPopupMenu);
    m_fontVariantPopupMenu->clear();
    const QVariant object = m_fontPopupMenu->currentData(RepresentedObjectRole);
    if (!object.isValid())
        return;
    auto *d = dynamic_cast<FontControlDescription *>(userInterfaceControlConfiguration().get());
    if (m_isInAvailableFontsMode && d) {
        const auto &families = *d->availableFontsToDisplay();
        const int index = object.toInt();
        if (index < 0 || index >= families.size())
            return;
        for (const QString &name : families[index].fontVariantNames()) {
            // The exact name goes along as item data, because setFontInConfiguration and the
            // searches with findData need it and not the cleaned title.
            m_fontVariantPopupMenu->addItem(cleanupFontNameOrFamilyName(name), name);
            m_fontVariantPopupMenu->setItemData(m_fontVariantPopupMenu->count() - 1,
                                                previewFont(families[index].fontFamilyName(), QString()), Qt::FontRole);
        }
        return;
    }
    const QString family = object.toString();
    for (const QString &style : QFontDatabase::styles(family)) {
        m_fontVariantPopupMenu->addItem(cleanupFontNameOrFamilyName(style), style);
        m_fontVariantPopupMenu->setItemData(m_fontVariantPopupMenu->count() - 1, previewFont(family, style),
                                            Qt::FontRole);
    }
}

void ConfigurationViewFontControl::rebuildFontSizePopup()
{
    if (!m_fontSizePopupMenu)
        return;
    const QSignalBlocker blocker(m_fontSizePopupMenu);
    m_fontSizePopupMenu->clear();
    auto *d = dynamic_cast<FontControlDescription *>(userInterfaceControlConfiguration().get());
    // A description of another kind has no maximum, and 288 is used.
    for (int size : fontSizesUpTo(d ? d->maximumFontSize() : 288))
        m_fontSizePopupMenu->addItem(tr("%1 pt").arg(size), size);
}

// Selects a size, adding it when the list does not have it. With 13, a separator and "13 pt" are
// added at the end; a following call with 14 removes both and selects the regular entry.
void ConfigurationViewFontControl::selectSize(int size)
{
    const QSignalBlocker blocker(m_fontSizePopupMenu);
    // Going backwards keeps the indexes still to be visited valid while items are removed.
    for (int i = m_fontSizePopupMenu->count() - 1; i >= 0; --i)
        if (m_fontSizePopupMenu->itemData(i, TagRole).toInt() == ExtraSizeTag)
            m_fontSizePopupMenu->removeItem(i);
    int index = m_fontSizePopupMenu->findData(size);
    if (index < 0) {
        // A size outside the list gets an entry of its own below a separator.
        m_fontSizePopupMenu->insertSeparator(m_fontSizePopupMenu->count());
        // The separator carries the tag as well, or it would stay behind when the extra size is
        // removed.
        m_fontSizePopupMenu->setItemData(m_fontSizePopupMenu->count() - 1, ExtraSizeTag, TagRole);
        m_fontSizePopupMenu->addItem(QStringLiteral("%1 pt").arg(size), size);
        index = m_fontSizePopupMenu->count() - 1;
        m_fontSizePopupMenu->setItemData(index, ExtraSizeTag, TagRole);
    }
    m_fontSizePopupMenu->setCurrentIndex(index);
}

// Values -----------------------------------------------------------------------------------------

void ConfigurationViewFontControl::updateValueInUserInterface(const QVariant &value)
{
    (void)value;
    // The configuration is read afresh, so the value passed in is not needed.
    updatePopupsFromConfiguration();
}

// Brings all three pop-ups in line with the configuration's value, provided its type fits the
// mode. Any other value leaves the selections alone and only decides whether the pop-ups are
// enabled.
void ConfigurationViewFontControl::updatePopupsFromConfiguration()
{
    if (!m_fontPopupMenu)
        return;
    const QVariant value = valueFromConfiguration();
    auto *d = dynamic_cast<FontControlDescription *>(userInterfaceControlConfiguration().get());
    const auto selectFamily = [&](const QVariant &object) {
        const int index = m_fontPopupMenu->findData(object, RepresentedObjectRole);
        const QSignalBlocker blocker(m_fontPopupMenu);
        // A family that is not listed leaves the current one selected; the variants are refilled
        // in either case.
        if (index >= 0)
            m_fontPopupMenu->setCurrentIndex(index);
        rebuildFontVariantPopup();
    };
    if (!m_isInAvailableFontsMode && value.typeId() == QMetaType::QFont) {
        const QFont font = value.value<QFont>();
        // The short list still holds the previous family, so it is made again for the new one
        // before searching it.
        if (!m_hasFullFamilyList)
            rebuildFontPopup(false);
        const QString family = familyOfFont(font);
        selectFamily(family);
        const QSignalBlocker blocker(m_fontVariantPopupMenu);
        // Has to follow selectFamily, which refills the variants and would undo this selection.
        m_fontVariantPopupMenu->setCurrentIndex(m_fontVariantPopupMenu->findData(styleOfFont(font, family)));
        // Sizes are shown in whole points: 10.5 rounds to 11, which is not in the regular list and
        // so gets an extra entry.
        selectSize(int(std::lround(float(font.pointSizeF()))));
        m_hasBeenEnabledForFont = true;
    } else if (m_isInAvailableFontsMode && d && value.canConvert<FontDescription>() && value.isValid() &&
               value.userType() == qMetaTypeId<FontDescription>()) {
        const FontDescription font = value.value<FontDescription>();
        const auto &families = *d->availableFontsToDisplay();
        for (int i = 0; i < families.size(); ++i)
            if (families[i].fontVariantNames().contains(font.fontNameIncludingOptionalVariant())) {
                selectFamily(i);
                const QSignalBlocker blocker(m_fontVariantPopupMenu);
                m_fontVariantPopupMenu->setCurrentIndex(
                    m_fontVariantPopupMenu->findData(font.fontNameIncludingOptionalVariant()));
                break;
            }
        selectSize(font.fontSize());
        m_hasBeenEnabledForFont = true;
    } else {
        // Without a usable font the pop-ups stay enabled, so that one can be chosen, unless the
        // description asks for them to be disabled.
        m_hasBeenEnabledForFont = !(d && d->shouldDisableAutomaticallyIfFontIsNull());
    }
    updateEnabled();
}

void ConfigurationViewFontControl::fontPopupChanged()
{
    // The variants must be refilled before writing, or the variant of the previous family would be
    // read. The first variant of the new family becomes the chosen one.
    rebuildFontVariantPopup();
    setFontInConfiguration();
}

void ConfigurationViewFontControl::fontVariantPopupChanged()
{
    setFontInConfiguration();
}

void ConfigurationViewFontControl::fontSizePopupChanged()
{
    setFontInConfiguration();
}

// Builds one value from the three selections and writes it as a whole. As long as a pop-up is
// missing, or no variant or size is selected, nothing is written.
void ConfigurationViewFontControl::setFontInConfiguration()
{
    if (!m_fontVariantPopupMenu || !m_fontSizePopupMenu || !m_fontPopupMenu)
        return;
    const QVariant variant = m_fontVariantPopupMenu->currentData();
    // With no current item the data is invalid and toInt gives 0, which the next check rejects.
    const int size = m_fontSizePopupMenu->currentData().toInt();
    if (!variant.isValid() || size <= 0)
        return;
    if (m_isInAvailableFontsMode) {
        FontDescription font;
        font.setFontNameIncludingOptionalVariant(variant.toString());
        font.setFontSize(size);
        setValueInConfiguration(QVariant::fromValue(font));
        return;
    }
    const QString family = m_fontPopupMenu->currentData(RepresentedObjectRole).toString();
    // The style has to exist in the family; otherwise QFontDatabase would answer with a font other
    // than the one chosen.
    if (!QFontDatabase::styles(family).contains(variant.toString()))
        return;
    setValueInConfiguration(QFontDatabase::font(family, variant.toString(), size));
}

void ConfigurationViewFontControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    // Remembered separately, so that a later change of the font can work out the state again
    // without asking the configuration.
    m_hasBeenEnabledFromConfig = enabled;
    updateEnabled();
}

void ConfigurationViewFontControl::updateEnabled()
{
    // Both conditions must hold: the configuration enables the control, and the current value
    // permits a choice.
    const bool enabled = m_hasBeenEnabledForFont && m_hasBeenEnabledFromConfig;
    for (QComboBox *popup : {m_fontPopupMenu.data(), m_fontVariantPopupMenu.data(), m_fontSizePopupMenu.data()})
        if (popup)
            popup->setEnabled(enabled);
}

// Layout -----------------------------------------------------------------------------------------

int ConfigurationViewFontControl::yOffsetOfLabel() const
{
    switch (userInterfaceControlConfiguration()->controlSize()) {
    case 2: return 3;
    case 3: return 0;
    default: return 2;
    }
}

void ConfigurationViewFontControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_fontPopupMenu)
        return;
    const int w = width();
    const int x = leftMarginForLabelForWidth(w);
    // The width left beside the label. With a width of 400 and a margin of 100 it is 300: in one
    // row the family spans 100 to 226, the variant 232 to 320 and the size 326 to 400, with gaps
    // of 6. In two rows the family takes all 300 and the variant spans 100 to 322, beside the
    // size.
    const int a = w - x;
    const int f = m_fontPopupMenu->sizeHint().height();
    if (w >= OneRowMinimumWidth) {
        m_fontPopupMenu->setGeometry(x, 0, a - 174, f + 2);
        m_fontVariantPopupMenu->setGeometry(x + a - 168, 0, 88, f + 2);
        m_fontSizePopupMenu->setGeometry(x + a - 74, 0, 74, f + 2);
    } else {
        m_fontPopupMenu->setGeometry(x, 0, a, f + 2);
        m_fontVariantPopupMenu->setGeometry(x, f + 3, a - 78, f + 2);
        m_fontSizePopupMenu->setGeometry(x + a - 74, f + 3, 74, f + 2);
    }
}

int ConfigurationViewFontControl::requiredHeightForWidth(int width)
{
    const int f = m_fontPopupMenu ? m_fontPopupMenu->sizeHint().height() : 22;
    // Must use the same width limit as layoutSubviews, or the second row would be cut off. With a
    // pop-up height of 22 this gives 24 for one row and 51 for two.
    const int rows = width >= OneRowMinimumWidth ? f + 2 : 2 * (f + 2) + 3;
    return std::max(requiredHeightForLabelForWidth(width),
                    rows + ConfigurationViewBaseLeafControl::requiredHeightForWidth(width));
}

void ConfigurationViewFontControl::teardown()
{
    // Deleting a null pointer does nothing, so this may run again from the destructor. The
    // QPointers become null, which the checks in the other methods depend on, and the watcher goes
    // with the family pop-up.
    delete m_fontPopupMenu.data();
    delete m_fontVariantPopupMenu.data();
    delete m_fontSizePopupMenu.data();
    ConfigurationViewBaseLabeledControl::teardown();
}
