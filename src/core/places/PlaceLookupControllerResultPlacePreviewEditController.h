#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/places/PlaceLookupControllerResultPlace.h"

#include <QHash>

#include <memory>

class CoreDataPackageController;
class ManagedObjectContext;

// The read-only editor that previews a match of a place lookup: one card with the match's
// divisions, country, kind, population and coordinate. A match is no object of the tree, so
// each shown match stands on a place of the controller's own scratch context (never saved);
// the card reads the match itself.
class PlaceLookupControllerResultPlacePreviewEditController : public BaseEditController
{
    Q_OBJECT
public:
    explicit PlaceLookupControllerResultPlacePreviewEditController(
        CoreDataPackageController *packageController = nullptr, QObject *parent = nullptr);
    ~PlaceLookupControllerResultPlacePreviewEditController() override;

    QString className() const override
    {
        return QStringLiteral("PlaceLookupControllerResultPlacePreviewEditController");
    }

    // Shows the match (none: the empty editor); showing the shown one again changes nothing.
    bool setNewContentProviderWithResultPlace(const PlaceLookupResultPlacePtr &result);
    PlaceLookupControllerResultPlace *resultPlace() const { return m_result.get(); }
    // The match a root of this controller stands for.
    PlaceLookupControllerResultPlace *resultPlaceForRootObject(const BaseObject *root) const;

    void teardown() override;

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &className) override;
    QStringList defaultContentControllerClassNames() const override;
    QString placeholderTitle() const override { return {}; }

private:
    std::unique_ptr<ManagedObjectContext> m_scratch;
    PlaceLookupResultPlacePtr m_result;
    // Stand-ins by match, and back.
    QHash<const PlaceLookupControllerResultPlace *, BaseObject *> m_standIns;
    QHash<const BaseObject *, PlaceLookupResultPlacePtr> m_resultsOfStandIns;
};

// The preview's card.
class PlaceLookupControllerResultPlacePreviewContentController
    : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::BaseEditFreeformControlsViewContentController;
    QString className() const override
    {
        return QStringLiteral("PlaceLookupControllerResultPlacePreviewContentController");
    }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
};
