#pragma once

#include "core/model/BaseObject.h"
#include "platform/Error.h"

#include <QImage>

#include <functional>
#include <memory>

class ReportNodesContainer;

// A report the user stored: its title, the built nodes (serialized), the builder it came from
// and a thumbnail of its first page.
class SavedReport : public BaseObject
{
public:
    using BaseObject::BaseObject;
    static constexpr int ThumbnailWidth = 256;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }

    // The stored nodes, or null (with the error) when there are none or they cannot be read.
    std::unique_ptr<ReportNodesContainer> reportNodesContainer(Error *error = nullptr) const;
    void setReportNodesContainer(const ReportNodesContainer &container);

    QImage thumbnailImage() const;
    // Draws the first page of the container as the thumbnail. The completion runs exactly
    // once, with an error when no thumbnail could be made.
    void setThumbnailImageFromReportNodesContainer(const ReportNodesContainer *container,
                                                   const std::function<void(const Error &)> &completion);
    // The first page of a container drawn at the given width (null for an empty container).
    static QImage thumbnailForReportNodesContainer(const ReportNodesContainer &container, int width);

    QString objectDescription() const override { return title(); }
    QString objectIcon() const override { return QStringLiteral("SavedReportsMaskIcon"); }
};
