/*
 * Keeps the rows of one category and reads and writes the user's order and colours. Those settings
 * are not cached: each read goes to the user defaults, with the constructor's colours or the table
 * order as fallback, and the setters write there before announcing the change. m_functions holds
 * the table order, from which orderedFunctions() works out the display order on each call. Two
 * notifications bring in changes from outside: a new appearance and settings changed through
 * another table.
 */
#include "panes/PaneCategory.h"

#include "panes/PaneCategoryContainer.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {

// These names are part of the stored keys; renaming one would leave the users' saved settings
// unread.
const QString kFunctionOrder = QStringLiteral("functionOrder");
const QString kLightColor = QStringLiteral("colorForLightAppearance");
const QString kDarkColor = QStringLiteral("colorForDarkAppearance");

// Text that does not parse as a colour gives an invalid QColor and so the fallback; a damaged
// setting acts like a missing one.
QColor storedColor(const QString &key, const QColor &fallback)
{
    const QString text = UserDefaults::standardUserDefaults().stringForKey(key);
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : fallback;
}

} // namespace

PaneCategory::PaneCategory(const QString &identifier, const QColor &defaultColorForLightAppearance,
                           const QColor &defaultColorForDarkAppearance)
    : PathPaneCategory(identifier, defaultColorForLightAppearance)
    , m_defaultLight(defaultColorForLightAppearance)
    , m_defaultDark(defaultColorForDarkAppearance)
{
    // The base class was given the light colour, which is wrong under a dark appearance until this
    // runs.
    updateColorForCurrentAppearance();
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateColorForCurrentAppearance(); });
    NotificationCenter::defaultCenter().addObserver(
        this, ConfigurationsDidChangeNotification,
        [this](const Notification &) { configurationsChangedElsewhere(); });
}

// The notification carries no sender, so a category cannot tell from it whether its own table made
// the change.
void PaneCategory::postConfigurationsDidChange()
{
    NotificationCenter::defaultCenter().postNotification(ConfigurationsDidChangeNotification);
}

// The user's colours are not touched here; resetToDefaultColor() clears those.
void PaneCategory::resetToDefaults()
{
    // Removed directly rather than through setUserFunctionOrder(), which would announce the change
    // before the rows are reset.
    UserDefaults::standardUserDefaults().removeObjectForKey(userDefaultsKey(kFunctionOrder));
    // A reset favourite flag can make the category rebuild its list: walk a copy that keeps
    // every function alive until the loop is done.
    const QList<PaneCategoryBaseFunctionPtr> functions = m_functions;
    for (const auto &function : functions)
        if (auto *row = qobject_cast<PaneCategoryFunction *>(function.get()))
            row->resetUserSettings();
    Q_EMIT functionsChanged();
}

// Stores the identifiers of movable rows only, since orderedFunctions() puts the fixed ones first
// anyway: fixed F followed by B and A is stored as B, A. The entries must not be null.
void PaneCategory::setOrderOfFunctions(const QList<PaneCategoryBaseFunctionPtr> &ordered)
{
    QStringList identifiers;
    for (const auto &function : ordered) {
        auto *row = qobject_cast<PaneCategoryFunction *>(function.get());
        if (!row || row->canBeReordered())
            identifiers.append(function->functionIdentifier());
    }
    setUserFunctionOrder(identifiers);
}

PaneCategory::~PaneCategory()
{
    // Both observers captured a bare this, so they must be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString PaneCategory::userDefaultsKey(const QString &key) const
{
    // Both values go into one arg() call, so a "%2" inside the identifier is not replaced.
    // Identifier "a" with the order key gives "PaneCategory_a_functionOrder".
    return QStringLiteral("PaneCategory_%1_%2").arg(identifier(), key);
}

void PaneCategory::addFunction(const PaneCategoryBaseFunctionPtr &function)
{
    if (!function)
        return;
    m_functions.append(function);
    // Comes before the signal, so that listeners find the pane names already matching the rows.
    updateFunctionPaneNames();
    Q_EMIT functionsChanged();
}

// Unlike addFunction(), this does not filter the list: it must hold no null entries, because
// updateFunctionPaneNames() dereferences each one.
void PaneCategory::replaceFunctions(const QList<PaneCategoryBaseFunctionPtr> &functions)
{
    m_functions = functions;
    updateFunctionPaneNames();
    Q_EMIT functionsChanged();
}

// Rows without a description add no name, so positions in the names need not match positions in
// m_functions.
void PaneCategory::updateFunctionPaneNames()
{
    QStringList names;
    for (const auto &function : m_functions)
        if (const FunctionPaneDescriptionPtr d = function->functionPaneDescription())
            names.append(d->functionPaneName());
    setFunctionPaneNames(names);
}

// With duplicate identifiers the row added first wins; an unknown one gives null.
PaneCategoryBaseFunctionPtr PaneCategory::functionWithIdentifier(const QString &identifier) const
{
    for (const auto &function : m_functions)
        if (function->functionIdentifier() == identifier)
            return function;
    return nullptr;
}

QStringList PaneCategory::userFunctionOrder() const
{
    return UserDefaults::standardUserDefaults().stringArrayForKey(userDefaultsKey(kFunctionOrder));
}

void PaneCategory::setUserFunctionOrder(const QStringList &identifiers)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // An empty order removes the key, which brings back the table order.
    if (identifiers.isEmpty())
        defaults.removeObjectForKey(userDefaultsKey(kFunctionOrder));
    else
        defaults.setObject(userDefaultsKey(kFunctionOrder), identifiers);
    Q_EMIT functionsChanged();
}

