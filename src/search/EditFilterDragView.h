#pragma once

#include <QImage>
#include <QWidget>

class EditBaseFilterView;

// The grip by which a filter is dragged: a 16-point image that brightens under the pointer.
class EditFilterDragView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int GripSize = 16;
    explicit EditFilterDragView(EditBaseFilterView *filterView);

    EditBaseFilterView *filterView() const { return m_filterView; }
    void setDragImage(const QImage &image);
    QImage dragImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    EditBaseFilterView *m_filterView;
    QImage m_image;
};
