#pragma once

#include "ChartCompositorObjectsContainerChangesDelegate.h"

#include "core/configuration/ConfigurationDelegate.h"
#include "platform/DelegateList.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>

#include <memory>

class BackgroundGeneratorChartCompositorObject;
class BaseChartCompositorObject;
class ChartCompositorObjectsContainer;
class ChartsEditorDelegate;
class ChartsEditorObjectConfiguration;
class ConfigurationUserInterface;
class ManagedObjectContext;

// The editing side of a chart: which objects are selected, the option sets common to the
// selection (configurationsToDisplay, observable through its signal), alignment of the selection
// and the background object. Every change goes through the container's transactions, so each is
// one undo step; the option sets follow the objects after every change, undo and redo.
class ChartsEditor : public QObject,
                     public ChartCompositorObjectsContainerChangesDelegate,
                     private ConfigurationDelegate
{
    Q_OBJECT
public:
    enum AlignMode {
        AlignLeftEdges = 0,
        AlignRightEdges = 1,
        AlignTopEdges = 2,
        AlignBottomEdges = 3,
        AlignHorizontalCentres = 4,
        AlignVerticalCentres = 5,
        DistributeHorizontally = 6,
        DistributeVertically = 7
    };

    explicit ChartsEditor(QObject *parent = nullptr);
    ~ChartsEditor() override;

    void setChartCompositorObjectsContainer(std::shared_ptr<ChartCompositorObjectsContainer> container);
    std::shared_ptr<ChartCompositorObjectsContainer> chartCompositorObjectsContainer() const { return m_container; }
    // The database the chart's persons come from: a selected person box takes the person's
    // conclusions and notes from it to choose from.
    void setManagedObjectContext(ManagedObjectContext *context) { m_context = context; }
    void setIsInReadOnlyMode(bool readOnly);
    bool isInReadOnlyMode() const { return m_readOnly; }

    void addDelegate(ChartsEditorDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(ChartsEditorDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    QList<BaseChartCompositorObject *> selectedObjects() const { return m_selection; }
    // Keeps only objects of the chart, each once, in the given order.
    void setSelectedObjects(const QList<BaseChartCompositorObject *> &objects);
    bool isObjectSelected(const BaseChartCompositorObject *object) const;

    // The option sets of the selection: one when all selected objects are of one kind that has
    // options, else none.
    QList<ConfigurationUserInterface *> configurationsToDisplay() const;

    QList<int> allPossibleAlignModeEnumsForCurrentSelection() const;
    static QString localizedStringForAlignMode(int mode);
    static QImage iconForAlignMode(int mode);
    void performAlignMode(int mode, const QList<BaseChartCompositorObject *> &objects);

    // The chart's background, made when there is none, its frame fitted around the other
    // objects; null in read-only mode or without a chart.
    BackgroundGeneratorChartCompositorObject *getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit();

    // The selected objects that can be moved and resized (not the background).
    QList<BaseChartCompositorObject *> movableSelectedObjects() const;
    void deleteSelectedObjects();
    void moveSelectedObjectsByDelta(const QPointF &delta);

    void teardown();

    // ChartCompositorObjectsContainerChangesDelegate
    void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container, int changeTypes,
                                                  const QList<BaseChartCompositorObject *> &objects) override;

Q_SIGNALS:
    void configurationsToDisplayChanged();
    // Something the selected objects show changed without a change of the chart.
    void selectedObjectsNeedDisplay();

private:
    void rebuildConfigurations();
    void refreshConfigurationValues();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    QList<BaseChartCompositorObject *> m_selection;
    DelegateList<ChartsEditorDelegate> m_delegates;
    ChartsEditorObjectConfiguration *m_configuration = nullptr; // one use held
    ManagedObjectContext *m_context = nullptr;
    bool m_readOnly = false;
    bool m_refreshingValues = false;
    bool m_applyingValue = false;
};
