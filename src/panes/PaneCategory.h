#pragma once

#include "panes/PaneCategoryFunction.h"
#include "panes/PathPaneCategory.h"

#include <QImage>
#include <QList>

class PaneCategoryContainer;

// One category of the function table: its identifier, title, icon, its two colours (for light
// and dark appearance) and its ordered list of function entries. The user's order of the
// functions and the user's colours live in the user defaults under
// "PaneCategory_<identifier>_<key>"; color() follows the current appearance and announces
// changes (colorChanged), and functionsChanged() announces any change of the list or of how its
// entries are laid out.
class PaneCategory : public PathPaneCategory
{
    Q_OBJECT
public:
    enum Type { NormalType = 0, WideType = 1 };

    PaneCategory(const QString &identifier, const QColor &defaultColorForLightAppearance,
                 const QColor &defaultColorForDarkAppearance);
    ~PaneCategory() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QImage icon() const { return m_icon; }
    void setIcon(const QImage &icon) { m_icon = icon; }
    int order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    PaneCategoryContainer *container() const { return m_container; }
    void setContainer(PaneCategoryContainer *container) { m_container = container; }

    // Rows in the order they were added.
    const QList<PaneCategoryBaseFunctionPtr> &functions() const { return m_functions; }
    void addFunction(const PaneCategoryBaseFunctionPtr &function);
    PaneCategoryBaseFunctionPtr functionWithIdentifier(const QString &identifier) const;
    // The rows in display order: rows that cannot be reordered first, then the user's order
    // (identifiers the user has not placed keep their table order behind the placed ones).
    virtual QList<PaneCategoryBaseFunctionPtr> orderedFunctions() const;
    QStringList userFunctionOrder() const;
    void setUserFunctionOrder(const QStringList &identifiers);

    QColor defaultColorForLightAppearance() const { return m_defaultLight; }
    QColor defaultColorForDarkAppearance() const { return m_defaultDark; }
    QColor colorForLightAppearance() const;
    QColor colorForDarkAppearance() const;
    void setUserColorForLightAppearance(const QColor &color); // invalid: back to the default
    void setUserColorForDarkAppearance(const QColor &color);
    // Forgets the user's colours of both appearances.
    void resetToDefaultColor();
    // Forgets the user's order and the user's settings of every row of the category.
    virtual void resetToDefaults();
    // Makes the listed entries stand in this order (those of orderedFunctions(), moved).
    virtual void setOrderOfFunctions(const QList<PaneCategoryBaseFunctionPtr> &ordered);

    // Posted after the settings of categories were changed through one function table, so that
    // the categories of every other table (open main windows) show them as well.
    static inline const QString ConfigurationsDidChangeNotification =
        QStringLiteral("PaneCategoryConfigurationsDidChange");
    static void postConfigurationsDidChange();
    // Takes the colour of the current appearance (called on appearance changes).
    void updateColorForCurrentAppearance();

    // Kept on the sidebar's behalf: the path last shown while this category was selected.
    QList<FunctionPaneDescriptionPtr> recentSelectedFunctionPaneDescriptions() const
    {
        return m_recentDescriptions;
    }
    void setRecentSelectedFunctionPaneDescriptions(const QList<FunctionPaneDescriptionPtr> &d)
    {
        m_recentDescriptions = d;
    }

    // Called by rows of this category.
    void functionFavoriteFlagChanged(PaneCategoryFunction *function);
    void functionLayoutPropertiesChanged(PaneCategoryFunction *function);

    QString userDefaultsKey(const QString &key) const;

Q_SIGNALS:
    void functionsChanged();

protected:
    // Another table changed the settings: show them.
    virtual void configurationsChangedElsewhere() { Q_EMIT functionsChanged(); }
    void replaceFunctions(const QList<PaneCategoryBaseFunctionPtr> &functions);

private:
    void updateFunctionPaneNames();

    QString m_title;
    QImage m_icon;
    int m_order = 0;
    int m_type = NormalType;
    QColor m_defaultLight;
    QColor m_defaultDark;
    PaneCategoryContainer *m_container = nullptr;
    QList<PaneCategoryBaseFunctionPtr> m_functions;
    QList<FunctionPaneDescriptionPtr> m_recentDescriptions;
};

using PaneCategoryPtr = std::shared_ptr<PaneCategory>;
