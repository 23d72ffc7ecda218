#pragma once

#include "core/model/BaseObject.h"

class Source;

// A citation: a source cited for a container object, with quality (0-2), information (0-2)
// and evidence (0-3) ratings.
class SourceRelation : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static SourceRelation *createSourceRelation(BaseObject *container, BaseObject *source);
    // The ratings a citation the user adds starts with ("defaultSourceRelationQuality",
    // "defaultSourceRelationInformation", "defaultSourceRelationEvidence"; 0 when unset).
    static inline const QString DefaultQualityKey = QStringLiteral("defaultSourceRelationQuality");
    static inline const QString DefaultInformationKey =
        QStringLiteral("defaultSourceRelationInformation");
    static inline const QString DefaultEvidenceKey = QStringLiteral("defaultSourceRelationEvidence");
    void takeDefaultRatings();

    Source *source() const;
    BaseObject *sourceContainer() const { return toOne(QStringLiteral("sourceContainer")); }
    int quality() const { return value(QStringLiteral("quality")).toInt(); }
    // Whether a quality was ever given (an imported citation without one has none).
    bool hasQuality() const;
    void setQuality(int v) { setValue(QStringLiteral("quality"), qBound(0, v, 2)); }
    int information() const { return value(QStringLiteral("information")).toInt(); }
    void setInformation(int v) { setValue(QStringLiteral("information"), qBound(0, v, 2)); }
    int evidence() const { return value(QStringLiteral("evidence")).toInt(); }
    void setEvidence(int v) { setValue(QStringLiteral("evidence"), qBound(0, v, 3)); }
    QString page() const { return value(QStringLiteral("page")).toString(); }
    QString objectDescription() const override;
};
