#pragma once

#include "ChartCompositorStyle.h"

#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class BaseConfiguration;
class ChartCompositorObjectsContainer;
class ManagedObjectContext;

// Makes one kind of chart in two steps: gatherBuildInput on the main thread copies what the
// chart needs of the model into plain data (and reads the configuration); buildContainer lays
// that data out on any thread and polls cancelled. The builder's configuration is held by
// whoever set it (the creator); the builder does not own it.
class BaseChartBuilder
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Chart Builder");
    enum ErrorCode { NoPersonErrorCode = 1, CancelledErrorCode = 2 };

    // The plain data of one build.
    struct BuildInput
    {
        virtual ~BuildInput() = default;
    };

    virtual ~BaseChartBuilder() = default;

    virtual QString chartBuilderClassName() const = 0;
    // The localized name and the mask icon of the chart kind (from the registry table).
    QString chartName() const;
    QString chartMaskIconName() const;
    // The compositor object kinds this builder's charts contain.
    virtual QStringList itemClassesBuilderIsGoingToUse() const = 0;
    // The configuration class the builder reads its options from.
    virtual QString configurationClassName() const = 0;

    BaseConfiguration *configuration() const { return m_configuration; }
    void setConfiguration(BaseConfiguration *configuration) { m_configuration = configuration; }

    virtual std::shared_ptr<const BuildInput> gatherBuildInput(ManagedObjectContext *context,
                                                               Error *error) const = 0;
    // Null when cancelled.
    virtual std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const = 0;

    // The style a build uses; set by the creator from the style configuration.
    const ChartCompositorStyle &chartCompositorStyle() const { return m_style; }
    void setChartCompositorStyle(const ChartCompositorStyle &style) { m_style = style; }

private:
    BaseConfiguration *m_configuration = nullptr;
    ChartCompositorStyle m_style;
};
