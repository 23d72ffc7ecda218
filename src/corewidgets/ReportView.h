#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportViewConfiguration.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QMarginsF>

#include <memory>

class QTimer;
class ReportView;

class ReportViewDelegateProtocol
{
public:
    virtual ~ReportViewDelegateProtocol() = default;
    virtual void reportViewDidScroll(ReportView *) {}
    virtual void reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
        ReportView *, const QString &uniqueID, const QString &entityName)
    {
        Q_UNUSED(uniqueID)
        Q_UNUSED(entityName)
    }
};


// Shows the pages of a report one below the other at a zoom factor. Only pages in view are
// painted, straight from the layout (no page pixels are kept).
class ReportView : public QAbstractScrollArea, public ConfigurationDelegate
{
    Q_OBJECT
    Q_PROPERTY(double zoomFactor READ zoomFactor WRITE setZoomFactor NOTIFY zoomFactorChanged)
public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    void setReportNodesContainer(ReportNodesContainer *container);
    // With the pages a creator already laid out on its worker: used when they are for the
    // view's page format, else the view lays the container out again.
    void setReportNodesContainer(ReportNodesContainer *container,
                                 const std::shared_ptr<ReportLayout> &layout);
    ReportNodesContainer *reportNodesContainer() const { return m_container; }
    void setPageFormat(const ReportPageFormat &format);
    ReportPageFormat pageFormat() const { return m_format; }
    std::shared_ptr<ReportLayout> layout() const { return m_layout; }

    double zoomFactor() const { return m_zoom; }
    void setZoomFactor(double zoomFactor) { setZoomFactor(zoomFactor, true); }
    void setZoomFactor(double zoomFactor, bool keepingCurrentCenterPoint);
    void setProgressIndicatorIsVisible(bool visible, bool withDelay);
    bool progressIndicatorIsVisible() const { return m_progressVisible; }
    int yScrollOffset() const;
    void setContentInsets(const QMargins &insets);
    QMargins contentInsets() const { return m_insets; }
    void setReportViewDelegate(ReportViewDelegateProtocol *delegate) { m_delegate = delegate; }
    // How pages sit in the view (gap, shadows, background). The view holds one use of the
    // configuration it is given and follows its changes; without one it keeps its own.
    ReportViewConfiguration *reportViewConfiguration() const { return m_configuration; }
    void setReportViewConfiguration(ReportViewConfiguration *configuration);
    // Takes a container whose pages are still being laid out elsewhere: the view shows no
    // pages until setReportNodesContainer(container, layout) brings them.
    void setReportNodesContainerAwaitingLayout(ReportNodesContainer *container);

    // The page and page point under a point of the viewport; false off the pages.
    bool pagePointForViewportPoint(const QPoint &point, int *page, QPointF *pagePoint) const;
    void teardown();

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;

signals:
    void zoomFactorChanged(double zoomFactor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QRectF pageRect(int page) const; // in content pixels
    double scale() const;
    // The range setZoomFactor keeps the zoom in (0.1 to 6 unless a subclass says otherwise).
    void setZoomFactorBounds(double minimum, double maximum)
    {
        m_minimumZoom = minimum;
        m_maximumZoom = maximum;
        setZoomFactor(m_zoom, false);
    }

private:
    void relayout();
    void updateScrollBars();

    ReportNodesContainer *m_container = nullptr;
    ReportPageFormat m_format;
    std::shared_ptr<ReportLayout> m_layout;
    ReportViewConfiguration *m_configuration = nullptr;
    ReportViewDelegateProtocol *m_delegate = nullptr;
    QMargins m_insets;
    double m_zoom = 1.0;
    double m_minimumZoom = 0.1;
    double m_maximumZoom = 6.0;
    bool m_progressVisible = false;
    QTimer *m_progressTimer = nullptr;
};
