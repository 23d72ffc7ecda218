#include "core/places/PlaceLookupControllerResultPlacePreviewEditController.h"

#include "core/edit/EditFormBuilder.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

#include <QLocale>

namespace {

// Used both to list the card by default and to create it, and it has to equal the name the card's
// className() returns.
const QString CardClassName = QStringLiteral("PlaceLookupControllerResultPlacePreviewContentController");

QString previewText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

} // namespace

PlaceLookupControllerResultPlacePreviewEditController::PlaceLookupControllerResultPlacePreviewEditController(
    CoreDataPackageController *packageController, QObject *parent)
    : BaseEditController(new ManagedObjectContext, packageController, parent)
{
    // The base class is constructed before the members, so the context is created in the base's
    // initializer and its ownership is taken over here.
    m_scratch.reset(managedObjectContext());
    m_scratch->setReadOnly(true);
}

PlaceLookupControllerResultPlacePreviewEditController::~PlaceLookupControllerResultPlacePreviewEditController()
{
    // Runs while the hashes and the scratch context still exist, since members are destroyed only
    // after this body.
    teardown();
}

void PlaceLookupControllerResultPlacePreviewEditController::teardown()
{
    // The base goes first, so roots can still be resolved to their matches while it is taken down.
    BaseEditController::teardown();
    m_result.reset();
    m_resultsOfStandIns.clear();
    m_standIns.clear();
}

bool PlaceLookupControllerResultPlacePreviewEditController::setNewContentProviderWithResultPlace(
    const PlaceLookupResultPlacePtr &result)
{
    BaseObject *standIn = nullptr;
    if (result) {
        standIn = m_standIns.value(result.get());
        if (!standIn) {
            // The context is writable just for this one creation, and is locked again before the
            // failure check so that both outcomes leave it read-only.
            m_scratch->setReadOnly(false);
            standIn = m_scratch->createNewPlace();
            m_scratch->setReadOnly(true);
            // Nothing has been recorded yet, so the previously shown match stays current.
            if (!standIn)
                return false;
            m_standIns.insert(result.get(), standIn);
            m_resultsOfStandIns.insert(standIn, result);
        }
    }
    m_result = result;
    return setNewContentProviderWithRootObject(standIn);
}

PlaceLookupControllerResultPlace *
PlaceLookupControllerResultPlacePreviewEditController::resultPlaceForRootObject(const BaseObject *root) const
{
    // An unknown root gives null. The raw pointer stays valid after the temporary is gone because
    // the hash still holds the match, until teardown.
    return m_resultsOfStandIns.value(root).get();
}

BaseEditContentControllerPtr
PlaceLookupControllerResultPlacePreviewEditController::createContentControllerForClassName(const QString &className)
{
    if (className == CardClassName)
        return std::make_shared<PlaceLookupControllerResultPlacePreviewContentController>(this);
    return nullptr;
}

QStringList PlaceLookupControllerResultPlacePreviewEditController::defaultContentControllerClassNames() const
{
    return {CardClassName};
}

void PlaceLookupControllerResultPlacePreviewContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    // The cast is unchecked; it holds because the editor passes itself when it creates the card.
    auto *controller = static_cast<PlaceLookupControllerResultPlacePreviewEditController *>(editController());
    const PlaceLookupControllerResultPlace *result =
        controller ? controller->resultPlaceForRootObject(rootObject()) : nullptr;
    if (!result)
        return;
    using R = PlaceLookupControllerResultPlace;
    setTitle(result->nameStringForType(R::PlaceName, {}, false, true));
    setPlatformIcon(QStringLiteral("EditPlaceMaskIcon"));
    EditFormBuilder form(controller, description, false);
    form.beginSection(QStringLiteral("Main"));
    const QLocale locale;
    const auto line = [&](const char *identifier, const QString &text, const char *titleKey) {
        // A row without text is left out, so callers can pass an empty string to skip one.
        if (!text.isEmpty())
            form.addLabel(QLatin1String(identifier), text, previewText(titleKey));
    };
    line("divisions", result->concatenatedAdminStringsWithLocale({}, false), "_PlaceLookup_Preview_Divisions");
    line("country", result->nameStringForType(R::CountryName, {}, false, true), "_PlaceLookup_Preview_Country");
    line("kind", result->featureCode().isEmpty() ? QString() : result->localizedFeatureName(),
         "_PlaceLookup_Preview_Kind");
    // A population of 0 or less shows no row instead of a zero.
    line("population", result->population() >= 1 ? locale.toString(result->population()) : QString(),
         "_PlaceLookup_Preview_Population");
    // Five decimals are about one metre of latitude. The locale sets the decimal sign, so German
    // shows "39,78172, -89,65015".
    line("coordinate",
         QStringLiteral("%1, %2").arg(locale.toString(result->latitude(), 'f', 5),
                                      locale.toString(result->longitude(), 'f', 5)),
         "_PlaceLookup_Preview_Coordinate");
    if (result->isOnlineResult())
        line("source", previewText("_PlaceLookup_OnlineResult"), "_PlaceLookup_Preview_Source");
}
