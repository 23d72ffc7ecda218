#pragma once

#include "core/panes/FunctionPaneDescription.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class PaneCategory;
class PaneCategoryFunction;

// One entry of a category's list of functions: a function row of its own, or (in the favourites
// category) a proxy for a row of another category. What the sidebar, the overview panes and the
// menus read of an entry is answered here; the properties of the function itself come from
// functionForProperties().
class PaneCategoryBaseFunction : public QObject
{
    Q_OBJECT
public:
    explicit PaneCategoryBaseFunction(PaneCategory *category);
    ~PaneCategoryBaseFunction() override;

    // The category that lists this entry (for a proxy: the favourites category).
    PaneCategory *category() const { return m_category; }
    virtual FunctionPaneDescriptionPtr functionPaneDescription() const = 0;
    virtual QString functionIdentifier() const = 0;
    virtual bool emphasized() const = 0;
    virtual bool hasSpacingAfter() const = 0;
    virtual bool isAuxiliaryFunction() const = 0;
    virtual bool enabled() const = 0;
    // The row whose title, icon, counts and availability are shown.
    virtual PaneCategoryFunction *functionForProperties() = 0;
    const PaneCategoryFunction *functionForProperties() const
    {
        return const_cast<PaneCategoryBaseFunction *>(this)->functionForProperties();
    }
    // The position in the category's ordered functions (0 for the first), -1 when not listed.
    int order() const;

Q_SIGNALS:
    // The count text of the function used for properties changed.
    void combinedCountAndSpecialCountTextStringChanged();
    // Emphasis, spacing or enabled state changed.
    void layoutPropertiesChanged();

private:
    PaneCategory *m_category = nullptr;
};

using PaneCategoryBaseFunctionPtr = std::shared_ptr<PaneCategoryBaseFunction>;