// With the table order F (fixed), A, B, C and the stored order C, A, the placed rows are C and A,
// B is left over, and the answer is F, C, A, B.
QList<PaneCategoryBaseFunctionPtr> PaneCategory::orderedFunctions() const
{
    QList<PaneCategoryBaseFunctionPtr> fixed;
    QList<PaneCategoryBaseFunctionPtr> movable;
    for (const auto &function : m_functions) {
        auto *row = qobject_cast<PaneCategoryFunction *>(function.get());
        if (row && !row->canBeReordered())
            fixed.append(function);
        else
            movable.append(function);
    }
    const QStringList order = userFunctionOrder();
    if (!order.isEmpty()) {
        QList<PaneCategoryBaseFunctionPtr> placed;
        for (const QString &identifier : order) {
            for (qsizetype i = 0; i < movable.size(); ++i) {
                if (movable.at(i)->functionIdentifier() == identifier) {
                    // Taking the row out means an identifier stored twice places it once, and what
                    // remains in movable is exactly the unplaced rows. Stored identifiers without
                    // a row match nothing and are passed over.
                    placed.append(movable.takeAt(i));
                    break;
                }
            }
        }
        movable = placed + movable;
    }
    return fixed + movable;
}

QColor PaneCategory::colorForLightAppearance() const
{
    return storedColor(userDefaultsKey(kLightColor), m_defaultLight);
}

QColor PaneCategory::colorForDarkAppearance() const
{
    return storedColor(userDefaultsKey(kDarkColor), m_defaultDark);
}

void PaneCategory::setUserColorForLightAppearance(const QColor &color)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // HexArgb keeps the alpha, which a plain name() would drop: half-transparent red is stored as
    // "#80ff0000".
    if (color.isValid())
        defaults.setString(userDefaultsKey(kLightColor), color.name(QColor::HexArgb));
    else
        defaults.removeObjectForKey(userDefaultsKey(kLightColor));
    // Under a dark appearance this picks the dark colour again, so a new light colour shows only
    // after the appearance changes.
    updateColorForCurrentAppearance();
}

void PaneCategory::setUserColorForDarkAppearance(const QColor &color)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (color.isValid())
        defaults.setString(userDefaultsKey(kDarkColor), color.name(QColor::HexArgb));
    else
        defaults.removeObjectForKey(userDefaultsKey(kDarkColor));
    updateColorForCurrentAppearance();
}

void PaneCategory::resetToDefaultColor()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(userDefaultsKey(kLightColor));
    defaults.removeObjectForKey(userDefaultsKey(kDarkColor));
    // Runs after both keys are gone; earlier, it could still read the stored colour.
    updateColorForCurrentAppearance();
}

void PaneCategory::updateColorForCurrentAppearance()
{
    setColor(CommonColorsHelper::isDarkAppearance() ? colorForDarkAppearance()
                                                    : colorForLightAppearance());
}

void PaneCategory::functionFavoriteFlagChanged(PaneCategoryFunction *function)
{
    Q_UNUSED(function);
    // A category that has not been given a container drops the message.
    if (m_container)
        m_container->favoritesChanged();
}

// Uses the same signal as a change of the list, so listeners need a single path to lay out the
// rows again.
void PaneCategory::functionLayoutPropertiesChanged(PaneCategoryFunction *function)
{
    Q_UNUSED(function);
    Q_EMIT functionsChanged();
}
